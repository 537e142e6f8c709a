/*
 * Builds the progress dialog and manages its runs. Each run has a Session with its own message
 * receiver and video channel, and StartSession replaces the old one and publishes the new handle.
 * Cancel, the close button and worker messages all end in Complete, which records the result and
 * closes the dialog if it is open. ShowModal returns that result and prepares the next session.
 */
#include "core/ui/progressform.h"

#include "core/ui/bitmapbutton.h"
#include "core/workermessages.h"
#include "platform/copydata.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QUuid>

#include <algorithm>

namespace core::ui {

// One run of the dialog: its message receiver, its video channel, and its result once it has ended.
struct TProgressForm::Session {
    std::unique_ptr<platform::MessageReceiver> receiver;
    std::unique_ptr<platform::CopyDataServer> video;
    QString videoChannel;
    // 0 means not ended, so a completion code has to be nonzero.
    int result = 0;
    // True only inside exec(): tells Complete whether there is an open dialog to end.
    bool running = false;
};

TProgressForm::TProgressForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral("Progress"));
    QWidget* content = CreateSkinFrame();
    BuildTitleBar();
    BuildBody(content);
    resize(477, 146);
    // Comes after the body because incoming messages write to its widgets.
    StartSession();
    finishCreate();
}

TProgressForm::~TProgressForm()
{
    // Another form may have published its handle since; only our own is withdrawn. The test needs
    // the session, so it precedes the reset.
    if (core::ProgressFormHandle() == Handle())
        core::SetProgressFormHandle(0);
    m_session.reset();
}

void TProgressForm::BuildTitleBar()
{
    m_titleBar = BuildSkinTitleBar(*this, QStringLiteral("Progress"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, &TProgressForm::rbt_cancelClick);
}

void TProgressForm::BuildBody(QWidget* content)
{
    auto* fill = new QVBoxLayout(content);
    fill->setContentsMargins(0, 0, 0, 0);
    pnl_body = new QWidget(content);
    pnl_body->setObjectName(QStringLiteral("pnl_body"));
    fill->addWidget(pnl_body);
    auto* column = new QVBoxLayout(pnl_body);
    lb_display = new QLabel(QStringLiteral("Display here is a name of the doing something"), pnl_body);
    lb_display->setObjectName(QStringLiteral("lb_display"));
    lb_display->setFixedWidth(410);
    rpb_display = new QProgressBar(pnl_body);
    rpb_display->setObjectName(QStringLiteral("rpb_display"));
    rpb_display->setRange(0, 100);
    rpb_display->setValue(0);
    lb_do = new QLabel(pnl_body);
    lb_do->setObjectName(QStringLiteral("lb_do"));
    rbt_cancel = new core::ui::BitmapButton(pnl_body);
    rbt_cancel->setObjectName(QStringLiteral("rbt_cancel"));
    rbt_cancel->setText(QStringLiteral("Cancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lb_do, 1);
    bottom->addWidget(rbt_cancel);
    column->addWidget(lb_display);
    column->addWidget(rpb_display);
    column->addLayout(bottom);
    connect(rbt_cancel, &QAbstractButton::clicked, this, &TProgressForm::rbt_cancelClick);
}

void TProgressForm::StartSession()
{
    auto session = std::make_unique<Session>();
    session->receiver = std::make_unique<platform::MessageReceiver>(
        [this](unsigned msg, platform::WParam wParam, platform::LParam lParam) {
            return HandleMessage(msg, wParam, lParam);
        });
    // A fresh UUID, 32 hex digits without braces, keeps the names of successive runs apart.
    session->videoChannel = QStringLiteral("TProgressForm-") + QUuid::createUuid().toString(QUuid::Id128);
    session->video = std::make_unique<platform::CopyDataServer>(
        session->videoChannel, [this](std::uint32_t dwData, const QByteArray& data) { HandleCopyData(dwData, data); });
    // Only the converter this program started may report to it (or stop the run with "Close").
    session->video->setPeerFilter(platform::IsOwnProcess);
    // The earlier run's receiver and channel go here: their late messages are dropped.
    m_session = std::move(session);
    // Published last, when the receiver and the channel are both in place.
    core::SetProgressFormHandle(m_session->receiver->handle());
}

platform::WindowHandle TProgressForm::Handle() const { return m_session ? m_session->receiver->handle() : 0; }

QString TProgressForm::VideoChannel() const { return m_session->videoChannel; }

int TProgressForm::ShowModal()
{
    // A result that came before the call skips the dialog.
    if (m_session->result == 0) {
        m_session->running = true;
        exec();
        m_session->running = false;
    }
    // A dialog closed without passing through Complete counts as cancelled.
    const int result = m_session->result == 0 ? core::ui::mrCancel : m_session->result;
    // The session is replaced here, after exec() has returned, and not in Complete, which may be
    // running inside a handler of the old receiver.
    StartSession();
    return result;
}

// The first completion wins: a finish message after Cancel still leaves the run cancelled.
void TProgressForm::Complete(int result)
{
    if (m_session->result != 0)
        return;
    m_session->result = result;
    if (m_session->running)
        done(result);
}

void TProgressForm::rbt_cancelClick() { Complete(core::ui::mrCancel); }

// Escape and closing the window arrive here in a QDialog; the detour records a result before the
// dialog ends.
void TProgressForm::reject() { rbt_cancelClick(); }

// A text of 60 characters becomes 53, dots included. Shortening that again gives the same text, so
// repeated calls do no harm.
QString TProgressForm::ShortenCaption(const QString& text)
{
    return text.size() > 50 ? text.left(50) + QStringLiteral("...") : text;
}

void TProgressForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // CM_PROGRESS_TEXT sets its text in full length, so the caption is cut again here.
    lb_display->setText(ShortenCaption(lb_display->text()));
    SetProgress(0);
}

bool TProgressForm::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter gets the title bar's events as if they came from the label img_topcenter.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

// Clamped as a 64-bit number before the cast, so a huge value cannot wrap into a wrong int.
void TProgressForm::SetProgress(qint64 percent) { rpb_display->setValue(int(std::clamp<qint64>(percent, 0, 100))); }

int TProgressForm::progress() const { return rpb_display->value(); }

QString TProgressForm::displayText() const { return lb_display->text(); }

void TProgressForm::SetDisplayText(const QString& text) { lb_display->setText(ShortenCaption(text)); }

} // namespace core::ui
