#pragma once

#include "core/project/project.h"
#include "projectfile/projectfilehost.h"

#include <QEventLoop>
#include <QStringList>

#include <memory>

namespace importtest {

// The main window and its progress dialog as a save or an open sees them, recording what reaches them.
// The dialog's run ends when the job finishes, or (as a user's Cancel) at the first message `cancelOn`.
// Snapshot requests are rendered by the program's SWF renderer.
class StandInHost : public projectfile::ProjectFileHost {
public:
    StandInHost();
    ~StandInHost() override;

    platform::WindowHandle ProgressHandle() override { return m_progress.handle(); }
    int ShowProgressModal() override;
    void PageThumb(const QString& thumbFile) override;
    void PrepareWorkFiles() override { log << QStringLiteral("prepare"); }
    void ProjectReady(int isPackage) override { log << QStringLiteral("ready %1").arg(isPackage); }
    void ShowError(const QString& text) override { log << QStringLiteral("error ") + text; }
    // Frees the project, as the main window does.
    void CloseProject() override;

    QStringList log;
    unsigned cancelOn = 0;
    std::unique_ptr<core::TProject> project;

private:
    platform::LResult progressMessage(unsigned msg, platform::WParam wParam);
    void end(int result);

    QEventLoop m_loop;
    int m_result = 0;
    platform::MessageReceiver m_progress;
};

} // namespace importtest
