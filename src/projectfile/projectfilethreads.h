#pragma once

#include "core/messagesink.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace core {
class TProject;
}

namespace projectfile {

class PackageWriter;

enum class FileJobResult { Done, Failed, Cancelled };

// The worker of a save: writes the package of its own copy of the project and reports to the progress
// dialog; the dialog's run always ends with CM_PUBLISH_FINISH, also after a failure or a stop.
class TSaveProjectThread : public QThread {
public:
    // Copies the project; call on the thread that owns it, before start().
    TSaveProjectThread(const core::TProject& project, platform::WindowHandle progress);
    ~TSaveProjectThread() override;

    // Asks the worker to stop at the next resource; the earlier package file stays.
    void Cancel();
    FileJobResult Result() const { return m_result; }
    // The language key of a failure.
    QString ErrorKey() const { return m_error; }
    // Why it failed, in the user's words, when that is known (a read-only folder, a full disk).
    QString ErrorReason() const { return m_reason; }

protected:
    void run() override;

private:
    std::atomic<bool> m_stop { false };
    core::MessageSink m_sink;
    std::unique_ptr<PackageWriter> m_writer;
    FileJobResult m_result = FileJobResult::Failed;
    QString m_error;
    QString m_reason;
};

// The worker of an open: fills the main window's project in place. The project must outlive the thread:
// callers wait for its end (serving its requests meanwhile) before they close the project.
class TLoadProjectThread : public QThread {
public:
    TLoadProjectThread(const QString& projectPath, bool asTemplate, platform::WindowHandle mainWindow,
        platform::WindowHandle progress, core::TProject& project);

    // Asks the worker to stop and ends the progress dialog's run.
    void Cancel();
    FileJobResult Result() const { return m_result; }
    // The language key of a failure.
    QString ErrorKey() const { return m_error; }
    // What it concerns, when the key's text needs it (the folder that lacks space).
    QString ErrorReason() const { return m_reason; }
    // What lost a file because it lay outside the project: read after the end.
    QStringList RefusedReferences() const { return m_refused; }

protected:
    void run() override;

private:
    void openOldProject();

    QString m_projectPath;
    bool m_asTemplate;
    core::TProject& m_project;
    std::atomic<bool> m_stop { false };
    core::MessageSink m_sink;
    FileJobResult m_result = FileJobResult::Failed;
    QString m_error;
    QString m_reason;
    QStringList m_refused;
};

} // namespace projectfile
