#pragma once

#include "import/officeconverter.h"
#include "import/ui/importhost.h"
#include "support/standinworkerhost.h"

#include <QStringList>

#include <functional>

namespace importtest {

// The main window and its progress dialog as an import meets them. The user is scripted: the files chosen,
// the passwords typed, the language picked, and what is done in the import dialog once its reader is done
// (`onDialog`; the dialog is cancelled when there is no script). Everything is recorded in `log`.
class StandInImportHost : public testsupport::StandInWorkerHost<import::ui::ImportHost> {
public:
    void SetProgressText(const QString& text) override { log << QStringLiteral("progress ") + text; }
    std::unique_ptr<import::TOfficeConverter> OfficeConverter() override
    {
        return officeConverter ? officeConverter() : import::ui::ImportHost::OfficeConverter();
    }
    QStringList ChooseFiles(const QString& filter, const QString& folder) override;
    QString AskPdfPassword(const QString& file, bool again) override;
    int ShowMultiLang(QString& code, QString& name) override;
    void ShowMessage(const QString& text) override { log << QStringLiteral("message ") + text; }
    int RunImportForm(import::ui::TImportForm& form) override;

    QStringList chosenFiles;
    QStringList passwords; // typed in turn; "" (or none left) cancels
    std::function<void()> onPasswordPrompt;
    QString languageCode, languageName;
    std::function<bool(import::ui::TImportForm&)> dialogReady; // default: the reader is done
    std::function<void(import::ui::TImportForm&)> onDialog;
    // The Office converter; the program's when empty.
    std::function<std::unique_ptr<import::TOfficeConverter>()> officeConverter;
};

} // namespace importtest
