#pragma once

#include <QString>
#include <QtGlobal>

// The progress file shared by the print job's watcher and the port monitor: at offset 0 a 32-bit
// little-endian count of the job's bytes processed, or JobFinished once the PDF is complete. The monitor
// holds an advisory lock (flock) on it while it works.
namespace spoolmint {

constexpr quint32 JobFinished = 0xFFFFFFFEu;
constexpr qint64 UnknownSourceSize = 52428800;

// "<documents>/orlanta/~~oxprinter~~/orlprinterpg", beside the user data folder; the folder is created.
QString ProgressFilePath();

// False when the file cannot be written.
bool WriteProgressValue(const QString& file, quint32 value);
// The value at offset 0; 100 after a short read; 0 with `ok` false when the file cannot be opened.
quint32 ReadProgressValue(const QString& file, bool* ok = nullptr);

// The percent a progress value stands for, in 64-bit arithmetic: 100 for JobFinished, else at most 98.
// An expected size of 0 or less counts as 102400.
int ConversionPercent(quint32 value, qint64 expectedSize);

// The byte length of the source, UnknownSourceSize when it cannot be read.
qint64 ExpectedSize(const QString& source);

// True when nobody holds the advisory lock on the file (the monitor has let it go).
bool ProgressFileReleased(const QString& file);

} // namespace spoolmint
