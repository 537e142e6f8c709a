#pragma once

#include "platform/messages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace officetest {

// Puts a folder first on PATH for its lifetime; `only` makes it the whole PATH.
class PathOverride {
public:
    explicit PathOverride(const QString& folder, bool only = false);
    ~PathOverride();

private:
    QByteArray m_previous;
};

// An executable shell script.
QString WriteScript(const QString& path, const QByteArray& body);

// Scripts named after `tools` in `folder` that each add a line with their name to `folder`/ran.log.
void WriteRecordingTools(const QString& folder, const QStringList& tools);
QStringList RecordedRuns(const QString& folder);

// A stand-in soffice that "converts" by copying `pdf` to <outdir>/document.pdf.
QString WriteFakeSoffice(const QString& folder, const QString& pdf);

// A stand-in port monitor that reads its settings from the registry stand-in's file, takes the job, reports
// progress values in steps and writes `pdf` as the output; `finishes` false: it never completes.
QString WriteFakeMonitor(const QString& path, const QString& pdf, bool finishes);
// Points the store's monitor at `program`.
void UseMonitor(const QString& program);

// The messages one receiver got, in order.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    platform::WindowHandle handle() const { return m_handle; }
    // Runs the event loop until a CM_PRINT_DONE came or `ms` passed.
    bool WaitForDone(int ms);
    std::vector<std::pair<unsigned, int>> messages;

private:
    platform::WindowHandle m_handle = 0;
};

// Processes whose command line contains `marker`.
QStringList ProcessesMatching(const QString& marker);

// The processes matching `marker` once they are gone, or after `ms` those still there: a group killed a moment
// ago may still show members the kernel has not yet ended.
QStringList ProcessesMatchingAfter(const QString& marker, int ms);

} // namespace officetest
