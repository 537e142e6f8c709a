/*
 * Builds the borderless editor window and takes it from construction through first show and
 * loading to closing. The constructor puts the bars, panels and canvas together and connects them
 * to the session, which does the editing. SetBook has to come before the load: the first show
 * reads the configuration and queues loadFile, which binds the movie, fills the thumbnails and
 * opens the start page. SaveAndExit and fatal messages both go through close(), so closeEvent is
 * where the session ends. EditBookPages runs the whole course modally.
 */
#include "pageeditor/ui/pageeditorfrm.h"

#include "core/book/book.h"
#include "core/orllog.h"
#include "core/ui/formtranslator.h"
#include "core/ui/svtrackbar.h"
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorutils.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "pageeditor/ui/flashpagemovie.h"
#include "pageeditor/ui/pageeditorwindowframe.h"
#include "pageeditor/ui/pngbutton.h"
#include "pageeditor/ui/screencapture.h"
#include "platform/ui/shockwaveflashex.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace pageeditor::ui {

// Without extensions from the caller the window makes and owns a default set, and m_extensions
// refers to whichever is in use. Members are initialised in the order the class declares them, so
// m_ownExtensions must stay ahead of m_extensions, and both ahead of m_session.
TPageEditorfrm::TPageEditorfrm(PageEditorAdapter& adapter, PageEditorExtensions* extensions, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_adapter(adapter)
    , m_ownExtensions(extensions ? nullptr : std::make_unique<PageEditorExtensions>())
    , m_extensions(extensions ? *extensions : *m_ownExtensions)
    , m_session(adapter, *this, m_extensions)
    , m_capture(CreateScreenCapture())
{
    setObjectName(QStringLiteral("TPageEditorfrm"));
    setWindowTitle(QStringLiteral("Page Editor"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xED, 0xEA, 0xE8));
    setPalette(colours);
    resize(1090, 481);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildToolArea());
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(buildPagePanel());
    middle->addWidget(buildCanvas(), 1);
    layout->addLayout(middle, 1);
    layout->addWidget(buildStatusBar());
    buildUndoShortcuts();
    // Must follow the build calls: it needs pnltop and btnClose, and finds pnltool by its object
    // name among the children already made.
    new PageEditorWindowFrame(*this, *pnltop, *findChild<QWidget*>(QStringLiteral("pnltool")), *btnClose);

    // Escape unlocks the tools anywhere in this program while the editor exists, never in other programs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(escape, &QShortcut::activated, this, &TPageEditorfrm::UnlockTools);

    // With no primary screen the size set above stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(EnsureMinFormSize(size(), screen->size(), 0.85, 0.8));
    // Runs after all the build functions, so the widgets they made are there to be translated.
    core::ui::TranslateForm(this);
    // Lets the session ask whether text is being typed, either in the movie or in a Qt widget.
    // Qt's text inputs, such as QLineEdit, set WA_InputMethodEnabled, which the second test relies
    // on.
    m_session.SetTextEditingProbe([this] {
        if (SWF && IsCanvasEditingText(*SWF))
            return true;
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    });
}

// Also ends the session of a window that was never closed; after a normal close this is the second
// Close(), so Close() must bear being repeated. The adapter is only referenced and can outlive the
// window, so it has to let go of m_movie before the members are destroyed.
TPageEditorfrm::~TPageEditorfrm()
{
    m_session.Close();
    m_adapter.BindPageFlash(nullptr);
}

QWidget* TPageEditorfrm::buildTitleBar()
{
    pnltop = new QWidget(this);
    pnltop->setObjectName(QStringLiteral("pnltop"));
    pnltop->setFixedHeight(28);
    pnltop->setAutoFillBackground(true);
    QPalette colours = pnltop->palette();
    colours.setColor(QPalette::Window, QColor(0x3B, 0x5B, 0x86));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8E, 0xA3, 0xC0));
    pnltop->setPalette(colours);
    // Brings the bar's mouse events to eventFilter, which stands in for the missing system title
    // bar. Presses on the buttons go to the buttons themselves.
    pnltop->installEventFilter(this);
    auto* row = new QHBoxLayout(pnltop);
    row->setContentsMargins(8, 0, 4, 0);
    lblFrmName = new QLabel(QStringLiteral("Page Editor"), pnltop);
    lblFrmName->setObjectName(QStringLiteral("lblFrmName"));
    row->addWidget(lblFrmName);
    // Each call appends to the row, so the order of the calls is the order on screen; the stretch
    // between them pushes the close button to the right edge.
    auto makeButton = [&](const char* name, const QString& caption, int width) {
        auto* button = new TPNGButton(pnltop);
        button->setObjectName(QString::fromLatin1(name));
        button->SetButtonStyle(TPNGButtonStyle::pbsFlat);
        button->SetCaption(caption);
        button->setFixedSize(width, 22);
        row->addWidget(button);
        return button;
    };
    btnUndo = makeButton("btnUndo", QStringLiteral("Undo"), 48);
    btnRedo = makeButton("btnRedo", QStringLiteral("Redo"), 48);
    // Nothing can be undone yet; SetUndoButtons is the view call that changes this.
    btnUndo->setEnabled(false);
    btnRedo->setEnabled(false);
    row->addStretch(1);
    btnClose = makeButton("btnClose", QStringLiteral("X"), 24);
    connect(btnUndo, &TPNGButton::clicked, this, &TPageEditorfrm::Undo);
    connect(btnRedo, &TPNGButton::clicked, this, &TPageEditorfrm::Redo);
    connect(btnClose, &TPNGButton::clicked, this, &TPageEditorfrm::SaveAndExit);
    return pnltop;
}

QWidget* TPageEditorfrm::buildStatusBar()
{
    auto* pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(26);
    auto* row = new QHBoxLayout(pnlBottom);
    row->setContentsMargins(8, 0, 8, 0);
    lblPage = new QLabel(pnlBottom);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    row->addWidget(lblPage);
    row->addStretch(1);
    btndecrease = new TPNGButton(pnlBottom);
    btndecrease->setObjectName(QStringLiteral("btndecrease"));
    btndecrease->SetButtonStyle(TPNGButtonStyle::pbsFlat);
    btndecrease->SetCaption(QStringLiteral("-"));
    row->addWidget(btndecrease);
    SVTrackbar1 = new core::ui::TSVTrackbar(pnlBottom);
    SVTrackbar1->setObjectName(QStringLiteral("SVTrackbar1"));
    // SetZoomPosition clamps to these same limits, so change them together.
    SVTrackbar1->setMin(0);
    SVTrackbar1->setMax(200);
    SVTrackbar1->setPosition(100);
    SVTrackbar1->setFixedSize(160, 22);
    row->addWidget(SVTrackbar1);
    btnadd = new TPNGButton(pnlBottom);
    btnadd->setObjectName(QStringLiteral("btnadd"));
    btnadd->SetButtonStyle(TPNGButtonStyle::pbsFlat);
    btnadd->SetCaption(QStringLiteral("+"));
    row->addWidget(btnadd);
    lblSizepos = new QLabel(QStringLiteral("100%"), pnlBottom);
    lblSizepos->setObjectName(QStringLiteral("lblSizepos"));
    lblSizepos->setFixedWidth(44);
    row->addWidget(lblSizepos);
    connect(btnadd, &TPNGButton::clicked, this, &TPageEditorfrm::ZoomIn);
    connect(btndecrease, &TPNGButton::clicked, this, &TPageEditorfrm::ZoomOut);
    // Connected last, since LayoutCanvas writes to lblSizepos and reads the trackbar; the starting
    // position set above therefore causes no layout. Both signals lead to the same method, which
    // reads the position for itself.
    connect(SVTrackbar1, &core::ui::TSVTrackbar::changed, this, &TPageEditorfrm::LayoutCanvas);
    connect(SVTrackbar1, &core::ui::TSVTrackbar::tickChanged, this, &TPageEditorfrm::LayoutCanvas);
    return pnlBottom;
}

void TPageEditorfrm::SetBook(core::TBookEx* book, const QString& workFolder, int pageIndex)
{
    m_startPage = pageIndex;
    m_session.SetBook(book, workFolder, pageIndex);
}

void TPageEditorfrm::SetScreenCapture(std::unique_ptr<ScreenCapture> capture) { m_capture = std::move(capture); }

void TPageEditorfrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes again whenever a hidden window reappears, but the book is to be loaded
    // only once.
    if (m_shown)
        return;
    m_shown = true;
    LoadPageEditorConfig();
    // Queued, so that loading starts from the event loop after this show event has been dealt
    // with.
    QTimer::singleShot(0, this, &TPageEditorfrm::loadFile);
}

void TPageEditorfrm::loadFile()
{
    // The window may have been closed before the queued call ran, and the session must not be
    // opened again then.
    if (!m_session.book() || m_closed)
        return;
    // Comes first, so the adapter already has the movie when the session opens a page.
    m_adapter.BindPageFlash(m_movie.get());
    fillThumbnails();
    m_session.OpenGlobalPage(m_session.currentPage());
}

void TPageEditorfrm::SaveAndExit() { close(); }

void TPageEditorfrm::closeEvent(QCloseEvent* event)
{
    // Keeps the session's end and the release of the configuration, loaded in showEvent, to one
    // time if another close event follows.
    if (!m_closed) {
        m_closed = true;
        m_session.Close();
        FreePageEditorConfig();
    }
    QDialog::closeEvent(event);
    // QDialog::closeEvent rejects a visible dialog, so accept() comes after it to leave the result
    // as accepted.
    accept();
}

void TPageEditorfrm::keyPressEvent(QKeyEvent* event)
{
    // Escape unlocks the tools (the shortcut); it never closes the editor.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPageEditorfrm::eventFilter(QObject* watched, QEvent* event)
{
    // A maximised window stays put, and before the native window exists there is no handle to
    // move. The press then takes the normal route.
    if (watched == pnltop && event->type() == QEvent::MouseButtonPress && windowHandle()
        && !(windowState() & Qt::WindowMaximized)) {
        // Hands the drag to the window system, which moves the window until the button is
        // released.
        windowHandle()->startSystemMove();
        return true;
    }
    if (watched == pnltop && event->type() == QEvent::MouseButtonDblClick) {
        isMaximized() ? showNormal() : showMaximized();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPageEditorfrm::ShowMessage(const QString& text, bool fatal)
{
    core::WriteLog(QStringLiteral("Page editor: ") + text);
    // A handler set through SetMessageBox takes the place of the modal box; the log line above is
    // written either way.
    if (m_warn)
        m_warn(text);
    else
        QMessageBox::warning(this, QStringLiteral("Orlanta Leafwright"), text);
    if (fatal) {
        m_fatal = true;
        // Queued because the message can come from inside the session, which closing would end
        // while its own call is still running.
        QTimer::singleShot(0, this, &TPageEditorfrm::close);
    }
}

// Blocks until the window closes. The editor lives on the stack, so the result is read from its
// session before the destructor unbinds the global adapter.
bool EditBookPages(
    core::TBookEx& book, const QString& workFolder, int pageIndex, QWidget* parent, PageEditorExtensions* extensions)
{
    TPageEditorfrm editor(GlobalPageEditorAdapter(), extensions, parent);
    // Set before the window is shown, because loadFile does nothing without a book.
    editor.SetBook(&book, workFolder, pageIndex);
    editor.showMaximized();
    editor.exec();
    return editor.bookChanged();
}

} // namespace pageeditor::ui
