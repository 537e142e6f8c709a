/*
 * Tests the Flash control without a real player: the movies carry a test role, so the control
 * plays them with the scripted test runtime, which the tests reach through Runtime(). They cover
 * setting a movie and its ready state, calls into the movie and requests raised by it, and
 * painting. The last test takes another branch, a movie without a role that is drawn from its
 * bitmaps. The fixture builds a new sandbox, registration and control for each test, so a movie
 * left loaded by one test does not reach the next.
 */
#include "platform/ui/shockwaveflashex.h"

#include "flashmovies.h"
#include "platform/swf/swfmovie.h"
#include "platform/ui/testflashruntime.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// The order of the members matters: movies keeps a reference to sandbox, and flash, declared last,
// is destroyed first, while the runtime is still registered and the files still exist.
class FlashHostTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    FlashMovies movies { sandbox };
    TShockwaveFlashEx flash;

    // Null when the control is empty or does not play through the test runtime, so a test can also
    // use it to show that another way of playing was chosen.
    TestFlashRuntime* movie() const { return dynamic_cast<TestFlashRuntime*>(flash.Runtime()); }

    // FlashMovies writes movies of its own role only; this one takes the role as an argument, so a
    // movie can name a role that has no runtime.
    QString roleMovie(const QString& name, const QString& role)
    {
        const QString path = sandbox.root() + name;
        EXPECT_TRUE(platform::swf::WriteRoleMovie(path, QSize(10, 10), role));
        return path;
    }
};

TEST_F(FlashHostTest, SettingMovieLoadsItBeforeReturningAndReadsBack)
{
    const QString path = movies.write(QStringLiteral("page.swf"));
    QSignalSpy ready(&flash, &TShockwaveFlashEx::OnReadyStateChange);
    int stateSeenBySignal = -1;
    // The state is read inside the signal, because a check after SetMovie could not tell whether
    // the new state was already in place when the handlers ran.
    QObject::connect(&flash, &TShockwaveFlashEx::OnReadyStateChange, [&] { stateSeenBySignal = flash.ReadyState(); });

    flash.SetMovie(path);

    EXPECT_EQ(flash.Movie(), path);
    EXPECT_EQ(flash.ReadyState(), 4);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toInt(), 4);
    EXPECT_EQ(stateSeenBySignal, 4);
    ASSERT_NE(movie(), nullptr);
    EXPECT_EQ(movie()->path(), path);

    // The callers' LoadMovie right after the write does not load the movie a second time.
    FlashRuntime* playing = flash.Runtime();
    // Comparing the runtime pointer and the signal count shows that the same movie plays on; a
    // reload would have raised the signal again.
    EXPECT_TRUE(flash.LoadMovie(0, path));
    EXPECT_EQ(flash.Runtime(), playing);
    EXPECT_EQ(ready.count(), 1);
    // Only layer 0 is accepted: the same path on layer 1 is refused.
    EXPECT_FALSE(flash.LoadMovie(1, path));
}

TEST_F(FlashHostTest, NoneSwfEmptiesTheControlAndIsNeverLookedUp)
{
    flash.SetMovie(movies.write(QStringLiteral("page.swf")));
    // A real movie of that name in the current folder must not load.
    const QString previous = QDir::currentPath();
    // The file is put in the folder that becomes the current one, so a lookup of the bare name
    // would find a playable movie and the control would not end up empty.
    movies.write(QStringLiteral("None.swf"));
    QDir::setCurrent(sandbox.root());
    movies.write(QStringLiteral("relative.swf"));

    flash.SetMovie(TShockwaveFlashEx::NoMovie());
    // The results are noted while the sandbox is the current folder and checked after the old
    // folder is back, as the current folder belongs to the whole process.
    const bool emptiedBySentinel = flash.isEmpty() && flash.ReadyState() == 0;
    flash.SetMovie(QStringLiteral("relative.swf"));
    const bool relativeRefused = flash.isEmpty();
    QDir::setCurrent(previous);

    EXPECT_TRUE(emptiedBySentinel);
    EXPECT_TRUE(relativeRefused);
    // Movie() gives back what was set, even though that movie was refused.
    EXPECT_EQ(flash.Movie(), QStringLiteral("relative.swf"));
    EXPECT_FALSE(flash.CallFunction(QStringLiteral("<invoke name=\"x\"/>")).ok);
}

TEST_F(FlashHostTest, MoviesThatCannotBePlayedLeaveTheControlEmpty)
{
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        { "missing file", sandbox.root() + QStringLiteral("missing.swf") },
        { "unreadable movie", sandbox.writeFile(QStringLiteral("junk.swf"), "junk") },
        { "role without a runtime", roleMovie(QStringLiteral("odd.swf"), QStringLiteral("unknownrole")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A playable movie goes in first, so each case shows that the failed load empties the
        // control, not that it was empty already.
        flash.SetMovie(movies.write(QStringLiteral("page.swf")));
        flash.SetMovie(c.path);
        EXPECT_TRUE(flash.isEmpty());
        EXPECT_EQ(flash.ReadyState(), 0);
        EXPECT_EQ(flash.Movie(), c.path);
    }
}

TEST_F(FlashHostTest, CallsOnAnEmptyControlAnswerWithAFailure)
{
    const FlashCallResult result = flash.CallFunction(QStringLiteral("<invoke name=\"dispose\"/>"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.reply.isEmpty());
}

TEST_F(FlashHostTest, CallRoundTripThroughTheMovie)
{
    flash.SetMovie(movies.write(QStringLiteral("page.swf")));
    // The reply holds the length of the request, so a request that was cut or changed on its way
    // gives another number.
    movie()->SetScript([](TestFlashRuntime&, const QString& request) {
        if (request.contains(QStringLiteral("broken")))
            return FlashCallResult::Failure(QStringLiteral("no such function"));
        return FlashCallResult::Reply(QStringLiteral("<string>%1</string>").arg(request.size()));
    });
    const QString request
        = QStringLiteral("<invoke name=\"as_select\"><arguments><number>3</number></arguments></invoke>");

    const FlashCallResult reply = flash.CallFunction(request);
    const FlashCallResult failure = flash.CallFunction(QStringLiteral("<invoke name=\"broken\"/>"));

    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.reply, QStringLiteral("<string>%1</string>").arg(request.size()));
    EXPECT_FALSE(failure.ok);
    EXPECT_EQ(failure.error, QStringLiteral("no such function"));
    EXPECT_EQ(movie()->calls(), QStringList({ request, QStringLiteral("<invoke name=\"broken\"/>") }));
}

TEST_F(FlashHostTest, RequestRaisedDuringACallReachesTheHostBeforeTheCallReturns)
{
    flash.SetMovie(movies.write(QStringLiteral("editor.swf")));
    bool inCall = false;
    QStringList seen;
    // The handler notes whether the call was still running, then unloads the movie from within its
    // own script. The reply must survive that, so the control cannot rely on the movie still being
    // loaded once the script has raised a request.
    QObject::connect(&flash, &TShockwaveFlashEx::OnFlashCall, [&](const QString& request) {
        seen << request + (inCall ? QStringLiteral(" during call") : QStringLiteral(" after call"));
        // A handler may even unload the movie that is still answering.
        flash.SetMovie(TShockwaveFlashEx::NoMovie());
    });
    movie()->SetScript([](TestFlashRuntime& movie, const QString&) {
        movie.Raise(QStringLiteral("<invoke name=\"de_changed\"/>"));
        return FlashCallResult::Reply(QStringLiteral("<true/>"));
    });

    inCall = true;
    const FlashCallResult result = flash.CallFunction(QStringLiteral("<invoke name=\"as_modify\"/>"));
    inCall = false;

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.reply, QStringLiteral("<true/>"));
    EXPECT_EQ(seen, QStringList({ QStringLiteral("<invoke name=\"de_changed\"/> during call") }));
    EXPECT_TRUE(flash.isEmpty());
}

TEST_F(FlashHostTest, RequestRaisedOnAnotherThreadArrivesOnTheMainThread)
{
    flash.SetMovie(movies.write(QStringLiteral("viewer.swf")));
    QThread* receivedOn = nullptr;
    QObject::connect(&flash, &TShockwaveFlashEx::OnFlashCall, [&] { receivedOn = QThread::currentThread(); });
    QSignalSpy spy(&flash, &TShockwaveFlashEx::OnFlashCall);
    // The pointer is fetched here on the main thread, so the worker calls only Raise and does not
    // touch the control.
    TestFlashRuntime* playing = movie();

    std::unique_ptr<QThread> worker(
        QThread::create([playing] { playing->Raise(QStringLiteral("<invoke name=\"ping\"/>")); }));
    worker->start();
    // Waiting for the worker runs no event loop, so a request handed over to the main thread is
    // still queued here. One delivered directly on the worker would be over by now, and the wait
    // on the spy below would time out.
    worker->wait();

    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("<invoke name=\"ping\"/>"));
    EXPECT_EQ(receivedOn, flash.thread());
}

TEST_F(FlashHostTest, PaintsTheFrameShowAllWithTheLetterboxInTheBackgroundColour)
{
    // An empty control shows its background colour alone.
    flash.SetBackgroundColor(0x0000FF);
    // 0x0000FF comes out blue, so the lowest byte of the number is the blue part.
    EXPECT_EQ(flash.PaintFrame(QSize(40, 30)).pixelColor(20, 15), QColor(Qt::blue));

    flash.SetMovie(movies.write(QStringLiteral("page.swf"), QSize(200, 100), Qt::red));
    const QImage tall = flash.PaintFrame(QSize(200, 200)); // stage 200 x 100 sits in rows 50..149
    ASSERT_EQ(tall.size(), QSize(200, 200));
    // The stage fits the width at scale 1, which leaves (200 - 100) / 2 = 50 rows above and below
    // it. Row 100 is therefore movie, and rows 10 and 190 are letterbox.
    EXPECT_EQ(tall.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(tall.pixelColor(100, 10), QColor(Qt::blue));
    EXPECT_EQ(tall.pixelColor(100, 190), QColor(Qt::blue));

    // Without a colour of its own the control letterboxes in the movie's background.
    flash.SetBackgroundColor(-1);
    EXPECT_EQ(flash.PaintFrame(QSize(200, 200)).pixelColor(100, 10), QColor(Qt::red));
}

TEST_F(FlashHostTest, MovieWithoutRoleIsDrawnFromItsBitmaps)
{
    // A page of two halves, written as the converter writes pages.
    QImage page(300, 200, QImage::Format_RGB32);
    page.fill(Qt::green);
    // Columns 0 to 149 stay green and columns 150 to 299 turn yellow, so a picture drawn mirrored
    // or shifted far sideways shows up in the samples below.
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            page.setPixelColor(x, y, Qt::yellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 95);
    const QString path = sandbox.root() + QStringLiteral("page1.swf");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(path, page.size(), jpeg));

    flash.SetMovie(path);
    ASSERT_EQ(flash.ReadyState(), 4);
    EXPECT_EQ(movie(), nullptr);
    EXPECT_FALSE(flash.CallFunction(QStringLiteral("<invoke name=\"x\"/>")).ok);

    // Drawn from what was read when the movie loaded, not from the file again.
    ASSERT_TRUE(QFile::remove(path));
    flash.SetBackgroundColor(0x0000FF);
    const QImage frame = flash.PaintFrame(QSize(300, 400)); // the page sits in rows 100..299
    // JPEG does not keep colours exactly, so each channel may be off by up to 23. The letterbox is
    // painted directly and is compared exactly.
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
    };
    EXPECT_TRUE(near(frame.pixelColor(60, 200), Qt::green));
    EXPECT_TRUE(near(frame.pixelColor(240, 200), Qt::yellow));
    EXPECT_EQ(frame.pixelColor(150, 40), QColor(Qt::blue));
}

} // namespace
