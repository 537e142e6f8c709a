#pragma once

#include "core/workerhost.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace import {
class TOfficeConverter;
}

namespace import::ui {

class TImportForm;

// What an import asks of the main window: its progress dialog, its answers to the import thread, and the
// questions put to the user. Every call is made on the main thread. The questions have the program's own
// dialogs as defaults.
class ImportHost : public core::WorkerHost {
public:
    // The caption of the progress dialog's next run.
    virtual void SetProgressText(const QString& text) = 0;
    // The way from Office documents to PDF; the program's binding by default.
    virtual std::unique_ptr<TOfficeConverter> OfficeConverter();

    virtual QWidget* DialogParent() { return nullptr; }
    // The files chosen in an open-file dialog (several allowed) in `folder`; empty when cancelled.
    virtual QStringList ChooseFiles(const QString& filter, const QString& folder);
    // The typed password, "" when cancelled; again: the one typed before did not open the file.
    virtual QString AskPdfPassword(const QString& file, bool again);
    virtual int ShowMultiLang(QString& code, QString& name);
    virtual void ShowMessage(const QString& text);
    // Runs the import dialog modally.
    virtual int RunImportForm(TImportForm& form);
};

} // namespace import::ui
