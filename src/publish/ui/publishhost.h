#pragma once

#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace core {
class TProject;
}
namespace import {
class TOfficeConverter;
}

namespace publish {
class TPublishThread;
struct PublishRequest;
}

namespace publish::ui {

class TPublishForm;
class VideoFormats;

// The FTP account and upload dialogs. This base has none: its login is always cancelled.
class FtpDialogs {
public:
    virtual ~FtpDialogs() = default;
    // 1 when a tested account was stored, 2 when cancelled.
    virtual int ShowFtpLogin(QWidget* parent);
    // Sends the publication's folder `local` (ending with "/"); 1 when sent, 2 when cancelled.
    virtual int ShowFtpUpload(const QString& local, bool zip, bool deleteLocal, QWidget* parent);
};

// What a publication asks of the main window and the desktop. Every call is made on the main thread. The
// questions and dialogs have the program's own as defaults; tests replace them.
class PublishHost {
public:
    virtual ~PublishHost() = default;

    // The progress dialog: the receiver of its next run, that run shown modally (1 finished, 2 cancelled),
    // and its caption.
    virtual platform::WindowHandle ProgressHandle() = 0;
    virtual int ShowProgressModal() = 0;
    virtual void SetProgressText(const QString& text) = 0;
    // Where the video converter reports to the progress dialog's next run; empty: nowhere.
    virtual QString VideoChannel() { return {}; }

    virtual QWidget* DialogParent() { return nullptr; }
    // The worker of a publication, reporting to the progress dialog; the program's outputs by default.
    virtual std::shared_ptr<TPublishThread> CreateThread(const core::TProject& project, const PublishRequest& request);
    virtual int RunPublishForm(TPublishForm& form);
    // `archive`: the ZIP made with the publication, "" when none.
    virtual int ShowOutputForm(const QString& outputPath, const QString& archive);
    virtual std::unique_ptr<VideoFormats> VideoFormatList();
    virtual FtpDialogs& Ftp() { return m_ftp; }
    virtual std::unique_ptr<import::TOfficeConverter> OfficeConverter();

    virtual void ShowMessage(const QString& text);
    // True for Yes.
    virtual bool Ask(const QString& text);
    // The files chosen in an open-file dialog (several allowed); empty when cancelled.
    virtual QStringList ChooseFiles(const QString& filter);
    // The folder chosen in the folder picker (ending with "/"); false when cancelled.
    virtual bool ChooseFolder(const QString& title, const QString& start, QString& folder);
    // The typed password, "" when cancelled.
    virtual QString AskPdfPassword(const QString& file, bool again);
    virtual void OpenAddress(const QString& address);

    // The addresses behind the dialog's two links; an empty one hides its link.
    QString formatHelpAddress;
    QString videoTipAddress;

private:
    FtpDialogs m_ftp;
};

} // namespace publish::ui
