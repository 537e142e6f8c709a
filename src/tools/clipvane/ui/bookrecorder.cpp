#include "tools/clipvane/ui/bookrecorder.h"

#include "platform/ui/web/webpage.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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

#include <algorithm>
#include <memory>

namespace clipvane {

namespace {

// The page's own clock: timers, animation frames, performance.now() and Date.now() follow advance(ms) only,
// and so do CSS transitions and animations and the page's Web Animations (the book moving aside, element
// effects): each is paused when it starts and set to the clock's time since then, finished once past its end.
// drawn marks, through the real animation frames, when what advance() changed has been drawn; the view's
// bottom right pixel, magenta and green in turn from one advance() to the next, tells a grab that shows it.
// advance(ms, mayRest) answers -1 and draws nothing when it may rest and nothing that could change the
// picture happened since the last advance: no timer ran, no animation moved, no video plays, nothing in the
// document took another value, nothing finished loading and no animation frame could draw on a canvas.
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
    // The flip engine writes every hidden page's whole inline style on every animation frame, the same text
    // each time, and each write has the engine restyle the page. A write of the text last written, with the
    // style unchanged since, is left out: the style stays what it is either way.
    // It moves its pages and their shadows with translate3d(x, y, 0), which gives each a layer of its own: the
    // display compositor then resamples, clips and shades every such layer on every frame, on one thread.
    // Written as translate(x, y), the same move draws the same picture into the book's own layer, on the raster
    // threads. A style that turns in depth (a hard page's rotateY) keeps its layer.
    const flat = (value) =>
        /rotate[XYZ3]|matrix3d|perspective/.test(value)
            ? value
            : value.replace(/translate3d\(\s*([^,()]+),\s*([^,()]+),\s*0(?:px)?\s*\)/g, 'translate($1, $2)');
    const styleText = Object.getOwnPropertyDescriptor(CSSStyleDeclaration.prototype, 'cssText');
    const lastStyleText = new WeakMap();
    Object.defineProperty(CSSStyleDeclaration.prototype, 'cssText', {
        configurable: true,
        enumerable: styleText.enumerable,
        get() {
            return styleText.get.call(this);
        },
        set(text) {
            const value = flat(String(text));
            const last = lastStyleText.get(this);
            if (last && last.written === value && last.result === styleText.get.call(this)) return;
            styleText.set.call(this, value);
            lastStyleText.set(this, { written: value, result: styleText.get.call(this) });
        },
    });
    const animationStarts = new WeakMap();
    let heldAnimations = [];
    // Takes over the animations begun since the last look, as begun now.
    const holdAnimations = () => {
        if (!document.getAnimations) return;
        for (const animation of document.getAnimations()) {
            if (animationStarts.has(animation) || animation.playState !== 'running') continue;
            animationStarts.set(animation, now);
            animation.pause();
            animation.currentTime = 0;
            heldAnimations.push(animation);
        }
    };
    const moveAnimations = () => {
        heldAnimations = heldAnimations.filter((animation) => {
            if (animation.playState === 'idle' || animation.playState === 'finished') return false;
            const at = (now - animationStarts.get(animation)) * animation.playbackRate;
            const end = animation.effect ? animation.effect.getComputedTiming().endTime : 0;
            try {
                if (Number.isFinite(end) && at >= end) {
                    animation.finish();
                    return false;
                }
                animation.currentTime = at;
                return true;
            } catch (error) {
                return false;
            }
        });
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
    let mark = null;
    let ticks = 0;
    let loads = 0;
    const changes = new MutationObserver(() => {});
    const watch = () =>
        changes.observe(document, {
            subtree: true,
            childList: true,
            attributes: true,
            characterData: true,
            attributeOldValue: true,
            characterDataOldValue: true,
        });
    watch();
    // The flip engine writes its sides' styles again on every animation frame, mostly as they were.
    const changed = () =>
        changes.takeRecords().some((record) => {
            if (record.type === 'attributes')
                return record.oldValue !== record.target.getAttribute(record.attributeName);
            if (record.type === 'characterData') return record.oldValue !== record.target.data;
            return true;
        });
    const loaded = () => ++loads;
    document.addEventListener('load', loaded, true);
    document.addEventListener('error', loaded, true);
    const playing = () => [...document.getElementsByTagName('video')].some((video) => !video.paused && !video.ended);
    const showTick = () => {
        if (!document.documentElement) return;
        if (!mark || !mark.isConnected) {
            mark = document.createElement('pagewing-clock-mark');
            mark.setAttribute('aria-hidden', 'true');
            mark.style.cssText = 'all: initial; display: block; position: fixed; right: 0; bottom: 0; width: 1px; '
                + 'height: 1px; z-index: 2147483647; pointer-events: none;';
            document.documentElement.append(mark);
        }
        mark.style.background = ticks % 2 ? '#00ff00' : '#ff00ff';
    };
    window.pagewingClock = {
        drawn: false,
        advance(ms, mayRest = false) {
            const end = now + ms;
            let busy = changed() || loads > 0 || heldAnimations.length > 0 || playing();
            loads = 0;
            holdAnimations();
            for (;;) {
                let next = null;
                for (const entry of timers) if (entry[1].at <= end && (!next || entry[1].at < next[1].at)) next = entry;
                if (!next) break;
                const [id, timer] = next;
                now = Math.max(now, timer.at);
                if (timer.every) timer.at += timer.every;
                else timers.delete(id);
                call(timer.fn, timer.args);
                holdAnimations();
                busy = true;
            }
            now = end;
            const due = [...frames.values()];
            frames.clear();
            for (const fn of due) call(fn, [now]);
            holdAnimations();
            const moving = heldAnimations.length;
            moveAnimations();
            // A frame callback that draws on a canvas changes the picture without changing the document.
            const drawsFreely = due.length > 0 && document.getElementsByTagName('canvas').length > 0;
            busy = changed() || busy || drawsFreely || moving > 0;
            if (mayRest && !busy) return -1;
            return this.nextMark();
        },
        // The next mark, the page and its clock as they stand: its tick, once drawn.
        nextMark() {
            ++ticks;
            showTick();
            changes.takeRecords();
            this.drawn = false;
            realFrame(() => realFrame(() => (this.drawn = true)));
            return ticks % 2;
        },
        // Moves on frame by frame while nothing happens, at most `most` frames: how many passed so, and the
        // tick of the frame that ended it by changing something (-1: none did).
        rest(ms, most) {
            for (let n = 0; n < most; ++n) {
                const tick = this.advance(ms, true);
                if (tick >= 0) return [n, tick];
            }
            return [most, -1];
        },
        skipped: false,
        // What the page awaits runs between the frames too: its promises after each, the events come meanwhile
        // (a picture loaded) now and then. A task after each frame would also have the page drawn between them.
        async skip(ms, frames) {
            this.skipped = false;
            const channel = new MessageChannel();
            const task = () =>
                new Promise((resolve) => {
                    channel.port1.onmessage = resolve;
                    channel.port2.postMessage(0);
                });
            changes.disconnect();
            for (let n = 1; n <= frames; ++n) {
                this.advance(ms, true);
                await (n % 250 ? null : task());
            }
            watch();
            // A picture still loading is waited for; one already loaded is drawn as it is when it shows. Only its
            // arrival: the engine decodes a picture at the size it is drawn at once it shows, where decode() would
            // decode every picture near the page at its full size first, shown or not.
            const arrived = (image) =>
                new Promise((resolve) => {
                    image.addEventListener('load', resolve, { once: true });
                    image.addEventListener('error', resolve, { once: true });
                });
            await Promise.all([...document.images].filter((image) => !image.complete).map(arrived));
            await document.fonts.ready;
            this.skipped = true;
        },
    };
})();)js";

// Runs the event loop for `ms`, asleep while nothing happens: processEvents with a time limit never sleeps, and
// recorders side by side each spinning so would take the cores their browsers need.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long a grab waits for the view to paint before it looks anyway.
constexpr int PaintWaitMs = 50;
constexpr int OpenTimeoutMs = 60000;
constexpr int FrameTimeoutMs = 5000;
// How long a grab waits for the view to show the page's latest frame before it takes what the view shows.
constexpr int MarkTimeoutMs = 1000;

} // namespace

// Counts the paints of the widgets in one window.
class BookRecorder::PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            ++count;
            if (waiting)
                waiting->quit();
        }
        return false;
    }
    quint64 count = 0;
    QEventLoop* waiting = nullptr; // a wait for the next paint

private:
    QWidget* m_window;
};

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
    m_paints = std::make_unique<PaintCounter>(m_view.get());
    QCoreApplication::instance()->installEventFilter(m_paints.get());
}

BookRecorder::~BookRecorder()
{
    if (m_view)
        m_view->setPage(nullptr);
}

bool BookRecorder::evaluate(const QString& script, int timeoutMs, QVariant* result)
{
    // The answer may come after the wait has given up on it.
    struct Answer {
        bool given = false;
        QVariant value;
        QEventLoop* waiting = nullptr;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->waiting = &loop;
    m_view->page()->runJavaScript(script, [answer](const QVariant& value) {
        answer->given = true;
        answer->value = value;
        if (answer->waiting)
            answer->waiting->quit();
    });
    if (!answer->given) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    answer->waiting = nullptr;
    if (answer->given && result)
        *result = answer->value;
    return answer->given;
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
        pause(20);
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
        pause(20);
    }
    reason = QStringLiteral("the book does not show within a minute");
    return false;
}

bool BookRecorder::Skip(double ms, qint64 frames)
{
    if (frames <= 0)
        return true;
    if (!evaluate(
            QStringLiteral("window.pagewingClock.skip(%1, %2); true").arg(ms, 0, 'f', 6).arg(frames), FrameTimeoutMs))
        return false;
    QElapsedTimer clock;
    clock.start();
    QVariant skipped;
    // A long video's last stretch has many frames to pass.
    while (clock.elapsed() < OpenTimeoutMs + frames * 10) {
        if (evaluate(QStringLiteral("window.pagewingClock.skipped"), FrameTimeoutMs, &skipped) && skipped.toBool()) {
            // The view may still show a picture from before the skip, whose mark of two colours is as likely as
            // not the one the next frame awaits: the view is first brought to the book as it stands now, under
            // a mark of its own, so that only the next frame's picture shows the next mark.
            QVariant tick;
            if (!evaluate(QStringLiteral("window.pagewingClock.nextMark()"), FrameTimeoutMs, &tick))
                return false;
            m_pendingTick = tick.toInt();
            drawFrame(0);
            // The picture from before is no measure of whether the book rests now.
            m_last = QImage();
            m_resting = false;
            return true;
        }
        pause(5);
    }
    return false;
}

QImage BookRecorder::NextFrame(double ms, qint64 most, qint64& repeats)
{
    repeats = 0;
    QImage frame = drawFrame(ms);
    if (m_resting && most > 0) {
        // The frames in which nothing happens, in one go.
        // Few enough for one answer well within the wait for it.
        QVariant rested;
        evaluate(
            QStringLiteral("window.pagewingClock.rest(%1, %2)").arg(ms, 0, 'f', 6).arg(std::min<qint64>(most, 250)),
            FrameTimeoutMs, &rested);
        const QVariantList answer = rested.toList();
        repeats = answer.value(0).toLongLong();
        m_pendingTick = answer.size() == 2 ? answer[1].toInt() : -1;
    }
    return frame;
}

QImage BookRecorder::drawFrame(double ms)
{
    QVariant tick = m_pendingTick;
    m_pendingTick = -1;
    if (tick.toInt() < 0)
        evaluate(QStringLiteral("window.pagewingClock.advance(%1, %2)")
                     .arg(ms, 0, 'f', 6)
                     .arg(m_resting ? QLatin1String("true") : QLatin1String("false")),
            FrameTimeoutMs, &tick);
    if (tick.toInt() < 0)
        return m_last;
    QElapsedTimer clock;
    clock.start();
    QVariant drawn;
    while (clock.elapsed() < FrameTimeoutMs
        && evaluate(QStringLiteral("window.pagewingClock.drawn"), FrameTimeoutMs, &drawn) && !drawn.toBool())
        pause(2);
    // The page has drawn the frame; the view shows it a little later, once it has taken the page's picture in.
    // A page that hides the mark (something over the whole view) is grabbed as it stands from then on.
    const QColor expected = tick.toInt() ? QColor(0, 255, 0) : QColor(255, 0, 255);
    const QColor earlier = tick.toInt() ? QColor(255, 0, 255) : QColor(0, 255, 0);
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 60 && qAbs(a.green() - b.green()) < 60 && qAbs(a.blue() - b.blue()) < 60;
    };
    QImage frame;
    clock.restart();
    for (;;) {
        // A grab is a whole copy of the view: another is worth it only once the view has painted again.
        if (m_paints->count == m_grabbedAt) {
            QEventLoop loop;
            QTimer::singleShot(PaintWaitMs, &loop, &QEventLoop::quit);
            m_paints->waiting = &loop;
            loop.exec();
            m_paints->waiting = nullptr;
        }
        m_grabbedAt = m_paints->count;
        frame = m_view->screen()->grabWindow(m_view->winId()).toImage();
        const QColor corner = frame.isNull() ? QColor() : frame.pixelColor(frame.width() - 1, frame.height() - 1);
        if (near(corner, expected) || !m_markShown)
            break;
        // The earlier frame's mark: the view has not taken the page's picture in yet, however long a busy
        // machine makes that take. Only a mark of neither colour means that something hides it.
        const bool behind = near(corner, earlier);
        if (clock.elapsed() >= (behind ? FrameTimeoutMs : MarkTimeoutMs)) {
            m_markShown = behind;
            break;
        }
    }
    if (frame.size() != m_size)
        frame = frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    frame = frame.convertToFormat(QImage::Format_RGB32);
    // The mark's pixel takes its neighbour's colour.
    if (frame.width() > 1)
        frame.setPixel(frame.width() - 1, frame.height() - 1, frame.pixel(frame.width() - 2, frame.height() - 1));
    // Only a picture that stood still over a whole frame is kept while the page rests: what loads or settles
    // without a timer of the page's (a picture decoded late) still reaches the video.
    m_resting = m_restAllowed && frame == m_last;
    m_last = frame;
    return frame;
}

} // namespace clipvane
