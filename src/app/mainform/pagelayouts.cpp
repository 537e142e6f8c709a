/*
 * Builds the two pages of the main window, welcome and design, switches between them and decides
 * which commands are enabled. BuildPages stacks both pages once; ShowWelcome and ShowDesign then
 * only change the current page and bring the frame's size, maximise button and skin into line with
 * it. The build methods pass parents through members such as rpc_main and tsDesign, so the order
 * in which these are assigned matters. Buttons get names but no captions here.
 */
#include "app/mainform/mainform.h"

#include "app/mainform/design/designtabbuttons.h"
#include "app/mainform/design/tabcaptionsfit.h"
#include "app/mainform/mainframe.h"
#include "app/mainform/skinpictures.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "platform/ui/shockwaveflashex.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

// The minimum of 72 by 28 is only a starting point: several callers override it with a fixed size
// or a smaller minimum.
core::ui::BitmapButton* makeButton(QWidget* parent, const char* name, QLayout* layout)
{
    auto* button = new core::ui::BitmapButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(72, 28);
    layout->addWidget(button);
    return button;
}

QLabel* makePicture(QWidget* parent, const char* name, const QString& file, QLayout* layout)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // A missing picture leaves an empty label instead of raising an error, and the caller still
    // gets a valid pointer.
    if (QFile::exists(file))
        label->setPixmap(QPixmap(file));
    layout->addWidget(label);
    return label;
}

QWidget* makeTab(QTabWidget* tabs, const char* name)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    // The tab starts without a caption; the page is known by its object name.
    tabs->addTab(page, QString());
    return page;
}

} // namespace

// The body must already have a layout. MainFrame gives its body area an empty one for this
// purpose.
void TMainForm::BuildPages(QWidget* body)
{
    rpc_main = new QStackedWidget(body);
    rpc_main->setObjectName(QStringLiteral("rpc_main"));
    body->layout()->addWidget(rpc_main);
    // Both builders use rpc_main as the parent of their page, so it has to exist by now.
    tsWelcome = BuildWelcomePage();
    tsDesign = BuildDesignPage();
    // The first page added to a QStackedWidget becomes the current one, so the window starts on
    // the welcome page.
    rpc_main->addWidget(tsWelcome);
    rpc_main->addWidget(tsDesign);
}

QWidget* TMainForm::BuildWelcomePage()
{
    auto* page = new QWidget(rpc_main);
    page->setObjectName(QStringLiteral("tsWelcome"));
    auto* row = new QHBoxLayout(page);
    // The left column; the project bookshelf takes the rest of the page.
    auto* layout = new QVBoxLayout;
    row->addLayout(layout);
    row->addStretch(1);
    const QString skin = core::GetSkinFolder();
    img_new = makePicture(page, "img_new", skin + QStringLiteral("new.png"), layout);
    rbt_newproject = makeButton(page, "rbt_newproject", layout);
    rbt_newdemo = makeButton(page, "rbt_newdemo", layout);
    rbt_openfile = makeButton(page, "rbt_openfile", layout);
    rbt_openbook = makeButton(page, "rbt_openbook", layout);
    img_recent = makePicture(page, "img_recent", skin + QStringLiteral("recent.png"), layout);
    img_tutorials = makePicture(page, "img_tutorials", skin + QStringLiteral("tutorial.png"), layout);
    rbt_help = makeButton(page, "rbt_help", layout);
    rbt_download = makeButton(page, "rbt_download", layout);
    // The maker's pages on two social networks, two small buttons side by side.
    auto* social = new QHBoxLayout;
    // The buttons are given the page as parent explicitly, because this layout joins the page's
    // column only further down.
    rbt_f = makeButton(page, "rbt_f", social);
    rbt_t = makeButton(page, "rbt_t", social);
    // Replaces the minimum width of 72 from makeButton, which would be too wide for this pair.
    for (QWidget* button : { static_cast<QWidget*>(rbt_f), static_cast<QWidget*>(rbt_t) })
        button->setFixedSize(32, 28);
    social->addStretch(1);
    layout->addLayout(social);
    layout->addStretch(1);
    // One width for the whole column, whatever the length of a caption.
    for (QWidget* button : { rbt_newproject, rbt_newdemo, rbt_openfile, rbt_openbook, rbt_help, rbt_download })
        button->setFixedWidth(220);
    return page;
}

// Uses tsDesign as parent, so BuildDesignPage has to assign it before calling this.
QWidget* TMainForm::BuildDesignToolbar()
{
    auto* bar = new QWidget(tsDesign);
    bar->setObjectName(QStringLiteral("pnl_design_top"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    rbt_new = makeButton(bar, "rbt_new", layout);
    rbt_open = makeButton(bar, "rbt_open", layout);
    rbt_save = makeButton(bar, "rbt_save", layout);
    rbt_add = makeButton(bar, "rbt_add", layout);
    rbt_publish = makeButton(bar, "rbt_publish", layout);
    rbt_down = makeButton(bar, "rbt_down", layout);
    // Lowers makeButton's minimum width from 72 to 16 so that this button can be a narrow
    // companion to rbt_publish; the minimum height of 28 stays.
    rbt_down->setMinimumWidth(16);
    rbt_closeproject = makeButton(bar, "rbt_closeproject", layout);
    rbt_editpage = makeButton(bar, "rbt_editpage", layout);
    rbt_preview = makeButton(bar, "rbt_preview", layout);
    layout->addStretch(1);
    SkinPublishGroup(*rbt_publish, *rbt_down);
    return bar;
}

QWidget* TMainForm::BuildDesignCentre()
{
    // The view, the movie and the two message labels are siblings in this panel without a layout.
    // The form watches the panel's events through the filter installed below.
    pnl_design_center = new QWidget(tsDesign);
    pnl_design_center->setObjectName(QStringLiteral("pnl_design_center"));
    pnl_design_center->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pb_view = new QLabel(pnl_design_center);
    pb_view->setObjectName(QStringLiteral("pb_view"));
    TilePicture(*pb_view, LoadSkinPicture(core::GetSkinFolder() + QStringLiteral("bg.jpg")));
    swf_design = new platform::ui::TShockwaveFlashEx(pnl_design_center);
    swf_design->setObjectName(QStringLiteral("swf_design"));
    swf_design->SetMenu(false);
    lb_preview_error = new QLabel(pnl_design_center);
    lb_preview_error->setObjectName(QStringLiteral("lb_preview_error"));
    lb_preview_error->setWordWrap(true);
    lb_preview_error->setAlignment(Qt::AlignCenter);
    // Both labels start hidden, so neither covers the movie before there is something to tell.
    lb_preview_error->hide();
    lb_import_still = new QLabel(pnl_design_center);
    lb_import_still->setObjectName(QStringLiteral("lb_import_still"));
    lb_import_still->setAlignment(Qt::AlignCenter);
    lb_import_still->setAttribute(Qt::WA_TranslucentBackground);
    lb_import_still->hide();
    pnl_design_center->installEventFilter(this);
    connect(swf_design, &platform::ui::TShockwaveFlashEx::OnFlashCall, this, &TMainForm::swf_designFlashCall);
    connect(swf_design, &platform::ui::TShockwaveFlashEx::OnLoadFailed, this, &TMainForm::designMovieFailed);
    // A watchdog for a movie that neither loads nor reports an error: its timeout ends in
    // designMovieFailed, just as OnLoadFailed does. It is only prepared here, not started, and
    // being single-shot it reports once per start.
    m_previewWatch = new QTimer(this);
    m_previewWatch->setSingleShot(true);
    connect(m_previewWatch, &QTimer::timeout, this, [this] {
        // m_designMovie is read when the timer fires, so the message names the movie current at
        // that moment. The limit is turned into whole seconds by integer division: 2500 ms would
        // read as 2 s.
        designMovieFailed(QStringLiteral("the viewer did not finish loading %1 within %2 s")
                              .arg(m_designMovie)
                              .arg(PreviewLoadTimeoutMs / 1000));
    });
    return pnl_design_center;
}

QWidget* TMainForm::BuildDesignPage()
{
    // Assigned before anything else because the toolbar and the centre take tsDesign as their
    // parent.
    tsDesign = new QWidget(rpc_main);
    tsDesign->setObjectName(QStringLiteral("tsDesign"));
    auto* layout = new QVBoxLayout(tsDesign);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildDesignToolbar());
    auto* row = new QHBoxLayout;
    rpc_design_left = new QTabWidget(tsDesign);
    rpc_design_left->setObjectName(QStringLiteral("rpc_design_left"));
    rpc_design_left->setFixedWidth(300);
    tsSetting = makeTab(rpc_design_left, "tsSetting");
    tsLanguage = makeTab(rpc_design_left, "tsLanguage");
    tsLayout = makeTab(rpc_design_left, "tsLayout");
    tsTemplate = makeTab(rpc_design_left, "tsTemplate");
    // The tabs are passed as setting, template, language, layout, which differs from the order in
    // which they were added above. The row receives the widget from Column(), not rpc_design_left
    // itself.
    row->addWidget((new DesignTabButtons(*rpc_design_left, tsSetting, tsTemplate, tsLanguage, tsLayout))->Column());
    // Only the centre stretches, so it takes the width that the side columns leave when the window
    // grows.
    row->addWidget(BuildDesignCentre(), 1);
    rpc_design_right = new QTabWidget(tsDesign);
    rpc_design_right->setObjectName(QStringLiteral("rpc_design_right"));
    rpc_design_right->setFixedWidth(200);
    FitTabCaptions(*rpc_design_right, 200);
    tsPages = makeTab(rpc_design_right, "tsPages");
    auto* pagesLayout = new QVBoxLayout(tsPages);
    imv_display = new QListWidget(tsPages);
    imv_display->setObjectName(QStringLiteral("imv_display"));
    imv_display->setViewMode(QListView::IconMode);
    imv_display->setIconSize(QSize(120, 150));
    // Adjust arranges the page pictures anew when the list is resized, and Static keeps the user
    // from dragging them out of place.
    imv_display->setResizeMode(QListView::Adjust);
    imv_display->setMovement(QListView::Static);
    pagesLayout->addWidget(imv_display);
    rbt_del = makeButton(tsPages, "rbt_del", pagesLayout);
    row->addWidget(rpc_design_right);
    layout->addLayout(row, 1);
    return tsDesign;
}

// Asks the stack itself, so there is no separate flag that could disagree with the page shown.
bool TMainForm::isDesignShown() const { return rpc_main->currentWidget() == tsDesign; }

void TMainForm::ShowWelcome()
{
    hideImportStill();
    rpc_main->setCurrentWidget(tsWelcome);
    // Disabling rbt_max does not undo a maximised window; that takes the Restore call, which also
    // centres the form at its saved size.
    m_frame->SetMaximiseEnabled(false);
    m_frame->Restore(SavedWidth, SavedHeight);
    m_frame->ApplySkin(true);
}

// Leaves the window's size alone and only allows maximising again. The left side opens on the
// template tab each time, whatever was chosen before.
void TMainForm::ShowDesign()
{
    rpc_main->setCurrentWidget(tsDesign);
    m_frame->SetMaximiseEnabled(true);
    rpc_design_left->setCurrentWidget(tsTemplate);
    m_frame->ApplySkin(false);
}

// Commands whose windows are not there yet stay disabled rather than doing nothing.
void TMainForm::UpdateCommandStates()
{
    // Nothing here follows changes by itself: the method has to run again after a project is
    // opened or closed or a hook is set.
    const bool project = m_project != nullptr;
    // Hooks may be null, so each is tested before it is asked; a missing hook counts as a command
    // that is not available.
    const bool publish = m_hooks.publish && m_hooks.publish->available();
    for (QAction* action : { mi_save, mi_saveas, mi_close })
        action->setEnabled(project);
    // The publishing commands depend on the hook alone and stay enabled without an open project.
    rbt_publish->setEnabled(publish);
    rbt_down->setEnabled(publish);
    pm_video->setEnabled(publish);
    pm_batch->setEnabled(publish);
    mi_batch->setEnabled(publish);
    rbt_openbook->setEnabled(publish);
    const bool preview = m_hooks.welcome && m_hooks.welcome->previewAvailable();
    // Needs both the viewer and a project: with a project open but no welcome hook, saving is
    // enabled and preview is not.
    rbt_preview->setEnabled(preview && project);
    const bool update = m_hooks.welcome && m_hooks.welcome->updateAvailable();
    rbt_download->setEnabled(update);
    mi_update->setEnabled(update);
    const bool shelf = m_hooks.welcome && m_hooks.welcome->shelfAvailable();
    mi_bookcase->setEnabled(shelf);
    rbt_newdemo->setEnabled(shelf);
    // The strictest case: the hook must exist, its editor must be available and a project must be
    // open.
    rbt_editpage->setEnabled(m_hooks.pageEditor && m_hooks.pageEditor->available() && project);
}

} // namespace app
