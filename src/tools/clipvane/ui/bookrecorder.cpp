#include "tools/clipvane/ui/bookrecorder.h"

#include "platform/ui/web/webpage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace clipvane {

namespace {

// The page's own clock: timers, animation frames, performance.now() and Date.now() follow advance(ms) only.
// drawn() marks, through the real animation frames, when what advance() changed has reached the screen.
const char* const ClockScript = R"js((() => {
    const realFrame = window.requestAnimationFrame.bind(window);
    const epoch = Date.now();
    let now = 0;
    let sequence = 0;
    const timers = new Map();
    const frames = new Map();
    const call = (fn, args) => {
        try {
            if (typeof fn === 'function') fn(...args);
        } catch (error) {
            console.error(error);
        }
    };
    const later = (fn, ms, args, repeat) => {
        const delay = Math.max(0, Number(ms) || 0);
        timers.set(++sequence, { at: now + delay, fn, args, every: repeat ? Math.max(1, delay) : 0 });
        return sequence;
    };
    window.setTimeout = (fn, ms, ...args) => later(fn, ms, args, false);
    window.setInterval = (fn, ms, ...args) => later(fn, ms, args, true);
    window.clearTimeout = window.clearInterval = (id) => timers.delete(id);
    window.requestAnimationFrame = (fn) => {
        frames.set(++sequence, fn);
        return sequence;
    };
    window.cancelAnimationFrame = (id) => frames.delete(id);
    performance.now = () => now;
    Date.now = () => epoch + now;
    window.pagewingClock = {
        drawn: false,
        advance(ms) {
            const end = now + ms;
            for (;;) {
                let next = null;
                for (const entry of timers) if (entry[1].at <= end && (!next || entry[1].at < next[1].at)) next = entry;
                if (!next) break;
                const [id, timer] = next;
                now = Math.max(now, timer.at);
                if (timer.every) timer.at += timer.every;
                else timers.delete(id);
                call(timer.fn, timer.args);
            }
            now = end;
            const due = [...frames.values()];
            frames.clear();
            for (const fn of due) call(fn, [now]);
            this.drawn = false;
            realFrame(() => realFrame(() => (this.drawn = true)));
        },
    };
})();)js";

constexpr int OpenTimeoutMs = 60000;
constexpr int FrameTimeoutMs = 5000;

} // namespace

double FramesPerSecond(const QString& rate)
{
    const QStringList parts = rate.trimmed().split(u'/');
    bool ok = false, okDivisor = true;
    const double value = parts.value(0).toDouble(&ok);
    const double divisor = parts.size() == 2 ? parts[1].toDouble(&okDivisor) : 1.0;
    if (!ok || !okDivisor || divisor <= 0 || value <= 0 || parts.size() > 2)
        return 25.0;
    return value / divisor;
}

BookRecorder::BookRecorder(const QString& bookFolder, const QSize& size)
    : m_bookFolder(bookFolder)
    , m_size(size)
    , m_profile(std::make_unique<QWebEngineProfile>())
    , m_view(std::make_unique<QWebEngineView>())
{
    m_profile->setUrlRequestInterceptor(new platform::ui::web::WebRequestFilter(m_profile.get()));
    QWebEngineScript clock;
    clock.setName(QStringLiteral("pagewing-clock"));
    clock.setSourceCode(QString::fromUtf8(ClockScript));
    clock.setInjectionPoint(QWebEngineScript::DocumentCreation);
    clock.setWorldId(QWebEngineScript::MainWorld);
    clock.setRunsOnSubFrames(false);
    m_profile->scripts()->insert(clock);
    auto* page = new platform::ui::web::WebPage(m_profile.get(), {}, m_view.get());
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(page);
    m_view->resize(m_size);
}

BookRecorder::~BookRecorder()
{
    if (m_view)
        m_view->setPage(nullptr);
}

bool BookRecorder::evaluate(const QString& script, int timeoutMs, QVariant* result)
{
    bool answered = false;
    m_view->page()->runJavaScript(script, [&](const QVariant& value) {
        answered = true;
        if (result)
            *result = value;
    });
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return answered;
}

bool BookRecorder::Open(QString& reason)
{
    m_view->show();
    bool loaded = false, ok = false;
    QObject::connect(m_view->page(), &QWebEnginePage::loadFinished, m_view.get(), [&](bool success) {
        loaded = true;
        ok = success;
    });
    m_view->load(QUrl::fromLocalFile(m_bookFolder + QStringLiteral("index.html")));
    QElapsedTimer clock;
    clock.start();
    while (!loaded && clock.elapsed() < OpenTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!loaded || !ok) {
        reason = QStringLiteral("the book's start page does not load: ") + m_bookFolder + QStringLiteral("index.html");
        return false;
    }
    // Until the first spread shows the book's clock stands (timers due now still run), so that the video starts
    // where the slide show does; only a book that needs time to pass before it shows gets it, in small steps.
    const qint64 started = clock.elapsed();
    while (clock.elapsed() < OpenTimeoutMs) {
        QVariant shown;
        const int step = clock.elapsed() - started < 3000 ? 0 : 5;
        evaluate(QStringLiteral("window.pagewingClock.advance(%1); "
                                "!!(window.pagewingViewer && window.pagewingViewer.state().firstShownMs != null)")
                     .arg(step),
            FrameTimeoutMs, &shown);
        if (shown.toBool())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    reason = QStringLiteral("the book does not show within a minute");
    return false;
}

QImage BookRecorder::NextFrame(double ms)
{
    evaluate(QStringLiteral("window.pagewingClock.advance(%1)").arg(ms, 0, 'f', 6), FrameTimeoutMs);
    QElapsedTimer clock;
    clock.start();
    QVariant drawn;
    while (clock.elapsed() < FrameTimeoutMs
        && evaluate(QStringLiteral("window.pagewingClock.drawn"), FrameTimeoutMs, &drawn) && !drawn.toBool())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    QCoreApplication::processEvents();
    QImage frame = m_view->screen()->grabWindow(m_view->winId()).toImage();
    if (frame.size() != m_size)
        frame = frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame.convertToFormat(QImage::Format_RGB32);
}

} // namespace clipvane
