/*
 * Keeps at most one current runtime and swaps it as movies are loaded, with loadMovie() calling
 * unload() first. The runtime, its info and its path are stored together only after Load()
 * succeeds, so a failed load leaves the control empty. A runtime replaced while a call is on the
 * stack is parked and freed when the outermost call ends. Painting uses the runtime's frame unless
 * the runtime brings a widget, which then covers the control.
 */
#include "platform/ui/shockwaveflashex.h"

#include <QFileInfo>
#include <QPainter>
#include <QThread>

namespace platform::ui {

TShockwaveFlashEx::TShockwaveFlashEx(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_movie = NoMovie();
}

TShockwaveFlashEx::~TShockwaveFlashEx()
{
    // The runtime's widget is ours as a child; the runtime goes first so that it never sees a dead widget.
    m_runtime.reset();
}

void TShockwaveFlashEx::SetMovie(const QString& path)
{
    m_movie = path;
    loadMovie(path);
}

bool TShockwaveFlashEx::LoadMovie(int layer, const QString& path)
{
    if (layer != 0)
        return false;
    if (m_runtime && path == m_loadedPath)
        return true;
    return loadMovie(path);
}

bool TShockwaveFlashEx::loadMovie(const QString& path)
{
    unload();
    // Counted before Load() runs, so a failure reported from inside it carries this movie's
    // number; failed and emptying loads count too.
    ++m_loads;
    // Only absolute paths: a relative one (such as the sentinel) would resolve against the current folder.
    if (path.isEmpty() || path == NoMovie() || QFileInfo(path).isRelative()) {
        update();
        return false;
    }
    const swf::SwfInfo info = swf::InspectSwf(path);
    std::unique_ptr<FlashRuntime> runtime = info.valid ? CreateFlashRuntime(info.role, *this) : nullptr;
    if (!runtime || !runtime->Load(path, info)) {
        update();
        return false;
    }
    // A new runtime takes over the control's play state, which may have been set while nothing was
    // loaded.
    runtime->SetPlaying(m_playing);
    m_runtime = std::move(runtime);
    m_info = info;
    m_loadedPath = path;
    if (QWidget* view = m_runtime->Widget()) {
        view->setParent(this);
        view->setGeometry(rect());
        view->installEventFilter(this);
        view->show();
    }
    m_readyState = 4;
    update();
    // Comes last because a handler may load another movie from here; the members already describe
    // this one.
    emit OnReadyStateChange(m_readyState);
    return true;
}

void TShockwaveFlashEx::unload()
{
    if (m_runtime) {
        if (QWidget* view = m_runtime->Widget()) {
            view->removeEventFilter(this);
            view->hide();
        }
        // The runtime's own code may still be running on the stack; once it is moved away, the
        // reset below has nothing to free.
        if (m_callDepth > 0)
            m_retired.push_back(std::move(m_runtime));
        m_runtime.reset();
    }
    m_info = {};
    m_loadedPath.clear();
    m_readyState = 0;
}

void TShockwaveFlashEx::SetBackgroundColor(int rgb)
{
    // A negative value becomes -1; higher bits are dropped, so 0x1FF8000 is kept as 0xFF8000.
    m_backgroundColor = rgb < 0 ? -1 : rgb & 0xFFFFFF;
    update();
}

void TShockwaveFlashEx::SetPlaying(bool playing)
{
    m_playing = playing;
    if (m_runtime)
        m_runtime->SetPlaying(playing);
}

void TShockwaveFlashEx::DoVerb(int verb)
{
    if (verb != 0)
        return;
    show();
    update();
}

FlashCallResult TShockwaveFlashEx::CallFunction(const QString& request)
{
    if (!m_runtime)
        return FlashCallResult::Failure(QStringLiteral("No movie is loaded."));
    ++m_callDepth;
    FlashCallResult result = m_runtime->CallFunction(request);
    // With nested calls only the outermost, going from 1 to 0, frees the parked runtimes; an inner
    // one may have been made from inside them.
    if (--m_callDepth == 0)
        m_retired.clear();
    return result;
}

QColor TShockwaveFlashEx::LetterboxColor() const
{
    if (m_backgroundColor >= 0)
        return QColor::fromRgb(QRgb(m_backgroundColor));
    return m_runtime ? m_info.background : QColor(Qt::white);
}

QImage TShockwaveFlashEx::PaintFrame(const QSize& size) const
{
    if (m_runtime)
        return m_runtime->RenderFrame(size, LetterboxColor());
    return LetterboxFrame({}, size, LetterboxColor());
}

void TShockwaveFlashEx::RaiseFlashCall(const QString& request)
{
    if (QThread::currentThread() == thread()) {
        emit OnFlashCall(request);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, request] { emit OnFlashCall(request); }, Qt::QueuedConnection);
}

// Always from the event loop: a handler may replace the movie, and with it the runtime that told. A failure
// of a movie replaced meanwhile is no news.
void TShockwaveFlashEx::LoadFailed(const QString& reason)
{
    QMetaObject::invokeMethod(
        this,
        [this, reason, failed = m_loads] {
            // If load 3 fails and a new movie has made the count 4, the numbers differ and nothing
            // is emitted.
            if (m_runtime && m_loads == failed)
                emit OnLoadFailed(reason);
        },
        Qt::QueuedConnection);
}

void TShockwaveFlashEx::FrameChanged()
{
    if (QThread::currentThread() == thread())
        update();
    else
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void TShockwaveFlashEx::paintEvent(QPaintEvent*)
{
    if (m_runtime && m_runtime->Widget())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, PaintFrame());
}

void TShockwaveFlashEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_runtime && m_runtime->Widget())
        m_runtime->Widget()->setGeometry(rect());
}

} // namespace platform::ui
