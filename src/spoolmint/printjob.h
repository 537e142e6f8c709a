#pragma once

#include "platform/messages.h"

#include <QString>

// The print job: an Office document printed to the virtual printer becomes a PDF. The job (the print
// handler, LibreOffice, Ghostscript and the port monitor) runs in a process group of its own, watched by a
// thread of this library that reports to a window. One job at a time per process.
namespace spoolmint {

// The watcher posts core::CM_PRINT_PROGRESS (percent 0..98, never decreasing) every 500 ms, then 100 once
// the PDF is complete, then exactly one core::CM_PRINT_DONE on success, failure, abort and timeout alike;
// a null window gets no messages while the job still runs. 0: the job runs; -1: it could not start (not
// an Office type, LibreOffice or Ghostscript missing, no output path). A new job first stops the previous
// one and waits for its watcher.
int ConvertDoctoPDF(const QString& source, const QString& output, platform::WindowHandle notifyWindow);
// Kills the job's process group, leaves no PDF or temporary file at its output and clears "OutPutFilePath";
// always 0.
int AbortConvertDoctoPDF();

// Records the output and the progress file for the monitor ("Software\OrlPrinter\app"); -1 for a null
// output or when the store cannot be written.
int PrepareConversionJob(const QString& output, const QString& source);

// The handler of the shell's "print" verb for a document, chosen by its extension; "" when no handler
// prints that type.
QString PrintHandlerFor(const QString& source);

// A job whose progress has not moved for this long is killed and ends (10 minutes unless changed).
void SetStallLimitMs(int ms);

// The temporary file the monitor writes beside `output` before renaming it.
QString PartialOutputPath(const QString& output);

} // namespace spoolmint
