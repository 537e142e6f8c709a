/*
 * Finds the layouts in the main window's welcome tab, gathers the file paths and wires the shelf's
 * requests to commands of the form, then creates the page and starts its first loads. The
 * callbacks keep a reference to the form, so the form must outlive the page and its shelf.
 */
#include "app/mainform/welcome/welcomehook.h"

#include "app/mainform/mainform.h"
#include "app/mainform/projectaddresses.h"
#include "app/mainform/welcome/shelfpreview.h"
#include "app/mainform/welcome/welcomepage.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/ui/addcataform.h"
#include "core/ui/baseform.h"
#include "core/xdgopen.h"
#include "preview/ui/showpreview.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace app {

std::unique_ptr<WelcomeHook> MakeWelcomePage(TMainForm& form)
{
    // The tab must have a box layout whose first item is itself a box layout, the left column. If
    // either is absent, a plain WelcomeHook is returned and nothing is built.
    auto* row = form.tsWelcome ? qobject_cast<QBoxLayout*>(form.tsWelcome->layout()) : nullptr;
    auto* column = row && row->count() > 0 ? qobject_cast<QBoxLayout*>(row->itemAt(0)->layout()) : nullptr;
    if (!column)
        return std::make_unique<WelcomeHook>();
    WelcomeFiles files;
    files.recentProjects = core::GetRecentProjectsPath();
    files.tutorials = core::GetTutorialXmlPath();
    files.catalog = core::GetProjectManagerXmlPath();
    files.userFolder = core::UserDataFolder();
    files.homeFolder = QDir::homePath();
    files.tutorialPage = QUrl(TutorialPageAddress());
    files.updateList = core::GetUpdateXmlPath();
    ShelfHost shelf;
    shelf.openProject = [&form](const QString& file) { form.RecentProjectMenuClick(file); };
    shelf.newFrom = [&form](const QString& file) {
        // Cancelling the save question leaves the open project in place.
        if (form.AskSaveProject()) {
            form.CloseProject();
            form.NewFromTemplate(file);
        }
    };
    shelf.openAddress = [](const QString& address) { core::XdgOpen(address); };
    shelf.confirm = [&form](const QString& text, const QString& title) {
        return QMessageBox::question(&form, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    shelf.warn = [&form](const QString& text, const QString& title) { form.Boxes.Warn(text, title); };
    // Back closes only a project the preview opened: a published folder leaves the user's project alone.
    auto opened = std::make_shared<bool>(false);
    // previewBook and closeBook share the flag through a shared_ptr, since both outlive this
    // function. Each preview sets it anew: a package that opened gives true, a folder with a
    // book.swf gives false.
    shelf.previewBook = [&form, opened](const QString& path) {
        const QString movie = OpenShelfBook(form, path);
        *opened = !movie.isEmpty() && QFileInfo(path).isFile();
        return movie;
    };
    // The flag is cleared as it is read, so a second Back closes nothing.
    shelf.closeBook = [&form, opened] {
        if (std::exchange(*opened, false))
            form.CloseProject();
    };
    // The skinned category dialog with its label; it checks the name against the list it is given.
    shelf.askCategory = [&form](const QStringList& existing) {
        // The dialog works on a copy, and the first name in it that was not there before is the
        // answer: with A and B existing and A, B, C afterwards, C is returned. A cancelled dialog
        // or an unchanged list gives an empty name.
        QStringList categories = existing;
        if (core::ui::ShowAddCataForm(categories, &form) != core::ui::mrOk)
            return QString();
        for (const QString& name : std::as_const(categories)) {
            if (!existing.contains(name))
                return name;
        }
        return QString();
    };
    auto page = std::make_unique<TWelcomePage>(
        *form.tsWelcome, *column, *row, form.ProjectList(), files, shelf,
        [&form](const QString& path) { form.RecentProjectMenuClick(path); },
        [](const QString& link) { core::XdgOpen(link); });
    // The host is made anew for each preview, so it gets the ProgressForm of that moment.
    page->SetPreview([&form](core::TProject& project) {
        preview::ui::PreviewHost host = preview::ui::MakePreviewHost(&form, form.ProgressForm);
        preview::ui::ShowPreview(project, host);
    });
    page->FillCategoryCombo();
    page->ShowProjectManager(QStringLiteral("project"));
    // A network request's first use loads the TLS library: the window shows first.
    QTimer::singleShot(0, page.get(), &TWelcomePage::RefreshTutorials);
    // The new GUID in the name keeps two checks, or two running copies, from sharing a download
    // file.
    page->StartUpdateCheck(UpdateListAddress(), files.updateList,
        core::GetTempFolder() + core::NewGuidString() + QStringLiteral("update.xml"));
    return page;
}

} // namespace app
