#pragma once

#include "core/ui/progressform.h"
#include "publish/publishthread.h"
#include "publish/ui/publishhost.h"
#include "publish/ui/videoformats.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace import {
class TOfficeConverter;
}

namespace publishuitest {

// The main window as a publication meets it: the program's progress dialog, and a scripted user whose
// answers are taken in turn and whose every question is recorded in `log`.
class StandInPublishHost : public publish::ui::PublishHost {
public:
    StandInPublishHost();
    ~StandInPublishHost() override;

    platform::WindowHandle ProgressHandle() override { return progress->Handle(); }
    int ShowProgressModal() override;
    void SetProgressText(const QString& text) override { log << QStringLiteral("progress ") + text; }

    std::shared_ptr<publish::TPublishThread> CreateThread(
        const core::TProject& project, const publish::PublishRequest& request) override;
    int RunPublishForm(publish::ui::TPublishForm& form) override;
    int ShowOutputForm(const QString& outputPath, const QString& archive) override;
    std::unique_ptr<publish::ui::VideoFormats> VideoFormatList() override;
    publish::ui::FtpDialogs& Ftp() override { return ftp; }
    std::unique_ptr<import::TOfficeConverter> OfficeConverter() override;

    void ShowMessage(const QString& text) override { log << QStringLiteral("message ") + text; }
    bool Ask(const QString& text) override;
    QStringList ChooseFiles(const QString& filter) override;
    bool ChooseFolder(const QString& title, const QString& start, QString& folder) override;
    QString AskPdfPassword(const QString& file, bool again) override;
    void OpenAddress(const QString& address) override { log << QStringLiteral("open ") + address; }

    std::unique_ptr<core::ui::TProgressForm> progress;
    QStringList log;
    // What the user does in the publish dialog; the dialog is cancelled when there is none.
    std::function<void(publish::ui::TPublishForm&)> onPublishForm;
    // Called while the progress dialog runs (once it is up).
    std::function<void(core::ui::TProgressForm&)> onProgress;
    // The routines the worker runs; the program's outputs when empty.
    std::function<std::unique_ptr<publish::PublishRoutines>()> routines;
    std::shared_ptr<publish::TPublishThread> lastThread;
    std::optional<publish::ui::VideoProfile> videoProfile;
    std::function<std::unique_ptr<import::TOfficeConverter>()> officeConverter;
    QList<bool> answers; // to Ask, in turn; "no" when none left
    QStringList chosenFiles;
    QString chosenFolder; // "" cancels the folder picker
    QStringList passwords; // typed in turn; "" (or none left) cancels

    class RecordingFtp : public publish::ui::FtpDialogs {
    public:
        int ShowFtpLogin(QWidget*) override;
        int ShowFtpUpload(const QString& local, bool zip, bool deleteLocal, QWidget*) override;
        QStringList* log = nullptr;
        int loginResult = 1;
    } ftp;
};

} // namespace publishuitest
