/*
 * Checks how FilterSettings lays out groups of settings controls for a search text: which controls
 * stay visible, where they go, and which groups are shown and open. The placements run parallel to
 * the groups passed in, and their vectors to each group's controls. Expected positions are written
 * as sums so that the parts can be told apart: a start at 20, a gap of 10 before each row and the
 * offset that centres a control.
 */
#include "preview/settingsfilter.h"

#include <gtest/gtest.h>

using preview::FilterControl;
using preview::FilterGroup;
using preview::FilterSettings;

namespace {

// The default sizes give a centring offset of (30 - 22) / 2 = 4.
FilterControl control(int row, const char* keywords, const char* caption = "", int height = 22, int rowHeight = 30)
{
    FilterControl c;
    c.row = row;
    c.keywords = QString::fromUtf8(keywords);
    c.caption = QString::fromUtf8(caption);
    c.height = height;
    c.rowHeight = rowHeight;
    return c;
}

// Two groups: a label and its edit share row 1, a box alone in row 2, a tall row 3.
std::vector<FilterGroup> groups()
{
    FilterGroup first;
    first.controls = { control(1, "Zoom step", "Zoom step", 16), control(1, "Zoom step"), control(2, "Loaded pages"),
        control(3, "Thickness", "", 40, 50) };
    FilterGroup second;
    second.controls = { control(1, "Zoom Bar", "Zoom Slider"), control(2, "Print", "Drucken") };
    return { first, second };
}

TEST(SettingsFilter, EmptyTextShowsEveryRowAndOpensOnlyTheFirstGroup)
{
    std::vector<FilterGroup> all = groups();
    // Open before the call and closed after it: with an empty text the state passed in does not
    // count.
    all[1].open = true;
    const auto placed = FilterSettings(all, QStringLiteral("  "));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(placed[0].open);
    EXPECT_FALSE(placed[1].open);
    EXPECT_TRUE(placed[1].shown);
    EXPECT_EQ(placed[0].visible, std::vector<bool>(4, true));
    // Rows from 20: each 10 apart plus its height; a control centred in its row.
    EXPECT_EQ(placed[0].top, (std::vector<int> { 20 + 10 + 7, 20 + 10 + 4, 60 + 10 + 4, 100 + 10 + 5 }));
    // The rows take 40, 40 and 60 from 20 on, which ends at 160; 10 more follow below the last
    // one.
    EXPECT_EQ(placed[0].height, 160 + 10);
}

TEST(SettingsFilter, TextKeepsMatchingRowsWithoutGapsOrOverlap)
{
    const struct {
        const char* text;
        std::vector<bool> first;
        std::vector<bool> second;
        bool firstShown;
        bool secondShown;
    } cases[] = {
        { "ZOOM", { true, true, false, false }, { true, false }, true, true },
        { "bar", { false, false, false, false }, { true, false }, false, true },
        // The shown caption, as translated, matches too.
        { "drucken", { false, false, false, false }, { false, true }, false, true },
        { "thick", { false, false, false, true }, { false, false }, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto placed = FilterSettings(groups(), QString::fromLatin1(c.text));
        EXPECT_EQ(placed[0].visible, c.first);
        EXPECT_EQ(placed[1].visible, c.second);
        EXPECT_EQ(placed[0].shown, c.firstShown);
        EXPECT_EQ(placed[1].shown, c.secondShown);
        // With a search text the second group opens whenever it is shown, while the empty text
        // shows it closed.
        EXPECT_EQ(placed[1].open, c.secondShown);
    }
    // A lone row moves up to the first row's place.
    const auto thick = FilterSettings(groups(), QStringLiteral("thick"));
    EXPECT_EQ(thick[0].top[3], 20 + 10 + 5);
    EXPECT_EQ(thick[0].height, 20 + 10 + 50 + 10);
    // The keyword "Print" matches although the caption reads "Drucken", and row 2 moves up from 74
    // to 34.
    const auto print = FilterSettings(groups(), QStringLiteral("print"));
    EXPECT_EQ(print[1].top[1], 20 + 10 + 4);
}

// The "other" control hides while its neighbour in row 1 stays, so the row still needs its 10 + 30
// = 40. Counting only the row's last control would put row 2 on top of row 1.
TEST(SettingsFilter, ARowWhoseLastControlIsHiddenStillTakesItsSpace)
{
    FilterGroup group;
    group.controls = { control(1, "Zoom step"), control(1, "other"), control(2, "zoom in") };
    const auto placed = FilterSettings({ group }, QStringLiteral("zoom"));
    EXPECT_EQ(placed[0].visible, (std::vector<bool> { true, false, true }));
    EXPECT_EQ(placed[0].top[2], placed[0].top[0] + 40);
}

} // namespace
