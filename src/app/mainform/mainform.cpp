/*
 * Sets up the main window, wires its commands and takes it all down again. The constructor works
 * in order of need: preview adapter, pages, flash control, menus, connections, import host, hooks,
 * message receiver, progress form. From then on clicks and menu actions run member functions,
 * worker reports come through the receiver to HandleMessage, and questions and warnings go through
 * Boxes. Closing asks FormCloseQuery before the project is closed; the destructor also saves the
 * project list and deletes the work folder.
 */
#include "app/mainform/mainform.h"
#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/design/designcontents.h"

#include "app/flashhostcontrol.h"
#include "app/mainform/publishhook.h"
#include "app/mainform/mainframe.h"
#include "app/mainform/mainimporthost.h"
#include "app/mainform/pageeditorhook.h"
#include "app/mainform/settingsbridge.h"
#include "app/mainform/welcome/welcomehook.h"
#include "preview/workfolder.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/config/appconfig.h"
#include "core/config/catalogxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/progressform.h"
#include "core/workerhost.h"
#include "platform/copydata.h"
#include "platform/messages.h"
#include "platform/ui/shockwaveflashex.h"
#include "projectfile/projectrecords.h"
#include "preview/flashadapter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

namespace app {

namespace {

int askBox(QWidget* parent, const QString& text, const QString& title)
{
    // Yes is the default button for Enter; Esc or closing the box counts as Cancel. The result is
    // a QMessageBox button value, as users of Boxes.Ask expect.
    return QMessageBox::information(
        parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : TBaseForm(parent)
    , m_projectList(std::make_unique<core::TCatalogXml>())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Orlanta Leafwright4"));
    resize(SavedWidth, SavedHeight);
    // These defaults are set before the steps below can ask or warn, since calling an empty
    // std::function throws.
    Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    Boxes.Ask = [this](const QString& text, const QString& title) { return askBox(this, text, title); };
    Boxes.Warn = [this](const QString& text, const QString& title) { QMessageBox::warning(this, title, text); };
    Boxes.ChooseFile
        = [this](const QString& filter) { return QFileDialog::getOpenFileName(this, QString(), QString(), filter); };
    SaveAs = [this](bool saveAs) { return saveProjectThroughDialog(saveAs); };

    // The global adapter must exist before Bind below. Bind also needs the flash control, which
    // takes swf_design, and that is null until the pages are built.
    preview::CreatePreviewAdapter();
    m_frame = new MainFrame(*this);
    BuildPages(m_frame->bodyArea());
    m_flashControl = std::make_unique<FlashHostControl>(swf_design);
    preview::GlobalPreviewAdapter->Bind(m_flashControl.get());
    BuildMenus();
    ConnectCommands();
    LoadProjectManager();
    // The folders the file dialogs remember; the publish dialog takes its output folder from here.
    core::LoadConfig(core::UserDataFolder());
    m_importHost = std::make_unique<MainImportHost>(*this);
    installDefaultHooks();
    installPagesPanel();
    m_receiver = std::make_unique<platform::MessageReceiver>(
        [this](unsigned msg, platform::WParam wParam, platform::LParam lParam) {
            return HandleMessage(msg, wParam, lParam);
        });
    // A second start hands its command line here; the running copy deliberately does not act on it.
    m_secondStartServer = std::make_unique<platform::CopyDataServer>(
        QStringLiteral("TMainForm"), [](std::uint32_t dwData, const QByteArray& data) {
            // Only the text before the first NUL is logged: the bytes a, b, NUL, c give "ab".
            core::WriteLog(QStringLiteral("[TMainForm]: Command line of a second start ignored (%1): %2")
                               .arg(dwData)
                               .arg(QString::fromLocal8Bit(data.left(data.indexOf('\0')))));
        });
    // This window is the parent and deletes the form. ProgressHandle and ShowProgressModal use the
    // pointer unchecked, so no worker may need them before this point.
    ProgressForm = new core::ui::TProgressForm(this);
    finishCreate();
    m_frame->titleLabel()->setText(QStringLiteral("Orlanta Leafwright "));
    SetMenuCaptions();
    core::CleanRecentProjects();
    projectfile::RemoveStaleSaveTemporaries();
    BuildRecentProjectsMenu();
    BuildRecentOutputsMenu();
    ShowWelcome();
    UpdateCommandStates();
}

// A destructor must not throw: a list that cannot be written is logged, and the work folder still goes.
TMainForm::~TMainForm()
{
    // After a normal close closeEvent has already closed the project, so CloseProject has to cope
    // with none being open. In a destructor the virtual call reaches this class's own version.
    CloseProject();
    // Freed in the body, while m_flashControl, which was bound to it, is still alive; members are
    // destroyed only after the body ends.
    preview::FreePreviewAdapter();
    try {
        m_projectList->SaveToFile(core::GetProjectManagerXmlPath());
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("[TMainForm.SaveListsOnClose]: Error: ") + QString::fromUtf8(error.what()));
    }
    preview::DeleteWorkFolder();
    core::FreeConfig();
}

// Needs m_importHost and the built pages: the import host and the design tabs are dereferenced
// here without a check.
void TMainForm::installDefaultHooks()
{
    m_hooks.import = std::make_unique<ImportDialogHook>(*m_importHost);
    m_hooks.publish = std::make_unique<DialogPublishHook>(*this);
    m_hooks.settings = MakeSettingsPanelHook(*this);
    // Held by its concrete type until PageOnView is set, because ContentsHook has no Bookmarks.
    // The callback turns a page counted from 0 into a number from 1: m_previewPage 4 gives 5; with
    // m_previewPage at -1 and the first thumbnail current, row 0 gives 1.
    auto contents = std::make_unique<DesignContentsHook>(
        *rpc_design_right, *tsTemplate, *tsLanguage, preview::GlobalPreviewAdapter);
    // A new bookmark marks the page the preview shows: turned there by the reader, or picked among the thumbnails.
    contents->Bookmarks()->PageOnView
        = [this] { return (m_previewPage >= 0 ? m_previewPage : imv_display->currentRow()) + 1; };
    m_hooks.contents = std::move(contents);
    m_hooks.welcome = MakeWelcomePage(*this);
    m_hooks.pageEditor = MakePageEditorHook(*this);
}

void TMainForm::ConnectCommands()
{
    // The table copies the pointers as they are now, so a button created later would stay
    // unconnected.
    const std::pair<QAbstractButton*, void (TMainForm::*)()> buttons[] = {
        { rbt_newproject, &TMainForm::rbt_newClick },
        { rbt_newdemo, &TMainForm::rbt_newdemoClick },
        { rbt_openfile, &TMainForm::rbt_openClick },
        { rbt_openbook, &TMainForm::lb_open_bookcaseClick },
        { rbt_help, &TMainForm::rbt_helpClick },
        { rbt_download, &TMainForm::rbt_downloadClick },
        { rbt_f, &TMainForm::rbt_fClick },
        { rbt_t, &TMainForm::rbt_tClick },
        { rbt_new, &TMainForm::rbt_newClick },
        { rbt_open, &TMainForm::rbt_openClick },
        { rbt_save, &TMainForm::rbt_saveClick },
        { rbt_add, &TMainForm::rbt_addClick },
        { rbt_publish, &TMainForm::rbt_publishClick },
        { rbt_down, &TMainForm::rbt_downClick },
        { rbt_closeproject, &TMainForm::rbt_closeprojectClick },
        { rbt_editpage, &TMainForm::rbt_editpageClick },
        { rbt_preview, &TMainForm::rbt_previewClick },
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, handler);
    const std::pair<QAction*, void (TMainForm::*)()> actions[] = {
        { mi_new, &TMainForm::rbt_newClick },
        { mi_new_file, &TMainForm::mi_new_fileClick },
        { mi_bookcase, &TMainForm::mi_open_bookClick },
        { mi_open, &TMainForm::rbt_openClick },
        { mi_save, &TMainForm::rbt_saveClick },
        { mi_saveas, &TMainForm::mi_saveasClick },
        { mi_batch, &TMainForm::lb_open_bookcaseClick },
        { mi_close, &TMainForm::rbt_closeprojectClick },
        { mi_exit, &TMainForm::rbt_closeClick },
        { mi_home, &TMainForm::mi_homeClick },
        { mi_update, &TMainForm::rbt_downloadClick },
        { mi_user, &TMainForm::rbt_helpClick },
        { mi_faq, &TMainForm::mi_faqClick },
        { mi_contact, &TMainForm::mi_contactClick },
        { mi_about, &TMainForm::mi_aboutClick },
        { pm_batch, &TMainForm::lb_open_bookcaseClick },
        { pm_video, &TMainForm::pm_videoClick },
    };
    for (const auto& [action, handler] : actions)
        connect(action, &QAction::triggered, this, handler);
}

// Gives 0 until the constructor has made the receiver, so code that hands the handle to a worker
// must run after that.
platform::WindowHandle TMainForm::Handle() const { return m_receiver ? m_receiver->handle() : 0; }

import::ui::ImportHost& TMainForm::ImportHost() const { return *m_importHost;
}

platform::WindowHandle TMainForm::ProgressHandle() { return ProgressForm->Handle(); }

int TMainForm::ShowProgressModal() { return ProgressForm->ShowModal(); }

void TMainForm::ShowError(const QString& text) { Boxes.Warn(text, QStringLiteral("Orlanta Leafwright4")); }

// Shown from the event loop, so that the window has shown the opened project first (also when the project
// came with the command line, before the window was shown at all).
void TMainForm::ShowWarning(const QString& text)
{
    // The text is captured by value because the caller's string may be gone when the event loop
    // runs this. With the window as context, Qt drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this, text] { ShowError(text); });
}

// A worker's reports, through the window as through any host of a worker
platform::LResult TMainForm::HandleMessage(unsigned msg, platform::WParam wParam, platform::LParam)
{
    // Only the message number and wParam are passed on; lParam is not used.
    return core::DeliverToMainWindow(*this, msg, wParam);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // QDialog would turn a close into reject(), which the main window ignores.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Closed here, once FormCloseQuery has agreed, and not left to the destructor, which may run
    // later.
    CloseProject();
    event->accept();
}

} // namespace app
