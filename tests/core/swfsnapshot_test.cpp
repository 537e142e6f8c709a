#include "core/swfsnapshot.h"

#include "support/pagemovie.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(SwfSnapshotTest, BoxSizeKeepsTheAspectAndCoversTheBox)
{
    const struct {
        const char* what;
        QSize stage, box, expected;
    } cases[] = {
        { "height ratio larger", { 1000, 500 }, { 400, 300 }, { 600, 300 } },
        { "width ratio larger", { 1000, 500 }, { 800, 100 }, { 800, 400 } },
        { "same aspect", { 800, 600 }, { 400, 300 }, { 400, 300 } },
        { "equal ratios take the height", { 100, 100 }, { 50, 50 }, { 50, 50 } },
        { "truncating division", { 3, 7 }, { 10, 10 }, { 10, 23 } },
        { "empty stage", { 0, 0 }, { 400, 300 }, {} },
        { "empty box", { 1000, 500 }, { 0, 300 }, {} },
        { "large sizes do not overflow", { 40000, 30000 }, { 100000, 75000 }, { 100000, 75000 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SnapshotSizeInBox(c.stage, c.box), c.expected);
    }
}

TEST(SwfSnapshotTest, UnreadableMoviesWriteNoPicture)
{
    testsupport::TestSandbox sandbox;
    const QString junk = sandbox.writeFile(QStringLiteral("page.swf"), "not a movie");
    const QString target = sandbox.root() + QStringLiteral("page.jpg");

    EXPECT_FALSE(SnapshotSwfAtStage(junk, target));
    EXPECT_FALSE(SnapshotSwfInBox(junk, target, QSize(400, 300)));
    EXPECT_FALSE(SnapshotSwfAtStage(sandbox.root() + QStringLiteral("missing.swf"), target));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(SwfSnapshotTest, PageMovieIsWrittenAsAPictureAtItsStageOrInItsBox)
{
    testsupport::TestSandbox sandbox;
    const QString movie = WritePageMovie(sandbox.root() + QStringLiteral("page.swf"), QSize(1000, 500));
    ASSERT_FALSE(movie.isEmpty());

    const QString atStage = sandbox.root() + QStringLiteral("stage.jpg");
    ASSERT_TRUE(SnapshotSwfAtStage(movie, atStage));
    const QImage stage(atStage);
    ASSERT_EQ(stage.size(), QSize(1000, 500));
    EXPECT_EQ(QImageReader(atStage).format(), "jpeg");
    EXPECT_TRUE(NearColour(stage.pixelColor(250, 250), Qt::green));
    EXPECT_TRUE(NearColour(stage.pixelColor(750, 250), Qt::yellow));

    const QString inBox = sandbox.root() + QStringLiteral("thumbs/box.png");
    QDir().mkpath(sandbox.root() + QStringLiteral("thumbs"));
    ASSERT_TRUE(SnapshotSwfInBox(movie, inBox, QSize(400, 300)));
    const QImage box(inBox);
    ASSERT_EQ(box.size(), QSize(600, 300));
    EXPECT_TRUE(NearColour(box.pixelColor(150, 150), Qt::green));
    EXPECT_TRUE(NearColour(box.pixelColor(450, 150), Qt::yellow));

    // A picture format nobody writes leaves no file.
    EXPECT_FALSE(SnapshotSwfAtStage(movie, sandbox.root() + QStringLiteral("page.xyz")));
    EXPECT_FALSE(QFile::exists(sandbox.root() + QStringLiteral("page.xyz")));
}

} // namespace

// A 32-byte movie claims a 20,000 px square stage: its snapshot is drawn smaller, and the whole process,
// Qt included, stays within the address-space limit while drawing and writing it. Under the tighter limit a
// thread of Qt's image pool could not start, and the conversion waited for it for ever.
TEST(SwfSnapshotTest, AHugeStageIsDrawnSmallerWithinTwoHundredMegabytes)
{
    const QString movie = QStringLiteral(PAGEWING_CORE_TEST_DATA "../../platform/data/fuzz/swffile/stage-20000-px.swf");
    for (const char* megabytes : { "200", "150" }) {
        SCOPED_TRACE(megabytes);
        testsupport::TestSandbox sandbox;
        const QString target = sandbox.root() + QStringLiteral("page.jpg");
        QProcess probe;
        probe.start(QStringLiteral(PAGEWING_SNAPSHOT_PROBE), { movie, target, QString::fromLatin1(megabytes) });
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QSize size = QImageReader(target).size();
        EXPECT_EQ(size.width(), size.height());
        EXPECT_GT(size.width(), 1000);
        EXPECT_LE(size.width(), 4000);
        EXPECT_LE(qint64(size.width()) * size.height(), 8'000'000);
    }
}

// Eight pictures of 11,000 px square, each within what one picture may be (the kept regression input, made
// by swftest::LargePicturesMovie): the snapshot is drawn with the pictures beyond the frame's cap left out,
// within a 1 GB address-space limit, and without a limit the process never holds more than that.
TEST(SwfSnapshotTest, AMovieOfManyLargePicturesIsDrawnWithinOneGigabyte)
{
    const QString movie
        = QStringLiteral(PAGEWING_CORE_TEST_DATA "../../platform/data/fuzz/swffile/eight-11000-px-pictures.swf");
    for (const char* megabytes : { "1024", "1000000" }) {
        SCOPED_TRACE(megabytes);
        testsupport::TestSandbox sandbox;
        const QString target = sandbox.root() + QStringLiteral("page.jpg");
        QProcess probe;
        probe.start(QStringLiteral(PAGEWING_SNAPSHOT_PROBE), { movie, target, QString::fromLatin1(megabytes) });
        ASSERT_TRUE(probe.waitForFinished(120000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        EXPECT_LT(probe.readAllStandardOutput().trimmed().toLongLong(), 1024 * 1024) << "peak kB";
        EXPECT_EQ(QImageReader(target).size(), QSize(800, 600));
    }
}

// Eight pages, each a movie of one picture of half what a frame's pictures may take (20 million pixels),
// drawn as an open draws them: one at a time on every core. The cap holds for all of them at once: within an
// address-space limit every page shows its picture, and without a limit the process never holds more than
// half a gigabyte. Each frame within its own cap, they took some 1.3 GB together (and a cap's worth on each
// of 16 cores, 2 GB).
TEST(SwfSnapshotTest, PagesDrawnOnEveryCoreShareOneCapForTheirPictures)
{
    for (const char* megabytes : { "1536", "1000000" }) {
        SCOPED_TRACE(megabytes);
        testsupport::TestSandbox sandbox;
        QProcess probe;
        probe.start(QStringLiteral(PAGEWING_SNAPSHOT_PROBE),
            { QStringLiteral("--pages"), QStringLiteral("8"), QStringLiteral("4500"), sandbox.root(),
                QString::fromLatin1(megabytes) });
        ASSERT_TRUE(probe.waitForFinished(300000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        EXPECT_LT(probe.readAllStandardOutput().trimmed().toLongLong(), 512 * 1024) << "peak kB";
        for (int page = 0; page < 8; ++page) {
            SCOPED_TRACE(page);
            const QImage snapshot(sandbox.root() + QStringLiteral("%1.jpg").arg(page));
            ASSERT_EQ(snapshot.size(), QSize(800, 600));
            EXPECT_LT(qGray(snapshot.pixel(50, 50)), 32) << "the picture is drawn";
            EXPECT_GT(qGray(snapshot.pixel(700, 500)), 224);
        }
    }
}
