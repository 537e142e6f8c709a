/*
 * Checks how stage rectangles are packed into bits and how movies are measured, resized and saved,
 * with small movies built in memory. The bit tests write a rect and read it back from the same
 * buffer. The file tests put a movie into a sandbox folder, run GetSwfSize or ResizeSwfStage on
 * it, and compare the result with the original. Sizes are pixels in those calls but twips, 20 to a
 * pixel, inside the rects. Refused calls are also checked for what they leave on disk.
 */
#include "platform/swf/bitsengine.h"
#include "platform/swf/swfstreamreader.h"

#include "support/testsandbox.h"
#include "swffixtures.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace platform::swf;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// result with content or a size that is not empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A background colour and a ShowFrame tag. Movie puts an End tag behind them, so a body read back
// is these bytes plus that tag.
const QByteArray kTags = swftest::Tag(9, QByteArray("\x10\x20\x30", 3)) + swftest::Tag(1, {});

} // namespace

TEST(BitsEngine, RectRecordsOfKnownStages)
{
    struct Case {
        const char* what;
        SwfRect rect;
        int nbits;
        QByteArray bytes; // empty: only the length is checked
    } cases[] = {
        { "550 x 400, the authoring tool's default stage", { 0, 11000, 0, 8000 }, 15,
            QByteArray::fromHex("7800055f00000fa000") },
        { "all zero", { 0, 0, 0, 0 }, 0, QByteArray::fromHex("00") },
        { "negative origin", { -200, 400, -1, 1 }, 10, {} },
        { "largest value the size field holds", { 0, (1 << 30) - 1, 0, 20 }, 31, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is a 5-bit width and four signed fields of that width. 11000 needs 14 bits
        // and a sign, so the width is 15 and the record takes 5 + 4 * 15 = 65 bits, padded to 9
        // bytes.
        EXPECT_EQ(RectBits(c.rect), c.nbits);
        QByteArray out;
        TBitsEngine writer(&out);
        ASSERT_TRUE(writer.writeRect(c.rect));
        EXPECT_EQ(out.size(), RectBytes(c.nbits));
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(out.toHex(), c.bytes.toHex());
        }
        TBitsEngine reader(out);
        EXPECT_EQ(reader.readRect(), c.rect);
        EXPECT_FALSE(reader.overrun());
    }
    // 2^30 needs 31 bits and a sign, one more than a 5-bit width can express. The same bound holds
    // below zero, and a refused write must leave the buffer untouched.
    EXPECT_EQ(RectBits({ 0, 1 << 30, 0, 0 }), -1);
    QByteArray out;
    EXPECT_FALSE(TBitsEngine(&out).writeRect({ -(1 << 30), 0, 0, 0 }));
    EXPECT_TRUE(out.isEmpty());
}

TEST(BitsEngine, SwappedRectIsOrderedAndSignsExtend)
{
    QByteArray out;
    TBitsEngine writer(&out);
    // The order is Xmin, Xmax, Ymin, Ymax, so both pairs are given the wrong way round.
    writer.writeRect({ 400, -20, 300, 100 });
    TBitsEngine reader(out);
    EXPECT_EQ(reader.readRect(), (SwfRect { -20, 400, 100, 300 }));

    const QByteArray bits = QByteArray::fromHex("f0a5");
    TBitsEngine signedReader(bits);
    // The reads walk through 1111 0000 1010 0101 and use up exactly 16 bits; a read of zero bits
    // moves nothing. The next read gives 0, which could be a real value, so only the overrun flag
    // tells the difference.
    EXPECT_EQ(signedReader.readBits(0), 0u);
    EXPECT_EQ(signedReader.readSignedBits(4), -1); // 1111
    EXPECT_EQ(signedReader.readSignedBits(4), 0); // 0000
    EXPECT_EQ(signedReader.readSignedBits(3), -3); // 101
    EXPECT_EQ(signedReader.readBits(5), 5u); // 00101
    EXPECT_FALSE(signedReader.overrun());
    EXPECT_EQ(signedReader.readBits(1), 0u);
    EXPECT_TRUE(signedReader.overrun());
}

TEST(SwfStreamReader, ResizeRoundTripsKeepTheBody)
{
    testsupport::TestSandbox sandbox;
    struct Case {
        const char* what;
        bool compressed;
        quint8 version;
        quint8 savedVersion;
        SwfRect rect;
    } cases[] = {
        { "plain keeps its version", false, 4, 4, { 0, 11000, 0, 8000 } },
        { "compressed version 5 is saved as 6", true, 5, 6, { 0, 11000, 0, 8000 } },
        { "compressed version 9", true, 9, 9, { 0, 11000, 0, 8000 } },
        { "an origin of 20 twips stays", false, 8, 8, { 20, 11020, 40, 8040 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray original = swftest::Movie(c.rect, kTags, c.compressed, c.version);
        const QString source = sandbox.writeFile(QStringLiteral("in.swf"), original);
        const QString target = sandbox.root() + QStringLiteral("out.SWF");
        int width = -1;
        int height = -1;
        ASSERT_TRUE(GetSwfSize(source, width, height));
        EXPECT_EQ(QSize(width, height), QSize(550, 400));

        ASSERT_TRUE(ResizeSwfStage(source, target, 800, 600));
        const TSWFStreamReader before(source);
        const TSWFStreamReader after(target);
        ASSERT_TRUE(after.isValid());
        EXPECT_EQ(after.isCompressed(), c.compressed);
        EXPECT_EQ(after.signature(), c.compressed ? QByteArray("CWS") : QByteArray("FWS"));
        EXPECT_EQ(after.version(), c.savedVersion);
        // The new size is added to the old origin: 800 px are 16000 twips, so a stage that starts
        // at 20 ends at 16020.
        EXPECT_EQ(after.rect(), (SwfRect { c.rect.Xmin, c.rect.Xmin + 16000, c.rect.Ymin, c.rect.Ymin + 12000 }));
        EXPECT_EQ(after.body(), before.body());
        EXPECT_EQ(after.frameRate(), before.frameRate());
        EXPECT_EQ(after.frameCount(), before.frameCount());
        // The length field counts uncompressed bytes, so a change of the rect record's width is
        // all that may alter it. For a compressed movie it differs from the size on disk, hence
        // the check for plain ones only.
        const qint64 rectDelta = RectBytes(RectBits(after.rect())) - RectBytes(RectBits(before.rect()));
        EXPECT_EQ(qint64(after.fileLength()), qint64(before.fileLength()) + rectDelta);
        if (!c.compressed) {
            EXPECT_EQ(ReadAll(target).size(), qint64(after.fileLength()));
        }
        ASSERT_TRUE(GetSwfSize(target, width, height));
        EXPECT_EQ(QSize(width, height), QSize(800, 600));
    }
}

TEST(SwfStreamReader, SavingInPlaceAndGrowingTheRect)
{
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.writeFile(QStringLiteral("movie.swf"), swftest::Movie({ 0, 200, 0, 200 }, kTags));
    // Source and target are the same file, so the body must be read before it is overwritten. The
    // fields grow from 9 bits for 200 twips to 18 for 100000, the rect from 6 bytes to 10, and the
    // body moves back by 4.
    ASSERT_TRUE(ResizeSwfStage(file, file, 5000, 4000));
    const TSWFStreamReader movie(file);
    EXPECT_EQ(QSize(movie.width(), movie.height()), QSize(5000, 4000));
    EXPECT_EQ(movie.body(), kTags + swftest::Tag(0, {}));
    EXPECT_EQ(ReadAll(file).size(), qint64(movie.fileLength()));
}

TEST(SwfStreamReader, UnreadableMoviesAreNotValidAndGiveZeroSize)
{
    testsupport::TestSandbox sandbox;
    const QByteArray good = swftest::Movie({ 0, 11000, 0, 8000 }, kTags, true);
    QByteArray lyingCompressed = good;
    lyingCompressed[4] = char(0xf0); // the length field now claims far more than the stream holds
    QByteArray hugeLength = good;
    // The field is little-endian, so it now reads 0xfffffff0, 16 bytes below 4 GiB.
    hugeLength.replace(4, 4, QByteArray::fromHex("f0ffffff"));
    QByteArray lyingPlain = swftest::Movie({ 0, 11000, 0, 8000 }, kTags);
    // The second length byte counts in units of 256, so the movie now claims at least 4096 bytes.
    lyingPlain[5] = char(0x10);
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "three bytes", "FWS" },
        { "wrong signature", "GIF89a" + good.sliced(6) },
        { "truncated zlib stream", good.left(good.size() - 12) },
        { "damaged zlib stream", good.left(10) + QByteArray(good.size() - 10, '\xff') },
        { "compressed length field larger than the data", lyingCompressed },
        { "length field near 4 GiB", hugeLength },
        { "plain length field larger than the file", lyingPlain },
        { "header cut inside the rect", good.left(8) + QByteArray::fromHex("78") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = sandbox.writeFile(QStringLiteral("bad.swf"), c.bytes);
        const TSWFStreamReader reader(file);
        EXPECT_FALSE(reader.isValid());
        EXPECT_TRUE(reader.body().isEmpty());
        // Starting from 7 shows that a failed read sets both values to zero instead of leaving
        // them alone.
        int width = 7;
        int height = 7;
        QString message;
        EXPECT_FALSE(GetSwfSize(file, width, height, &message));
        EXPECT_EQ(QSize(width, height), QSize(0, 0));
        // The file is its own target, so a refused resize must give up before it writes anything.
        EXPECT_FALSE(ResizeSwfStage(file, file, 800, 600, &message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(ReadAll(file), c.bytes);
    }
}

TEST(SwfStreamReader, NamesThatAreNotMoviesGiveTheirMessages)
{
    testsupport::TestSandbox sandbox;
    const QString missing = sandbox.root() + QStringLiteral("missing.swf");
    // The content is a good movie, so only the name can cause the refusal.
    const QString picture = sandbox.writeFile(QStringLiteral("movie.jpg"), swftest::Movie({ 0, 200, 0, 200 }, kTags));
    const QString upper = sandbox.writeFile(QStringLiteral("MOVIE.SWF"), swftest::Movie({ 0, 200, 0, 200 }, kTags));
    // Unlike a damaged movie, a refused name leaves the caller's width and height as they were.
    int width = 3;
    int height = 4;
    QString message;
    EXPECT_FALSE(GetSwfSize(missing, width, height, &message));
    EXPECT_EQ(message, missing + QStringLiteral(" do not exist."));
    EXPECT_FALSE(GetSwfSize(picture, width, height, &message));
    EXPECT_EQ(message, picture + QStringLiteral(" is not a SWF File."));
    EXPECT_EQ(QSize(width, height), QSize(3, 4));
    EXPECT_FALSE(ResizeSwfStage(missing, missing, 10, 10, &message));
    EXPECT_FALSE(QFile::exists(missing));
    // The file ending is accepted in capitals, and the message argument may be left out.
    EXPECT_TRUE(GetSwfSize(upper, width, height));
    EXPECT_EQ(QSize(width, height), QSize(10, 10));
}

TEST(SwfStreamReader, StagesTheRectCannotHoldAreRefused)
{
    testsupport::TestSandbox sandbox;
    const QByteArray original = swftest::Movie({ 0, 200, 0, 200 }, kTags);
    const QString file = sandbox.writeFile(QStringLiteral("movie.swf"), original);
    QString message;
    EXPECT_FALSE(ResizeSwfStage(file, file, 53687092, 10, &message)); // 2^30 twips and more
    EXPECT_FALSE(ResizeSwfStage(file, file, 10, -1, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(ReadAll(file), original);
    // 53687091 * 20 = 1073741820 is still within the largest field value, 2^30 - 1 = 1073741823,
    // and one pixel more is not.
    ASSERT_TRUE(ResizeSwfStage(file, file, 53687091, 10));
    EXPECT_EQ(RectBits(TSWFStreamReader(file).rect()), 31);
}
