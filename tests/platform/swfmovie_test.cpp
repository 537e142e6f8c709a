/*
 * Checks that movies are written, inspected and drawn correctly by comparing rendered pixels with
 * pictures made by Qt. A test usually joins tags into a movie, saves it in a sandbox and passes it
 * to RenderSwf or InspectSwf; some call the bitmap decoder or the frame reader directly. Within a
 * movie, a bitmap is defined first, a shape uses it as a fill by id, and a PlaceObject tag puts
 * the shape on the stage. Later tests cover the role and label tags, which must survive a resize,
 * and movies whose tags are cut short or claim impossible sizes.
 */
#include "platform/swf/swfbitmap.h"
#include "platform/swf/swfframe.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfrole.h"
#include "platform/swf/swfstreamreader.h"
#include "platform/swf/swftags.h"

#include "support/testsandbox.h"
#include "swffixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace platform::swf;
using swftest::Compare;

namespace {

// Gives false for a partial write too, so a test never goes on with fewer appended bytes than it
// asked for.
bool Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// QImage's == also compares the pixel format, so these pictures equal a rendered one only because
// both are RGB32.
QImage Fill(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Splits a baseline JPEG into its tables (quantisation and Huffman) and the rest, both as whole streams,
// as the DefineBits and JPEGTables tags hold them.
std::pair<QByteArray, QByteArray> SplitJpeg(const QByteArray& jpeg)
{
    // Both streams need their own start marker, ffd8. The walk begins at 2, behind the start
    // marker of the input, and relies on the input being a complete JPEG with a scan in it.
    QByteArray tables = QByteArray::fromHex("ffd8");
    QByteArray picture = QByteArray::fromHex("ffd8");
    qsizetype at = 2;
    while (uchar(jpeg[at + 1]) != 0xda) {
        // The length is big-endian and counts its own two bytes but not the two marker bytes, so a
        // segment with length 67 takes 69 bytes.
        const qsizetype length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        const uchar marker = uchar(jpeg[at + 1]);
        ((marker == 0xdb || marker == 0xc4) ? tables : picture) += jpeg.sliced(at, length + 2);
        at += length + 2;
    }
    // From the start of scan on, the data has no segment lengths to follow, so the rest is taken
    // whole, with the end marker it already has. The tables need one added.
    return { tables + QByteArray::fromHex("ffd9"), picture + jpeg.sliced(at) };
}

QByteArray WithId(quint16 id, const QByteArray& data)
{
    // The id goes low byte first, so 7 becomes 07 00.
    return QByteArray(1, char(id & 0xff)) + QByteArray(1, char(id >> 8)) + data;
}

// A 4 x 2 lossless bitmap (format 5): red, green, blue, white over black, grey, cyan, magenta.
const QRgb kLosslessPixels[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0),
    qRgb(128, 128, 128), qRgb(0, 255, 255), qRgb(255, 0, 255) };

QByteArray LosslessTag(quint16 id)
{
    // Each pixel takes four bytes, the first of which carries no colour in this tag, then red,
    // green and blue. Rows are a multiple of four bytes already and need no padding.
    QByteArray pixels;
    for (QRgb p : kLosslessPixels)
        pixels.append(char(0xff)).append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
    const QByteArray data = WithId(id, QByteArray::fromHex("0504000200")); // format 5, 4 x 2
    // qCompress puts a 4-byte length in front of the zlib stream; the tag holds the bare stream,
    // so those bytes are cut off.
    return swftest::Tag(TagDefineBitsLossless, data + qCompress(pixels).sliced(4));
}

} // namespace

TEST(SwfMovie, BitmapPageRendersBackToItsPicture)
{
    testsupport::TestSandbox sandbox;
    const QImage source = swftest::TestPicture(160, 120);
    const QByteArray jpeg = swftest::Jpeg(source);
    // The expected picture is the decoded JPEG, not the source, so that compression losses do not
    // count as drawing errors.
    const QImage decoded = QImage::fromData(jpeg);
    const QString page = sandbox.root() + QStringLiteral("page.swf");
    ASSERT_TRUE(WriteBitmapPageSwf(page, QSize(160, 120), jpeg));

    const SwfInfo info = InspectSwf(page);
    EXPECT_TRUE(info.valid);
    EXPECT_TRUE(info.drawable);
    EXPECT_EQ(info.stage, QSize(160, 120));
    EXPECT_EQ(info.background, QColor(Qt::white));
    EXPECT_TRUE(info.role.isEmpty());

    const auto same = Compare(RenderSwf(page, QSize(160, 120)), decoded);
    EXPECT_LE(same.mean, 1.0);
    EXPECT_LE(same.largest, 8);
    // Two different smoothing methods meet here, so the mean may be further off than at the
    // original size, and single pixels are not checked.
    const auto doubled = Compare(
        RenderSwf(page, QSize(320, 240)), decoded.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_LE(doubled.mean, 4.0);

    // A picture smaller than the stage is scaled to cover it.
    const QString scaled = sandbox.root() + QStringLiteral("scaled.swf");
    ASSERT_TRUE(WriteBitmapPageSwf(scaled, QSize(320, 240), jpeg));
    const auto covered = Compare(
        RenderSwf(scaled, QSize()), decoded.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_LE(covered.mean, 4.0);
    // Exactly the two pages may be in the folder: a writer that leaves a temporary file behind
    // fails here.
    EXPECT_EQ(QDir(sandbox.root()).entryList(QDir::Files).size(), 2);
}

TEST(SwfMovie, BitmapPageWriterRefusesWhatItCannotWrite)
{
    testsupport::TestSandbox sandbox;
    const QByteArray jpeg = swftest::Jpeg(swftest::TestPicture(16, 16));
    const QString target = sandbox.root() + QStringLiteral("page.swf");
    EXPECT_FALSE(WriteBitmapPageSwf(target, QSize(16, 16), "not a picture"));
    EXPECT_FALSE(WriteBitmapPageSwf(target, QSize(0, 16), jpeg));
    // 60000000 px would be 1200000000 twips, more than the rect's limit of 2^30 - 1.
    EXPECT_FALSE(WriteBitmapPageSwf(target, QSize(60000000, 16), jpeg));
    EXPECT_FALSE(WriteBitmapPageSwf(sandbox.root() + QStringLiteral("no/such/folder/page.swf"), QSize(16, 16), jpeg));
    EXPECT_TRUE(QDir(sandbox.root()).entryList(QDir::Files).isEmpty());

    // A stage wider than one edge record holds still makes a whole rectangle.
    ASSERT_TRUE(WriteBitmapPageSwf(target, QSize(4000, 20), jpeg));
    // The stage is 80000 twips wide, but an edge record has at most 17 signed bits and reaches
    // 65535. If the rest were lost, the last column would show the white background.
    const QImage wide = RenderSwf(target, QSize(400, 2));
    EXPECT_NE(wide.pixel(399, 1), qRgb(255, 255, 255));
}

TEST(SwfMovie, JpegTagsOfEveryKindDecode)
{
    testsupport::TestSandbox sandbox;
    const QByteArray jpeg = swftest::Jpeg(swftest::TestPicture(64, 48));
    const QImage decoded = QImage::fromData(jpeg);
    const auto [tables, picture] = SplitJpeg(jpeg);
    // An end marker followed by a start marker, which some movies carry in front of the real JPEG
    // data. A decoder that stops at the first end marker would find no picture.
    const QByteArray stray = QByteArray::fromHex("ffd9ffd8");
    // The alpha plane has one byte for each pixel, without row padding.
    const QByteArray opaqueAlpha(64 * 48, char(0xff));
    QByteArray jpeg3;
    TBitsEngine(&jpeg3).writeDWord(quint32(jpeg.size())); // where the alpha data starts
    jpeg3 += jpeg + qCompress(opaqueAlpha).sliced(4);
    struct Case {
        const char* what;
        QByteArray tags;
    } cases[] = {
        { "DefineBitsJPEG2", swftest::Tag(TagDefineBitsJPEG2, WithId(1, jpeg)) },
        { "DefineBitsJPEG2 behind a stray end and start", swftest::Tag(TagDefineBitsJPEG2, WithId(1, stray + jpeg)) },
        { "DefineBitsJPEG2 with tables and picture as two streams",
            swftest::Tag(TagDefineBitsJPEG2, WithId(1, tables + picture)) },
        { "DefineBits with JPEGTables",
            swftest::Tag(TagJPEGTables, tables) + swftest::Tag(TagDefineBits, WithId(1, picture)) },
        { "DefineBits with stray markers in both",
            swftest::Tag(TagJPEGTables, stray + tables) + swftest::Tag(TagDefineBits, WithId(1, stray + picture)) },
        { "DefineBitsJPEG3 with opaque alpha", swftest::Tag(TagDefineBitsJPEG3, WithId(1, jpeg3)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shape is 1280 x 960 twips, which is 64 x 48 px. In a bitmap fill one bitmap pixel
        // measures one unit of the shape, a twip, so the matrix has to enlarge it by 20 to cover a
        // stage pixel.
        const QByteArray tags = c.tags
            + swftest::RectShape(
                TagDefineShape, 2, 1280, 960, swftest::BitmapFill(0x41, 1, QTransform::fromScale(20, 20)))
            + swftest::PlaceObject2(1, 2, QTransform()) + swftest::Tag(TagShowFrame, {});
        const QString file = sandbox.writeFile(QStringLiteral("jpeg.swf"), swftest::Movie({ 0, 1280, 0, 960 }, tags));
        const auto difference = Compare(RenderSwf(file, QSize(64, 48)), decoded);
        EXPECT_LE(difference.mean, 1.0);
    }

    // JPEG3 alpha: the left half is transparent and shows the (black) background.
    QByteArray halfAlpha;
    // Each row is 32 transparent pixels and then 32 opaque ones.
    for (int y = 0; y < 48; ++y)
        halfAlpha += QByteArray(32, '\0') + QByteArray(32, char(0xff));
    QByteArray halfJpeg3;
    TBitsEngine(&halfJpeg3).writeDWord(quint32(jpeg.size()));
    halfJpeg3 += jpeg + qCompress(halfAlpha).sliced(4);
    // There is no ShowFrame here, so the End tag added by Movie has to complete the first frame.
    const QByteArray tags = swftest::BackgroundTag(Qt::black) + swftest::Tag(TagDefineBitsJPEG3, WithId(1, halfJpeg3))
        + swftest::RectShape(TagDefineShape3, 2, 1280, 960, swftest::BitmapFill(0x41, 1, QTransform::fromScale(20, 20)))
        + swftest::PlaceObject2(1, 2, QTransform());
    const QImage image = RenderSwf(
        sandbox.writeFile(QStringLiteral("alpha.swf"), swftest::Movie({ 0, 1280, 0, 960 }, tags)), QSize(64, 48));
    const QRect right(32, 0, 32, 48);
    // The transparent half must match exactly, as no JPEG colour may show through; the opaque half
    // gets the usual tolerance.
    EXPECT_EQ(image.copy(0, 0, 32, 48), Fill(QSize(32, 48), Qt::black));
    EXPECT_LE(Compare(image.copy(right), decoded.copy(right)).mean, 1.0);
}

TEST(SwfBitmaps, LosslessFormatsDecode)
{
    // The header is the format, width and height, low bytes first; format 3 adds the number of
    // colours less one. So 03 0300 0200 01 is a 3 x 2 picture with two colours, and its rows 00 01
    // 00 ff end in a padding byte that would be an invalid index if it were read as a pixel.
    const auto lossless = [](const char* header, const QByteArray& pixels) {
        return WithId(1, QByteArray::fromHex(header)) + qCompress(pixels).sliced(4);
    };
    struct Case {
        const char* what;
        int code;
        QByteArray data;
        std::vector<QRgb> expected; // row by row
    } cases[] = {
        { "colour-mapped, rows padded to 4 bytes", TagDefineBitsLossless,
            lossless("03030002"
                     "0001",
                QByteArray::fromHex("ff0000"
                                    "00ff00"
                                    "000100ff"
                                    "010001ff")),
            { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 0) } },
        { "15-bit", TagDefineBitsLossless, lossless("0402000100", QByteArray::fromHex("7c00001f")),
            { qRgb(255, 0, 0), qRgb(0, 0, 255) } },
        { "colour-mapped with alpha", TagDefineBitsLossless2,
            lossless("03020001"
                     "0001",
                QByteArray::fromHex("ff0000ff"
                                    "0000ff00"
                                    "0001"
                                    "0000")),
            { qRgba(255, 0, 0, 255), qRgba(0, 0, 0, 0) } },
        { "premultiplied ARGB", TagDefineBitsLossless2, lossless("0501000100", QByteArray::fromHex("80800000")),
            { qRgba(255, 0, 0, 128) } },
        { "15-bit is not a format with alpha", TagDefineBitsLossless2,
            lossless("0402000100", QByteArray::fromHex("7c00001f")), {} },
        { "pixels missing", TagDefineBitsLossless, lossless("0502000100", QByteArray::fromHex("ff")), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tags store colours multiplied by alpha, and this format undoes that: 80 80 00 00 has
        // alpha 128 and red 128, which becomes full red at alpha 128. A blue table entry with
        // alpha 0 comes out as all zeros.
        const QImage image = DecodeBitmapTag(c.code, c.data, {}).convertToFormat(QImage::Format_ARGB32);
        // An empty list means that decoding must fail with a null picture. Stopping on a mismatch
        // also keeps the loop below from dividing by a width of zero.
        ASSERT_EQ(image.isNull(), c.expected.empty());
        // The index runs along the rows: in a picture 3 wide, 4 is column 1 of row 1.
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(image.pixel(int(i) % image.width(), int(i) / image.width()), c.expected[i]) << i;
    }
}

TEST(SwfMovie, LosslessBitmapPlacedByAMatrix)
{
    testsupport::TestSandbox sandbox;
    const QColor background(0, 0, 100);
    struct Case {
        const char* what;
        int shapeCode;
        int fillType;
        QTransform placement;
        QPoint origin; // where pixel (0, 0) of the bitmap lands, at 2 pixels per bitmap pixel
        bool mirrored;
    } cases[] = {
        { "scaled and moved, clipped, not smoothed", TagDefineShape, 0x43, QTransform(2, 0, 0, 2, 200, 100), { 10, 5 },
            false },
        { "DefineShape3, mirrored", TagDefineShape3, 0x43, QTransform(-2, 0, 0, 2, 400, 40), { 20, 2 }, true },
        { "DefineShape4, repeating fill", TagDefineShape4, 0x42, QTransform(2, 0, 0, 2, 0, 0), { 0, 0 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill makes the bitmap 4 x 2 px and the placement doubles it to 8 x 4. Placement
        // offsets are in twips, so 200, 100 puts the corner at pixel 10, 5.
        const QByteArray tags = swftest::BackgroundTag(background) + LosslessTag(7)
            + swftest::RectShape(
                c.shapeCode, 3, 80, 40, swftest::BitmapFill(c.fillType, 7, QTransform::fromScale(20, 20)))
            + swftest::PlaceObject2(1, 3, c.placement) + swftest::Tag(TagShowFrame, {});
        const QString file
            = sandbox.writeFile(QStringLiteral("lossless.swf"), swftest::Movie({ 0, 800, 0, 600 }, tags));
        SwfInfo info;
        const QImage image = RenderSwf(file, QSize(40, 30), &info);
        EXPECT_TRUE(info.drawable);
        ASSERT_EQ(image.size(), QSize(40, 30));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Mirrored, the bitmap runs left from its origin: with the origin at 20, bitmap
                // pixel 0 fills columns 18 and 19 and is sampled at 19, pixel 3 at 13. Unmirrored
                // from 10, pixel 3 is sampled at 16.
                const int column = c.mirrored ? c.origin.x() - 2 * x - 1 : c.origin.x() + 2 * x;
                SCOPED_TRACE(testing::Message() << "bitmap pixel " << x << "," << y);
                EXPECT_EQ(image.pixel(column, c.origin.y() + 2 * y), kLosslessPixels[y * 4 + x]);
            }
        }
        EXPECT_EQ(image.pixel(39, 29), background.rgb());
        // Just outside the 8 px wide shape, on its far side or right of a mirrored origin, no fill
        // may leak, not even a repeating one.
        EXPECT_EQ(image.pixel(c.mirrored ? c.origin.x() + 1 : c.origin.x() + 9, c.origin.y() + 1), background.rgb());
    }
}

// Each picture of a movie may be large, but together they decode to no more than one cap: the pictures that
// fit are drawn, in the order the frame draws them, and the rest are left out.
TEST(SwfMovie, ThePicturesOfAFrameDecodeWithinOneCap)
{
    // A picture of 11000 x 11000 is 121 million pixels, too many even alone. At 3000 x 3000 each
    // has 9 million, so four make 36 million and fit, and the fifth would make 45 million and does
    // not.
    const struct {
        const char* what;
        int side;
        int drawn;
    } cases[] = {
        { "eight of 11,000 px, each over the cap", 11000, 0 },
        { "eight of 3,000 px, four within it", 3000, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSWFStreamReader movie;
        ASSERT_TRUE(movie.readFrom(swftest::LargePicturesMovie(8, c.side, false)));
        const SwfFrame frame = ReadFirstFrame(movie);
        RenderReport report;
        const QImage image = RenderFrame(frame, QSize(160, 120), &report);
        // The report must account for all eight pictures, and those left out add nothing to the
        // decoded total.
        EXPECT_EQ(report.picturesLeftOut, 8 - c.drawn);
        EXPECT_EQ(report.decodedPixels, qint64(c.drawn) * c.side * c.side);
        EXPECT_LE(report.decodedPixels, MaxDecodedPixels);
        // Picture i covers 20 px from x = 10 i, the next one on top from 10 i + 10.
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            // The 12 matters: picture i - 1 ends at 10 i + 10, so this point is beyond it. With i
            // = 4 the sample is at 52, where picture 3 has ended at 50 and the white background
            // shows; at 42 it would still be black.
            EXPECT_EQ(image.pixel(10 * i + 12, 10), QColor(i < c.drawn ? Qt::black : Qt::white).rgb());
        }
    }
}

// Two areas as authoring tools write them: the edge between them belongs to both (fill style 0 on one
// side, 1 on the other), the records come in drawing order, and one side is a curve.
QByteArray TwoAreaShape()
{
    // The writer and the direct appends share this buffer, so bytes may be appended directly only
    // where the writer has no unfinished byte, as after writeByte.
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeWord(1);
    bits.writeRect({ 0, 500, 0, 200 });
    bits.writeByte(2);
    data += swftest::SolidFill(Qt::red, false) + swftest::SolidFill(Qt::blue, false);
    bits.writeByte(0);
    // Fill indices take 2 bits, enough for none, 1 and 2. There are no line styles, so their
    // indices take no bits.
    bits.writeBits(2, 4);
    bits.writeBits(0, 4);
    // Writes a style change record. Only the parts named by flags are written, in this order: 1
    // for the move, 2 for fill style 0 and 4 for fill style 1. A style that is not written keeps
    // its earlier value, whatever is passed for it.
    const auto styles = [&bits](int flags, QPoint moveTo, int fill0, int fill1) {
        bits.writeBits(0, 1);
        bits.writeBits(quint32(flags), 5);
        if (flags & 0x01) {
            bits.writeBits(11, 5);
            bits.writeSignedBits(moveTo.x(), 11);
            bits.writeSignedBits(moveTo.y(), 11);
        }
        if (flags & 0x02)
            bits.writeBits(quint32(fill0), 2);
        if (flags & 0x04)
            bits.writeBits(quint32(fill1), 2);
    };
    // Writes a straight edge in its general form, with both deltas. The size field holds the bit
    // count less 2, and 10 signed bits reach from -512 to 511, enough for the 200 twips used here.
    const auto line = [&bits](int dx, int dy) {
        bits.writeBits(0x3, 2);
        bits.writeBits(10 - 2, 4);
        bits.writeBits(1, 1);
        bits.writeSignedBits(dx, 10);
        bits.writeSignedBits(dy, 10);
    };
    styles(0x07, { 0, 0 }, 0, 1);
    line(200, 0);
    // Only fill style 0 changes, so style 1 stays red in spite of the 0 passed. Going down, the
    // right-hand side is the red area and the left-hand side the blue one.
    styles(0x02, {}, 2, 0);
    line(0, 200); // shared: red on one side, blue on the other
    // Blue ends with the shared edge, and the last two lines close the red square alone.
    styles(0x02, {}, 0, 0);
    line(-200, 0);
    line(0, -200);
    // The blue outline runs from 200, 0 around to 200, 200 and is never closed by itself. The
    // reader has to use the shared edge in reverse to complete it.
    styles(0x07, { 200, 0 }, 0, 2);
    line(200, 0);
    bits.writeBits(0x2, 2); // a curve bulging to the right, out to x = 450
    bits.writeBits(10 - 2, 4);
    // The deltas lead from 400, 0 to the control point at 500, 100 and from there to the end at
    // 400, 200.
    for (int v : { 100, 100, -100, 100 })
        bits.writeSignedBits(v, 10);
    line(-200, 0);
    // Six zero bits end the shape, and the flush pads and writes out the last unfinished byte.
    bits.writeBits(0, 6);
    bits.flush();
    return swftest::Tag(TagDefineShape, data);
}

TEST(SwfMovie, SharedEdgesAndCurvesCloseTheirAreas)
{
    testsupport::TestSandbox sandbox;
    const QByteArray tags
        = swftest::BackgroundTag(Qt::white) + TwoAreaShape() + swftest::PlaceObject2(1, 1, QTransform());
    const QString file = sandbox.writeFile(QStringLiteral("areas.swf"), swftest::Movie({ 0, 500, 0, 200 }, tags));
    // An empty size asks for the stage's own size, here 500 x 200 twips or 25 x 10 px. The shared
    // edge at 200 twips then falls between columns 9 and 10.
    const QImage image = RenderSwf(file, QSize());
    ASSERT_EQ(image.size(), QSize(25, 10));
    EXPECT_EQ(image.pixel(9, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(21, 5), qRgb(0, 0, 255)); // inside the curve
    EXPECT_EQ(image.pixel(21, 0), qRgb(255, 255, 255)); // outside it
    EXPECT_EQ(image.pixel(24, 5), qRgb(255, 255, 255));
}

TEST(SwfMovie, VectorOnlyMovieGivesThePlaceholderAtStageSize)
{
    testsupport::TestSandbox sandbox;
    const QColor background(30, 60, 90);
    // The gradient shape is placed but cannot be drawn, so the movie counts as not drawable and
    // the whole result is background, whatever size is asked for.
    const QByteArray tags = swftest::BackgroundTag(background)
        + swftest::RectShape(TagDefineShape2, 1, 2000, 2000, swftest::GradientFill())
        + swftest::PlaceObject2(1, 1, QTransform()) + swftest::Tag(12, QByteArray::fromHex("0700")) // DoAction
        + swftest::Tag(TagShowFrame, {});
    const QString file
        = sandbox.writeFile(QStringLiteral("vector.swf"), swftest::Movie({ 0, 3000, 0, 1500 }, tags, true));
    SwfInfo info;
    const QImage image = RenderSwf(file, QSize(), &info);
    EXPECT_TRUE(info.valid);
    EXPECT_FALSE(info.drawable);
    EXPECT_EQ(info.background, background);
    EXPECT_EQ(image, Fill(QSize(150, 75), background));
    EXPECT_EQ(RenderSwf(file, QSize(30, 40)), Fill(QSize(30, 40), background));

    // The info still holds the values of the good movie, so this also shows that a failed read
    // overwrites them.
    EXPECT_TRUE(RenderSwf(sandbox.writeFile(QStringLiteral("bad.swf"), "FWS"), QSize(10, 10), &info).isNull());
    EXPECT_FALSE(info.valid);
}

TEST(SwfMovie, ShowAllLetterboxesInTheBackgroundColour)
{
    testsupport::TestSandbox sandbox;
    const QColor background(0, 0, 255);
    const QColor content(255, 0, 0);
    // A 100 x 50 stage filled by a solid shape placed with PlaceObject3.
    QByteArray place3 = QByteArray::fromHex("0600"
                                            "0100"
                                            "0100");
    // The first flag byte, 06, announces a character id and a matrix; the depth and the id, both
    // 1, follow the second flag byte. A zero matrix byte says no scale, no rotation and an offset
    // of zero bits.
    place3 += char(0); // identity matrix
    const QByteArray tags = swftest::BackgroundTag(background)
        + swftest::RectShape(TagDefineShape3, 1, 2000, 1000, swftest::SolidFill(content, true))
        + swftest::Tag(70, place3) + swftest::Tag(TagShowFrame, {});
    const QString file = sandbox.writeFile(QStringLiteral("solid.swf"), swftest::Movie({ 0, 2000, 0, 1000 }, tags));
    struct Case {
        const char* what;
        QSize size;
        // The stage keeps its 2 to 1 aspect and is centred. In 100 x 100 it is 100 x 50 with (100
        // - 50) / 2 = 25 rows above it; in 300 x 50 it has 100 columns on each side.
        QRect shown;
    } cases[] = {
        { "same aspect", { 200, 100 }, { 0, 0, 200, 100 } },
        { "taller: bands above and below", { 100, 100 }, { 0, 25, 100, 50 } },
        { "wider: bands left and right", { 300, 50 }, { 100, 0, 100, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = RenderSwf(file, c.size);
        ASSERT_EQ(image.size(), c.size);
        QImage expected = Fill(c.size, background);
        // The painter is a temporary, so it has finished before the pictures are compared. The
        // stage's edges fall on whole pixels at these sizes, which allows an exact comparison.
        QPainter(&expected).fillRect(c.shown, content);
        EXPECT_EQ(image, expected);
    }
}

TEST(SwfMovie, RoleMarkerSurvivesStageRewriteAndAppendedBytes)
{
    testsupport::TestSandbox sandbox;
    const QString movie = sandbox.root() + QStringLiteral("PageEditor.swf");
    ASSERT_TRUE(WriteRoleMovie(movie, QSize(800, 600), QStringLiteral("pageeditor"), QColor(10, 20, 30)));
    SwfInfo info = InspectSwf(movie);
    EXPECT_TRUE(info.valid);
    EXPECT_FALSE(info.drawable);
    EXPECT_EQ(info.role, QStringLiteral("pageeditor"));
    EXPECT_EQ(info.stage, QSize(800, 600));
    EXPECT_EQ(info.background, QColor(10, 20, 30));

    const QString resized = sandbox.root() + QStringLiteral("book.swf");
    ASSERT_TRUE(ResizeSwfStage(movie, resized, 1100, 700));
    // The appended bytes begin like a ZIP archive. They lie behind the length the header states,
    // so the search for the marker must not be misled by them.
    ASSERT_TRUE(Append(resized, QByteArray("PK\x03\x04", 4) + QByteArray(300, '\x3f')));
    info = InspectSwf(resized);
    EXPECT_EQ(info.role, QStringLiteral("pageeditor"));
    EXPECT_EQ(info.stage, QSize(1100, 700));

    TSWFStreamReader compressed(movie);
    // The compressed path is tested separately: the marker has to come through packing, unpacking
    // for the resize and packing again, and then bytes that follow the zlib stream.
    compressed.setCompressed(true);
    const QString packed = sandbox.root() + QStringLiteral("packed.swf");
    ASSERT_TRUE(compressed.save(packed));
    ASSERT_TRUE(ResizeSwfStage(packed, packed, 320, 200));
    ASSERT_TRUE(Append(packed, QByteArray(100, '\x7f')));
    EXPECT_EQ(InspectSwf(packed).role, QStringLiteral("pageeditor"));
}

TEST(SwfMovie, OnlyOurSignedMarkerNamesARole)
{
    testsupport::TestSandbox sandbox;
    struct Case {
        const char* what;
        QByteArray data;
        QString role;
    } cases[] = {
        { "our marker", RoleTagData(QStringLiteral("preloader")), QStringLiteral("preloader") },
        { "another writer's tag of the same code", "preloader", QString() },
        { "signature without a role", RoleTagData(QStringLiteral("x")).chopped(1), QString() },
        { "control characters", RoleTagData(QStringLiteral("x")).chopped(1) + "a\nb", QString() },
    };
    // Cutting one byte from the marker for the role x leaves the signature alone. That must not
    // count as a role, and neither must a signature followed by a name with a line break.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray tags = swftest::Tag(kRoleTagCode, c.data) + swftest::Tag(TagShowFrame, {});
        const QString file = sandbox.writeFile(QStringLiteral("marked.swf"), swftest::Movie({ 0, 200, 0, 200 }, tags));
        EXPECT_EQ(InspectSwf(file).role, c.role);
    }
    // An empty role has no marker data, so the movie writer refuses it and must not leave a file.
    EXPECT_TRUE(RoleTagData(QString()).isEmpty());
    EXPECT_FALSE(WriteRoleMovie(sandbox.root() + QStringLiteral("none.swf"), QSize(10, 10), QString()));
    EXPECT_FALSE(QFile::exists(sandbox.root() + QStringLiteral("none.swf")));
}

// A preloader names its look in frame 1's label; the look travels into addresses and pages as it is.
TEST(SwfMovie, FrameLabelIsReadWhenItIsAPlainName)
{
    testsupport::TestSandbox sandbox;
    const QString movie = sandbox.root() + QStringLiteral("classic.swf");
    ASSERT_TRUE(WriteRoleMovie(movie, QSize(800, 600), QStringLiteral("bookviewer"), Qt::white, "classic"));
    const QString resized = sandbox.root() + QStringLiteral("book.swf");
    ASSERT_TRUE(ResizeSwfStage(movie, resized, 1100, 700));
    EXPECT_EQ(InspectSwf(resized).label, QStringLiteral("classic"));
    EXPECT_EQ(InspectSwf(resized).role, QStringLiteral("bookviewer"));
    // The writer refuses a label with a space, so it does not produce a name that the reader would
    // drop.
    EXPECT_FALSE(
        WriteRoleMovie(sandbox.root() + QStringLiteral("x.swf"), QSize(10, 10), "bookviewer", Qt::white, "a b"));

    struct Case {
        const char* what;
        // The lengths are given by hand because a label ends in a zero byte, and building the
        // array from a plain string would stop there. They count that byte: mid-night_2 has 11
        // characters, so 12.
        QByteArray data;
        QString label;
    } cases[] = {
        { "a name", QByteArray("mid-night_2\0", 12), QStringLiteral("mid-night_2") },
        { "a named anchor's flag after the name", QByteArray("midnight\0\1", 10), QStringLiteral("midnight") },
        { "markup", QByteArray("<b>\0", 4), QString() },
        { "a query", QByteArray("a&book=x\0", 9), QString() },
        { "empty", QByteArray("\0", 1), QString() },
        { "too long", QByteArray(41, 'a') + '\0', QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray tags = swftest::Tag(TagFrameLabel, c.data) + swftest::Tag(TagShowFrame, {});
        const QString file = sandbox.writeFile(QStringLiteral("label.swf"), swftest::Movie({ 0, 200, 0, 200 }, tags));
        // A label that breaks the rules is read as empty as a whole; it is not shortened or
        // stripped to the part that would pass.
        EXPECT_EQ(InspectSwf(file).label, c.label);
    }
}

TEST(SwfMovie, CutOrLyingTagsNeverCrashTheReader)
{
    testsupport::TestSandbox sandbox;
    // The header claims 65535 x 65535 pixels of four bytes, about 17 GB, while the stream holds 64
    // bytes. The size has to be judged before memory is reserved for it.
    QByteArray hugeBitmap = WithId(9, QByteArray::fromHex("05ffffffff")) + qCompress(QByteArray(64, '\0')).sliced(4);
    const QByteArray tags = LosslessTag(7) + swftest::Tag(TagDefineBitsLossless2, hugeBitmap)
        + swftest::RectShape(TagDefineShape, 3, 80, 40, swftest::BitmapFill(0x41, 7, QTransform::fromScale(20, 20)))
        + swftest::RectShape(TagDefineShape, 4, 80, 40, swftest::BitmapFill(0x41, 9, QTransform::fromScale(20, 20)))
        + swftest::PlaceObject2(1, 3, QTransform()) + swftest::PlaceObject2(2, 4, QTransform(1, 0, 0, 1, 100, 0))
        + swftest::Tag(TagShowFrame, {});
    const QByteArray whole = swftest::Movie({ 0, 200, 0, 200 }, tags);
    const QImage full = RenderSwf(sandbox.writeFile(QStringLiteral("whole.swf"), whole), QSize(10, 10));
    EXPECT_EQ(full.pixel(0, 0), kLosslessPixels[0]);
    // The second shape is moved by 100 twips, so it covers columns 5 to 8 and this pixel lies
    // inside it. Its bad bitmap must not stop the first shape from being drawn.
    EXPECT_EQ(full.pixel(6, 0), qRgb(255, 255, 255)); // the bitmap too large to inflate is left out
    // The header takes 8 bytes, the rect 6, and the frame rate and count 4, 18 in all. Starting at
    // 21 leaves it whole, so each cut falls among the tags.
    for (qsizetype cut = 21; cut < whole.size(); cut += 3) {
        QByteArray movie = whole.left(cut);
        // The length field is lowered as well. Otherwise the movie would be refused for claiming
        // more bytes than the file has, and the cut tags would never be reached.
        movie.replace(4, 4, QByteArray(1, char(cut)) + QByteArray(3, '\0'));
        const QString file = sandbox.writeFile(QStringLiteral("cut.swf"), movie);
        SwfInfo info;
        // A cut tag list still gives a picture of the size asked for, and the movie stays valid
        // because its header is intact.
        EXPECT_EQ(RenderSwf(file, QSize(10, 10), &info).size(), QSize(10, 10)) << cut;
        EXPECT_TRUE(info.valid);
    }
}
