/*
 * Checks that sizes and table lengths taken from a movie are kept within bounds. Render sizes are
 * tested first on the bounding function alone and then through a whole movie from the test data;
 * JPEG tables go straight to the bitmap decoder.
 */
#include "platform/swf/swfbitmap.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swftags.h"

#include "swffixtures.h"

#include <gtest/gtest.h>

using namespace platform::swf;

namespace {

TEST(SwfBounds, RenderSizesAreScaledDownToTheBoundsKeepingTheirShape)
{
    // Two bounds apply, on the longer side and on the area. 10000 x 100 shrinks by 0.4 to 4000 x
    // 40; a square of 4000 would still be too large, so 20000 x 20000 ends at 2828 x 2828, or
    // 7,997,584 pixels. A side that would round to nothing is held at 1.
    const struct {
        const char* what;
        QSize requested, expected;
    } cases[] = {
        { "small sizes stay", { 800, 600 }, { 800, 600 } },
        { "the longest side allowed", { 4000, 1000 }, { 4000, 1000 } },
        { "a long strip by its side", { 10000, 100 }, { 4000, 40 } },
        { "a square by its area", { 20000, 20000 }, { 2828, 2828 } },
        { "a thin strip keeps one pixel", { 1, 1000000 }, { 1, 4000 } },
        { "empty stays empty", { 0, 500 }, { 0, 500 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize bounded = BoundedRenderSize(c.requested);
        EXPECT_EQ(bounded, c.expected);
        EXPECT_LE(qint64(bounded.width()) * bounded.height(), MaxRenderArea);
    }
}

TEST(SwfBounds, AMovieClaimingAHugeStageRendersAtTheBoundedSize)
{
    const QString movie = QStringLiteral(PAGEWING_PLATFORM_TEST_DATA "/fuzz/swffile/stage-20000-px.swf");
    SwfInfo info;
    const QImage picture = RenderSwf(movie, QSize(), &info);
    // The reported stage keeps the size the movie claims; the bound applies to the picture.
    EXPECT_EQ(info.stage, QSize(20000, 20000));
    EXPECT_EQ(picture.size(), QSize(2828, 2828));
    EXPECT_EQ(picture.pixel(10, 10), qRgb(0x10, 0x20, 0x30));
}

// The movie's JPEG tables may hold fewer bytes than their end marker; the picture then decodes or not,
// but nothing is read before the tables.
TEST(SwfBounds, DefineBitsTakesTablesOfAnyLength)
{
    const QByteArray picture = swftest::Jpeg(swftest::TestPicture(16, 8));
    // The tag body starts with the bitmap's id, here 1 with its low byte first, and the JPEG
    // follows.
    const QByteArray tag = QByteArray("\x01\x00", 2) + picture;
    const struct {
        const char* what;
        QByteArray tables;
        bool decodes;
    } cases[] = {
        { "no tables", {}, true },
        { "an end marker alone", QByteArray("\xff\xd9", 2), true },
        { "one byte", QByteArray("\xd9", 1), false },
        { "one marker byte", QByteArray("\xff", 1), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!DecodeBitmapTag(TagDefineBits, tag, c.tables).isNull(), c.decodes);
    }
}

} // namespace
