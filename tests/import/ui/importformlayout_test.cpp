/*
 * Checks the dialog's layout arithmetic and naming without opening a window. The functions are
 * called with plain numbers and strings, and the tables hold the limits where a rule changes, such
 * as the 1.2 aspect ratio or the 48 pixel tab.
 */
#include "import/ui/importformlayout.h"

#include <gtest/gtest.h>

namespace import::ui {
namespace {

TEST(ImportFormLayout, PreviewSizeFitsTheBox)
{
    // The box is 300 x 250 and fractions are cut off: 601 x 500 is just wider than 1.2, so its
    // height is 300 * 500 / 601 = 249.6, shown as 249.
    const struct {
        int w, h;
        QSize shown;
    } rows[] = {
        { 1000, 500, { 300, 150 } }, // wide: 300 across
        { 500, 1000, { 125, 250 } }, // tall: 250 high
        { 600, 500, { 300, 250 } }, // exactly 1.2 counts as tall
        { 601, 500, { 300, 249 } },
        { 612, 792, { 193, 250 } },
        { 0, 500, {} }, // no division by zero
        { 500, 0, {} },
    };
    for (const auto& row : rows)
        EXPECT_EQ(PreviewShownSize(row.w, row.h), row.shown) << row.w << " x " << row.h;
}

TEST(ImportFormLayout, DimensionLinesFrameThePage)
{
    const PreviewPlacement p = PlacePreview(QSize(380, 300), QSize(300, 150), 16);
    // Across, 380 - 16 - 300 - 6 leaves 58, so the left edge is at 29; down, 101 is left over and
    // halves to 50.
    EXPECT_EQ(p.heightLine.left(), (380 - 16 - 300 - 6) / 2);
    EXPECT_EQ(p.widthLine.top(), (300 - 16 - 150 - 33) / 2);
    // QRect::right() is the last column inside, hence the 1 before the gap of 6.
    EXPECT_EQ(p.widthLine.left(), p.heightLine.right() + 1 + 6);
    EXPECT_EQ(p.heightLine.top(), p.widthLine.bottom() + 1 + 6);
    EXPECT_EQ(p.page, QRect(p.widthLine.left(), p.heightLine.top(), 300, 150));
    EXPECT_EQ(p.widthLine.width(), 300);
    EXPECT_EQ(p.heightLine.height(), 150);
}

TEST(ImportFormLayout, LanguageTabsShareTheRoomUpTo48)
{
    // Fourteen sheets get 651 / 14 = 46 each; a group of 60 has 60 - 24 - 49 = -13 to share, which
    // becomes 0.
    const struct {
        int group, multi, sheets, width;
    } rows[] = {
        { 724, 24, 1, 48 }, { 724, 24, 13, 48 }, // (724 - 24 - 49) / 13 = 50, capped
        { 724, 24, 14, 46 }, { 724, 24, 31, 21 }, { 724, 24, 0, 48 }, { 60, 24, 2, 0 }, // never negative
    };
    for (const auto& row : rows)
        EXPECT_EQ(LanguageTabWidth(row.group, row.multi, row.sheets), row.width) << row.sheets << " sheets";
}

TEST(ImportFormLayout, FileCountShowsRowsOverTheFirstSheet)
{
    // With the flag true the row count also stands as the total, so the 9 does not appear.
    EXPECT_EQ(FileCountCaption(QStringLiteral("Files: "), 4, 9, true), QStringLiteral("Files: 4/4"));
    EXPECT_EQ(FileCountCaption(QStringLiteral("Files: "), 2, 4, false), QStringLiteral("Files: 2/4"));
    EXPECT_EQ(FileCountCaption(QStringLiteral("Files: "), 0, 0, true), QStringLiteral("Files: 0/0"));
}

TEST(ImportFormLayout, PreviewNamesFollowTheWholePath)
{
    const QString a = PreviewSwfName(QStringLiteral("/w/pages/"), QStringLiteral("/home/a/report.pdf"), 3);
    const QString b = PreviewSwfName(QStringLiteral("/w/pages/"), QStringLiteral("/home/b/report.pdf"), 3);
    EXPECT_NE(a, b) << "a document of the same name elsewhere never shows this one's pages";
    EXPECT_TRUE(a.startsWith(QStringLiteral("/w/pages/report_")));
    EXPECT_TRUE(a.endsWith(QStringLiteral("_3.swf")));
    // The same path and page give the same name again, so it can be worked out anew instead of
    // being stored.
    EXPECT_EQ(a, PreviewSwfName(QStringLiteral("/w/pages/"), QStringLiteral("/home/a/report.pdf"), 3));
}

} // namespace
} // namespace import::ui
