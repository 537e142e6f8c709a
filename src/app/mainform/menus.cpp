/*
 * Creates the main window's menus, gives them their captions and carries out the recent-list, help
 * and About commands. BuildMenus has to run first, because it sets the menu and action pointers
 * that the caption and recent-list methods use without checking. It leaves every text empty;
 * SetMenuCaptions fills them from the language engine and can be run again for another language
 * without rebuilding anything. The recent submenus are emptied and refilled from their list files
 * on each call.
 */
#include "app/mainform/mainform.h"

#include "app/aboutform.h"
#include "app/mainform/mainframe.h"
#include "app/mainform/projectaddresses.h"
#include "core/config/textxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/shellopen.h"
#include "core/uilanguage.h"
#include "core/xdgopen.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace app {

namespace {

// The action belongs to the menu and starts without text. Its object name identifies it until
// SetMenuCaptions supplies a caption.
QAction* addItem(QMenu* menu, const char* name)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* addSubmenu(QMenu* menu, const char* name)
{
    QMenu* submenu = menu->addMenu(QString());
    submenu->setObjectName(QLatin1String(name));
    return submenu;
}

} // namespace

// Needs m_frame, whose menu bar it fills. The order of the calls is the order on screen.
void TMainForm::BuildMenus()
{
    QMenuBar* bar = m_frame->menuBar();
    mi_file = bar->addMenu(QString());
    mi_file->setObjectName(QStringLiteral("mi_file"));
    mi_new = addItem(mi_file, "mi_new");
    mi_new_file = addItem(mi_file, "mi_new_file");
    mi_bookcase = addItem(mi_file, "mi_bookcase");
    mi_open = addItem(mi_file, "mi_open");
    mi_file->addSeparator();
    mi_save = addItem(mi_file, "mi_save");
    mi_saveas = addItem(mi_file, "mi_saveas");
    mi_file->addSeparator();
    // Left empty here, as is mi_output below; BuildRecentProjectsMenu and BuildRecentOutputsMenu
    // fill them.
    mi_project = addSubmenu(mi_file, "mi_project");
    mi_batch = addItem(mi_file, "mi_batch");
    mi_output = addSubmenu(mi_file, "mi_output");
    mi_file->addSeparator();
    mi_close = addItem(mi_file, "mi_close");
    mi_exit = addItem(mi_file, "mi_exit");
    mi_help = bar->addMenu(QString());
    mi_help->setObjectName(QStringLiteral("mi_help"));
    mi_update = addItem(mi_help, "mi_update");
    mi_help->addSeparator();
    mi_user = addItem(mi_help, "mi_user");
    mi_home = addItem(mi_help, "mi_home");
    mi_faq = addItem(mi_help, "mi_faq");
    mi_help->addSeparator();
    mi_contact = addItem(mi_help, "mi_contact");
    mi_feature = addItem(mi_help, "mi_feature");
    // Hidden but still created, so SetMenuCaptions can set its text like any other.
    mi_feature->setVisible(false);
    mi_about = addItem(mi_help, "mi_about");
    // A popup menu that is not on the menu bar, so the form is made its parent and owner.
    pm_publish = new QMenu(this);
    pm_publish->setObjectName(QStringLiteral("pm_publish"));
    pm_batch = addItem(pm_publish, "pm_batch");
    pm_video = addItem(pm_publish, "pm_video");
}

// In the order the language engine expects the keys.
void TMainForm::SetMenuCaptions()
{
    // An array and not a map, so that the keys keep the order written here. Menus take their
    // caption through setTitle and single actions through setText, which is why each entry brings
    // its own setter.
    const std::pair<const char*, std::function<void(const QString&)>> captions[] = {
        { "MENU_FILE", [this](const QString& t) { mi_file->setTitle(t); } },
        { "MENU_HELP", [this](const QString& t) { mi_help->setTitle(t); } },
        { "MENU_FILE_NEW", [this](const QString& t) { mi_new->setText(t); } },
        { "MENU_FILE_NEWFILE", [this](const QString& t) { mi_new_file->setText(t); } },
        { "MENU_FILE_BOOKCASE", [this](const QString& t) { mi_bookcase->setText(t); } },
        { "MENU_FILE_OPEN", [this](const QString& t) { mi_open->setText(t); } },
        { "MENU_FILE_SAVE", [this](const QString& t) { mi_save->setText(t); } },
        { "MENU_FILE_SAVEAS", [this](const QString& t) { mi_saveas->setText(t); } },
        { "MENU_FILE_PROJECTS", [this](const QString& t) { mi_project->setTitle(t); } },
        { "MENU_FILE_BATCH", [this](const QString& t) { mi_batch->setText(t); } },
        { "MENU_FILE_OUTPUTS", [this](const QString& t) { mi_output->setTitle(t); } },
        { "MENU_FILE_CLOSE", [this](const QString& t) { mi_close->setText(t); } },
        { "MENU_FILE_EXIT", [this](const QString& t) { mi_exit->setText(t); } },
        { "MENU_HELP_HOME", [this](const QString& t) { mi_home->setText(t); } },
        { "MENU_HELP_UPDATE", [this](const QString& t) { mi_update->setText(t); } },
        { "MENU_HELP_GUIDE", [this](const QString& t) { mi_user->setText(t); } },
        { "MENU_HELP_FAQ", [this](const QString& t) { mi_faq->setText(t); } },
        { "MENU_HELP_CONTACT", [this](const QString& t) { mi_contact->setText(t); } },
        { "MENU_HELP_FEATURES", [this](const QString& t) { mi_feature->setText(t); } },
        { "MENU_HELP_ABOUT", [this](const QString& t) { mi_about->setText(t); } },
        { "MENU_PM_BATCH", [this](const QString& t) { pm_batch->setText(t); } },
        { "MENU_PM_VIDEO", [this](const QString& t) { pm_video->setText(t); } },
    };
    // Each caption is fetched just before it is set, so the language engine is asked key by key in
    // table order.
    for (const auto& [key, set] : captions)
        set(core::GetLangMenu(QLatin1String(key)));
}

// One routine for both lists; the welcome page's recent buttons are built beside it by their owner.
void TMainForm::BuildRecentMenu(QMenu* menu, const QString& listPath, const QString& prefix, bool project)
{
    // Deletes the actions of the previous build together with their connections. It comes before
    // the early returns, so a missing or unreadable list leaves the menu empty and not out of
    // date.
    menu->clear();
    if (!QFile::exists(listPath)) {
        // A missing list of outputs is created empty for later use, while a missing list of
        // projects is left missing.
        if (!project)
            core::TTextXml().SaveToFile(listPath);
        return;
    }
    core::TTextXml list;
    try {
        list.LoadFromFile(listPath);
    } catch (const std::exception& error) {
        // A damaged list is only logged; the user loses the recent entries but can go on working.
        core::WriteLog(QStringLiteral("[TMainForm]: Error: ") + QString::fromUtf8(error.what()));
        return;
    }
    // Shows at most RecentListLength entries, and a shorter list gives only as many as it has.
    const int count = qMin(core::RecentListLength, list.Count());
    for (int n = 0; n < count; ++n) {
        // A copy, which the handlers below capture by value: the list is gone by the time an entry
        // is clicked.
        const QString path = list.Item(n)->Path;
        QAction* action = menu->addAction(list.Item(n)->Text);
        // The prefix and the position make the name, so the first recent project is mi_r_0 and the
        // first output mi_p_0.
        action->setObjectName(prefix + QString::number(n));
        action->setToolTip(path);
        if (project)
            connect(action, &QAction::triggered, this, [this, path] { RecentProjectMenuClick(path); });
        else
            connect(action, &QAction::triggered, this, [this, path] { RecentOutputMenuClick(path); });
    }
}

void TMainForm::BuildRecentProjectsMenu()
{
    BuildRecentMenu(mi_project, core::GetRecentProjectsPath(), QStringLiteral("mi_r_"), true);
    // The welcome hook is optional. It is told even when the list could not be read, so that its
    // own view of the list can follow.
    if (m_hooks.welcome)
        m_hooks.welcome->RecentListChanged();
}

void TMainForm::BuildRecentOutputsMenu()
{
    BuildRecentMenu(mi_output, core::GetRecentPublishedPath(), QStringLiteral("mi_p_"), false);
}

void TMainForm::RecentOutputMenuClick(const QString& path) { core::OpenInExplorer(path, false); }

void TMainForm::rbt_helpClick()
{
    // The guide is looked for in the program's own folder, and its absence is reported with the
    // full path before anything is passed to the desktop.
    const QString help = core::ExeFolder() + QStringLiteral("Help.pdf");
    if (!QFile::exists(help)) {
        Boxes.Warn(QStringLiteral("The user guide is missing: ") + help, QStringLiteral("Orlanta Leafwright4"));
        return;
    }
    core::XdgOpen(help);
}

void TMainForm::mi_homeClick() { core::XdgOpen(HomePageAddress()); }
void TMainForm::mi_faqClick() { core::XdgOpen(FaqAddress()); }
void TMainForm::mi_contactClick() { core::XdgOpen(ContactAddress()); }
void TMainForm::rbt_fClick() { core::XdgOpen(FacebookPageAddress()); }
void TMainForm::rbt_tClick() { core::XdgOpen(TwitterPageAddress()); }

void TMainForm::mi_aboutClick()
{
    // Shown without blocking, so it must outlive this method: it deletes itself when closed, or
    // goes with the form, its parent, if that is destroyed first.
    auto* about = new TAboutForm(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    // The About window has no buttons: a click closes it.
    about->installEventFilter(this);
    about->show();
}

} // namespace app
