/*
 * Builds and drives a frameless dialog that shows one book in three ways: a Flash control plays
 * book.swf from the work folder, and two web views load the page served on the local port. The
 * constructor makes the widgets but chooses no view; the first show event sizes the window and
 * picks the desktop view. ShowView is the one place that switches: it records the choice in
 * m_view, blanks the views not chosen and loads the chosen one. Sharing with other machines goes
 * through SetSharing to the global server, which the destructor stops.
 */
#include "preview/ui/previewform.h"

#include "core/bookhelpers/fitting.h"
#include "core/flashparams.h"
#include "core/uilanguage.h"
#include "platform/http/httpserver.h"
#include "platform/http/localaddresses.h"
#include "platform/ui/shockwaveflashex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace preview::ui {

namespace {

const QSize DesignSize(1000, 720);
const QSize PhoneScreen(360, 640);
const QSize PadScreen(600, 800);

} // namespace

// Multiplying before dividing keeps the integer arithmetic useful, as 7 / 10 alone would be 0. An
// available area of 1920 x 1040 gives max(1344, 728), so the design size is fitted into a square
// of side 1344.
QSize PreviewWindowSize(const QSize& design, const QSize& screen)
{
    const int square = qMax(screen.width() * 7 / 10, screen.height() * 7 / 10);
    return core::FitSizeInSquare(design.width(), design.height(), square);
}

TPreviewForm::TPreviewForm(const QString& workFolder, int port, const QStringList& addresses, QWidget* parent)
    : TBaseForm(parent)
    , m_workFolder(workFolder)
    , m_port(port)
    , m_addresses(addresses)
{
    setObjectName(QStringLiteral("TPreviewForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Preview"));
    // A caller may assign another function once the window is constructed, so the methods here
    // warn through this member. It must not be left empty, because calling an empty std::function
    // throws.
    Warn = [this](const QString& text, const QString& title) { QMessageBox::warning(this, title, text); };
    build();
    finishCreate();
    // After the captions of the language file: the number is this run's.
    lb_port->setText(m_port >= 0 ? QStringLiteral("Port: %1").arg(m_port) : QStringLiteral("Port: -"));
}

TPreviewForm::~TPreviewForm()
{
    // The views go before the server, so that no page is left asking it.
    emptyViews(View::None);
    platform::FinalHttpServer();
}

void TPreviewForm::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Preview"), this);
    title->setObjectName(QStringLiteral("lb_title"));
    bar->addWidget(title);
    bar->addStretch(1);
    // Each row carries the address of a button member, so the loop can store the new button in it.
    const std::tuple<QPushButton**, const char*, const char*, View> views[] = {
        { &rbt_html, "rbt_html", "Desktop(HTML5 Based)", View::Html },
        { &rbt_phone, "rbt_phone", "Phone(HTML5 Based)", View::Phone },
        { &rbt_pad, "rbt_pad", "Pad(HTML5 Based)", View::Pad },
    };
    // Auto-exclusive buttons with the same parent uncheck one another, so ShowView has to check
    // only the one it wants.
    for (const auto& [button, name, caption, view] : views) {
        *button = new QPushButton(QLatin1String(caption), this);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setCheckable(true);
        (*button)->setAutoExclusive(true);
        bar->addWidget(*button);
        // The view is copied into the lambda: the row belongs to a local table that is gone when
        // build returns, long before a click.
        connect(*button, &QPushButton::clicked, this, [this, v = view] { ShowView(v); });
    }
    bar->addStretch(1);
    rbt_close = new QPushButton(QStringLiteral("Close"), this);
    rbt_close->setObjectName(QStringLiteral("rbt_close"));
    connect(rbt_close, &QPushButton::clicked, this, [this] { done(core::ui::mrCancel); });
    bar->addWidget(rbt_close);
    layout->addLayout(bar);

    rpc_preview = new QStackedWidget(this);
    rpc_preview->setObjectName(QStringLiteral("rpc_preview"));
    swf_html = new platform::ui::TShockwaveFlashEx(rpc_preview);
    swf_html->setObjectName(QStringLiteral("swf_html"));
    connect(swf_html, &platform::ui::TShockwaveFlashEx::OnFlashCall, this, &TPreviewForm::swf_htmlFlashCall);
    rpc_preview->addWidget(swf_html);
    // Both calls fill the list and view pointers passed by reference, so they must come before the
    // loop that fills the lists. The first one also creates the shared check box and the port
    // label.
    rpc_preview->addWidget(buildDevicePage("tsPhone", rcb_phone, wb_phone, PhoneScreen));
    rpc_preview->addWidget(buildDevicePage("tsPad", rcb_pad, wb_pad, PadScreen));
    layout->addWidget(rpc_preview, 1);

    // Both lists name the same addresses; one address leaves nothing to choose.
    const QStringList texts = platform::PreviewAddressTexts(m_addresses, m_port);
    for (QComboBox* list : { rcb_phone, rcb_pad }) {
        list->addItems(texts);
        // Index -1 means no selection, for the case that there is no address to offer.
        list->setCurrentIndex(texts.isEmpty() ? -1 : 0);
        list->setEnabled(texts.size() > 1);
    }
    // Sharing needs a running server and at least one address to open it on.
    rck_share->setEnabled(m_port >= 0 && !m_addresses.isEmpty());
}

// Makes a page with a side column first and the device frame beside it. ShowView relies on this
// nesting: it climbs from the web view over the device to the page, and takes the column as the
// first item of the page's row. Another container in between, or another first item, would break
// that lookup.
QWidget* TPreviewForm::buildDevicePage(const char* name, QComboBox*& addresses, QWebEngineView*& view, QSize screen)
{
    auto* page = new QWidget(rpc_preview);
    page->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(page);
    auto* side = new QVBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Open this address on a phone or tablet on the same network:"), page);
    hint->setObjectName(QStringLiteral("lb_address"));
    hint->setWordWrap(true);
    side->addWidget(hint);
    addresses = new QComboBox(page);
    addresses->setObjectName(
        name == QLatin1String("tsPhone") ? QStringLiteral("rcb_phone") : QStringLiteral("rcb_pad"));
    side->addWidget(addresses);
    // One check box for both pages: it moves to the page shown.
    if (!rck_share) {
        rck_share = new QCheckBox(QStringLiteral("Let phones on this network open the book"), page);
        rck_share->setObjectName(QStringLiteral("rck_share"));
        connect(rck_share, &QCheckBox::toggled, this, [this](bool on) {
            if (!SetSharing(on)) {
                // Unticking emits toggled again; without the blocker this handler would call
                // itself and ask the server to stop sharing while it is still dealing with the
                // failure.
                const QSignalBlocker quiet(rck_share);
                rck_share->setChecked(false);
            }
        });
        // Neither this label nor the check box is put into a layout here; ShowView does that for
        // the page being shown.
        lb_port = new QLabel(page);
        lb_port->setObjectName(QStringLiteral("lb_port"));
    }
    side->addStretch(1);
    row->addLayout(side, 1);

    // The device: a dark case around the screen.
    auto* device = new QWidget(page);
    device->setObjectName(name == QLatin1String("tsPhone") ? QStringLiteral("pnl_phone") : QStringLiteral("pnl_pad"));
    // The style names the device by its object name, as in "#pnl_phone { ... }", so the dark
    // background stays off its child widgets. The object name must therefore be set before this
    // line.
    device->setStyleSheet(
        QStringLiteral("#%1 { background: #202124; border-radius: 24px; }").arg(device->objectName()));
    auto* frame = new QVBoxLayout(device);
    frame->setContentsMargins(14, 36, 14, 36);
    view = new QWebEngineView(device);
    view->setObjectName(name == QLatin1String("tsPhone") ? QStringLiteral("wb_phone") : QStringLiteral("wb_pad"));
    // A private profile: nothing the preview loads stays on disk.
    // Owned by the window, so that it outlives the view's page.
    auto* profile = new QWebEngineProfile(this);
    // Qt keeps a profile made without a storage name off the record, which is what makes it
    // private. The page is a child of the view and is deleted with it.
    view->setPage(new QWebEnginePage(profile, view));
    view->setFixedSize(screen);
    frame->addWidget(view);
    row->addWidget(device, 0, Qt::AlignCenter);
    row->addStretch(1);
    return page;
}

// Sizing and the default view apply only while no view is chosen, so showing the window again
// keeps its size and view.
void TPreviewForm::showEvent(QShowEvent* event)
{
    if (m_view == View::None) {
        if (const QScreen* screen = this->screen()) {
            const QSize size = PreviewWindowSize(DesignSize, screen->availableSize());
            resize(size);
            // The device screens grow and shrink with the window.
            const double fx = double(size.width()) / DesignSize.width();
            const double fy = double(size.height()) / DesignSize.height();
            // The smaller ratio keeps the devices inside the window. A 900 x 648 window gives 0.9
            // both ways, so the phone becomes 275 x 490 and the pad 378 x 504. At factor 1 the pad
            // is 560 high, or 632 with the frame's two margins of 36, which still fits the design
            // height of 720.
            const double factor = qMin(fx, fy);
            wb_phone->setFixedSize(
                qRound(PhoneScreen.width() * factor * 0.85), qRound(PhoneScreen.height() * factor * 0.85));
            wb_pad->setFixedSize(qRound(PadScreen.width() * factor * 0.7), qRound(PadScreen.height() * factor * 0.7));
        }
        ShowView(View::Html);
    }
    TBaseForm::showEvent(event);
}

void TPreviewForm::ShowView(View view)
{
    // Choosing the current view again does not reload it.
    if (view == m_view)
        return;
    // This test comes before m_view changes, so a refused switch leaves the loaded view running.
    // The desktop view needs no port.
    if ((view == View::Phone || view == View::Pad) && m_port < 0) {
        Warn(core::GetLangConstant(QStringLiteral("LANG_ERROR_PORT")), QStringLiteral("Orlanta Leafwright"));
        return;
    }
    m_view = view;
    emptyViews(view);
    switch (view) {
    case View::Html:
        // Needed when the switch comes from code and not from a click. setChecked does not emit
        // clicked, so ShowView is not entered again.
        rbt_html->setChecked(true);
        rpc_preview->setCurrentWidget(swf_html);
        // The name is appended directly, so the work folder must end with a slash.
        swf_html->SetMovie(m_workFolder + QStringLiteral("book.swf"));
        break;
    case View::Phone:
    case View::Pad: {
        const bool phone = view == View::Phone;
        (phone ? rbt_phone : rbt_pad)->setChecked(true);
        QWebEngineView* web = phone ? wb_phone : wb_pad;
        QWidget* page = web->parentWidget()->parentWidget();
        rpc_preview->setCurrentWidget(page);
        if (auto* side = qobject_cast<QHBoxLayout*>(page->layout())) {
            auto* column = qobject_cast<QVBoxLayout*>(side->itemAt(0)->layout());
            // insertWidget takes each widget out of the page it was on and gives it the new
            // parent, which is how one pair serves both pages.
            for (QWidget* w : std::initializer_list<QWidget*> { rck_share, lb_port })
                column->insertWidget(column->count() - 1, w);
        }
        // Our own views ask over loopback, which the server answers whether or not it is shared.
        web->setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port)));
        break;
    }
    case View::None:
        break;
    }
}

// Passing View::None matches none of the tests and so blanks all three views, as the destructor
// needs. The pointer checks let this run before the views exist.
void TPreviewForm::emptyViews(View keep)
{
    if (keep != View::Html && swf_html)
        swf_html->SetMovie(platform::ui::TShockwaveFlashEx::NoMovie());
    if (keep != View::Phone && wb_phone)
        wb_phone->setUrl(QUrl(QStringLiteral("about:blank")));
    if (keep != View::Pad && wb_pad)
        wb_pad->setUrl(QUrl(QStringLiteral("about:blank")));
}

bool TPreviewForm::SetSharing(bool shared)
{
    // Without a server there is nothing to close, so switching off succeeds, while switching on
    // fails without a message.
    if (m_port < 0)
        return !shared;
    // An empty address list is how sharing is withdrawn. On failure the false result makes the
    // check box handler untick the box.
    if (platform::GlobalHttpServer().shareOn(shared ? m_addresses : QStringList()))
        return true;
    Warn(QStringLiteral("Phones on this network cannot reach the book: the addresses could not be opened."),
        QStringLiteral("Orlanta Leafwright"));
    return false;
}

// Only the viewer's own Exit closes the window.
void TPreviewForm::swf_htmlFlashCall(const QString& request)
{
    // Other function names are ignored. The result is the same as that of the Close button.
    if (core::TFlashParamParser(request).GetFunctionName() == QLatin1String("de_quit"))
        done(core::ui::mrCancel);
}

} // namespace preview::ui
