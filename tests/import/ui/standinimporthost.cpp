/*
 * Answers an import's questions from scripted fields and logs the file choice, the password
 * prompts and the dialog with its result. RunImportForm runs the real dialog, in which a timer
 * plays the user.
 */
#include "standinimporthost.h"

#include "import/ui/importform.h"

#include <QFileInfo>
#include <QTimer>

namespace importtest {

QStringList StandInImportHost::ChooseFiles(const QString&, const QString&)
{
    log << QStringLiteral("choose");
    return chosenFiles;
}

QString StandInImportHost::AskPdfPassword(const QString& file, bool again)
{
    log << QStringLiteral("password ") + QFileInfo(file).fileName() + (again ? QStringLiteral(" again") : QString());
    if (onPasswordPrompt)
        onPasswordPrompt();
    return passwords.isEmpty() ? QString() : passwords.takeFirst();
}

// An empty languageCode plays the cancel, 2 instead of 1.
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
        // Set before the script runs: an event loop inside the script could fire the timer again
        // and start the script twice.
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

} // namespace importtest
