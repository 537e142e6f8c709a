#include "standinimporthost.h"

#include "core/swfsnapshot.h"
#include "core/workermessages.h"
#include "import/ui/importform.h"

#include <QFileInfo>
#include <QTimer>

namespace importtest {

StandInImportHost::StandInImportHost()
    : m_progress(
        [this](unsigned msg, platform::WParam wParam, platform::LParam) { return progressMessage(msg, wParam); })
{
    core::SetProgressFormHandle(m_progress.handle());
}

StandInImportHost::~StandInImportHost() { core::SetProgressFormHandle(0); }

int StandInImportHost::ShowProgressModal()
{
    if (m_result == 0)
        m_loop.exec();
    log << QStringLiteral("modal %1").arg(m_result);
    return m_result;
}

void StandInImportHost::PageThumb(const QString& thumbFile)
{
    log << QStringLiteral("thumb ") + QFileInfo(thumbFile).fileName();
}

QStringList StandInImportHost::ChooseFiles(const QString&, const QString&)
{
    log << QStringLiteral("choose");
    return chosenFiles;
}

QString StandInImportHost::AskPdfPassword(const QString& file)
{
    log << QStringLiteral("password ") + QFileInfo(file).fileName();
    if (onPasswordPrompt)
        onPasswordPrompt();
    return passwords.isEmpty() ? QString() : passwords.takeFirst();
}

int StandInImportHost::ShowMultiLang(QString& code, QString& name)
{
    code = languageCode;
    name = languageName;
    return code.isEmpty() ? 2 : 1;
}

int StandInImportHost::RunImportForm(import::ui::TImportForm& form)
{
    log << QStringLiteral("dialog");
    QTimer poll;
    poll.setInterval(10);
    bool acted = false;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        const bool ready = dialogReady ? dialogReady(form) : !form.IsReading();
        if (acted || !ready)
            return;
        acted = true;
        if (onDialog)
            onDialog(form);
        else
            form.done(2);
    });
    poll.start();
    const int result = form.exec();
    log << QStringLiteral("dialog %1").arg(result);
    return result;
}

platform::LResult StandInImportHost::progressMessage(unsigned msg, platform::WParam wParam)
{
    if (msg == core::CM_SNAPSHOT_SWF) {
        const QString& swf = *reinterpret_cast<const QString*>(wParam);
        return core::SnapshotSwfAtStage(swf, core::SnapshotPathOf(swf));
    }
    if (m_result == 0 && msg == cancelOn)
        end(2);
    else if (msg == core::CM_PUBLISH_FINISH)
        end(1);
    return 0;
}

void StandInImportHost::end(int result)
{
    if (m_result == 0) {
        m_result = result;
        m_loop.quit();
    }
}

} // namespace importtest
