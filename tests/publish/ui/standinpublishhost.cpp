/*
 * Plays the host of a publication with no person at the screen: scripted callbacks act on the
 * dialogs, and questions are answered from preset lists. Nearly every call leaves a line in one
 * shared log, so a test can compare the order of events. Callbacks are queued as zero timers
 * before a modal loop is entered, because nothing after that call runs until the loop has ended.
 * The public fields are therefore to be set before the publication starts.
 */
#include "standinpublishhost.h"

#include "import/officeconverter.h"
#include "publish/publishroutines.h"
#include "publish/ui/publishform.h"

#include <QFileInfo>
#include <QTimer>

namespace publishuitest {

namespace {

class StandInVideoFormats : public publish::ui::VideoFormats {
public:
    explicit StandInVideoFormats(std::optional<publish::ui::VideoProfile> profile)
        : m_profile(std::move(profile))
    {
    }
    std::optional<publish::ui::VideoProfile> Current() const override { return m_profile; }
    bool Pick(QWidget*) override { return false; }

private:
    std::optional<publish::ui::VideoProfile> m_profile;
};

} // namespace

StandInPublishHost::StandInPublishHost()
    : progress(std::make_unique<core::ui::TProgressForm>())
{
    // The FTP recorder writes through this pointer into the host's own log, so its lines keep
    // their place among the others. Both FTP dialogs dereference it, so it is set before anyone
    // can call them.
    ftp.log = &log;
}

StandInPublishHost::~StandInPublishHost() = default;

int StandInPublishHost::ShowProgressModal()
{
    // With the dialog as its context object, the timer is dropped if the dialog is destroyed
    // before it fires.
    if (onProgress)
        QTimer::singleShot(0, progress.get(), [this] { onProgress(*progress); });
    const int result = progress->ShowModal();
    log << QStringLiteral("modal %1").arg(result);
    return result;
}

std::shared_ptr<publish::TPublishThread> StandInPublishHost::CreateThread(
    const core::TProject& project, const publish::PublishRequest& request)
{
    // Without a `routines` function a null pointer is handed over. The thread is kept here as
    // well, so a test can look at it after the caller has let go.
    lastThread = publish::TPublishThread::CreateSingle(
        project, request, ProgressHandle(), routines ? routines() : std::unique_ptr<publish::PublishRoutines>());
    return lastThread;
}

int StandInPublishHost::RunPublishForm(publish::ui::TPublishForm& form)
{
    log << QStringLiteral("dialog");
    QTimer::singleShot(0, &form, [this, &form] {
        if (onPublishForm)
            onPublishForm(form);
        // A form left open would keep exec() waiting for good. One that the script closed itself
        // is hidden by now, and its own result stands.
        if (form.isVisible())
            form.done(2);
    });
    const int result = form.exec();
    log << QStringLiteral("dialog %1").arg(result);
    return result;
}

int StandInPublishHost::ShowOutputForm(const QString& outputPath, const QString& archive)
{
    log << QStringLiteral("output ") + outputPath + (archive.isEmpty() ? QString() : QStringLiteral(" + ") + archive);
    return 1;
}

std::unique_ptr<publish::ui::VideoFormats> StandInPublishHost::VideoFormatList()
{
    return std::make_unique<StandInVideoFormats>(videoProfile);
}

std::unique_ptr<import::TOfficeConverter> StandInPublishHost::OfficeConverter()
{
    return officeConverter ? officeConverter() : publish::ui::PublishHost::OfficeConverter();
}

bool StandInPublishHost::Ask(const QString& text)
{
    log << QStringLiteral("ask ") + text;
    // The empty check comes first because takeFirst() needs an element. With answers { true, false
    // }, three questions get yes, no, no.
    return !answers.isEmpty() && answers.takeFirst();
}

QStringList StandInPublishHost::ChooseFiles(const QString& filter)
{
    log << QStringLiteral("choose ") + filter;
    return chosenFiles;
}

bool StandInPublishHost::ChooseFolder(const QString& title, const QString&, QString& folder)
{
    log << QStringLiteral("folder ") + title;
    folder = chosenFolder;
    // The caller's folder is overwritten on a cancel too: it becomes empty and false is returned.
    return !folder.isEmpty();
}

QString StandInPublishHost::AskPdfPassword(const QString& file, bool again)
{
    log << QStringLiteral("password ") + QFileInfo(file).fileName() + (again ? QStringLiteral(" again") : QString());
    return passwords.isEmpty() ? QString() : passwords.takeFirst();
}

int StandInPublishHost::RecordingFtp::ShowFtpLogin(QWidget*)
{
    *log << QStringLiteral("ftp login");
    return loginResult;
}

int StandInPublishHost::RecordingFtp::ShowFtpUpload(const QString& local, bool zip, bool deleteLocal, QWidget*)
{
    *log << QStringLiteral("ftp upload %1 zip %2 delete %3").arg(local).arg(zip).arg(deleteLocal);
    return 1;
}

} // namespace publishuitest
