#pragma once

#include "app/mainform/hooks.h"
#include "import/ui/importhost.h"

namespace app {

class TMainForm;

// The main window as an import meets it: its progress dialog, its handlers of the import thread's reports,
// and its message boxes and file chooser (MessageBoxes, which tests replace).
class MainImportHost : public import::ui::ImportHost {
public:
    explicit MainImportHost(TMainForm& form)
        : m_form(form)
    {
    }

    platform::WindowHandle ProgressHandle() override;
    int ShowProgressModal() override;
    void PageThumb(const QString& thumbFile) override;
    void PrepareWorkFiles() override;
    void ProjectReady(int kind) override;

    void SetProgressText(const QString& text) override;
    QWidget* DialogParent() override;
    QStringList ChooseFiles(const QString& filter, const QString& folder) override;
    void ShowMessage(const QString& text) override;

private:
    TMainForm& m_form;
};

// The import commands' way into a project: the import dialog, hosted by the main window.
class ImportDialogHook : public ImportHook {
public:
    explicit ImportDialogHook(import::ui::ImportHost& host)
        : m_host(host)
    {
    }
    int ShowImportForm(core::TProject& project) override;

private:
    import::ui::ImportHost& m_host;
};

} // namespace app
