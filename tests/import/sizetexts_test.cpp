/*
 * Checks how the texts of the page size list are taken apart, searched and rewritten, with and
 * without a locale that writes decimals with a comma.
 */
#include "import/sizetexts.h"

#include "support/commadecimallocale.h"

#include <gtest/gtest.h>

namespace import {
namespace {

// The decimal readers round, so 841.89 gives 842, while the whole-number readers give 0 for any
// fraction. The whole-number height does not stop at the bracket either: "792(Page2)" is no number
// and gives 0.
TEST(SizeTexts, PartsOfASizeText)
{
    const struct {
        const char* text;
        int width, height; // decimals
        int intWidth, intHeight; // whole numbers
        const char* suffix;
    } rows[] = {
        { "595.276x841.89 (Page1)", 595, 842, 0, 0, "(Page1)" },
        { "612 x 792(Page2)", 612, 792, 612, 0, "(Page2)" },
        { "612x792 (Page1)", 612, 792, 612, 0, "(Page1)" },
        { "800 x 600", 800, 600, 800, 600, "" }, // no "(": the height reads to the end
        { "Custom", 0, 0, 0, 0, "" },
        { "", 0, 0, 0, 0, "" },
        { "abc x def", 0, 0, 0, 0, "" }, // never raises
        { "2.5x3.5", 2, 4, 0, 0, "" }, // halves to even
        { "800.5 x 600", 800, 600, 0, 600, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QLatin1String(row.text);
        EXPECT_EQ(ParseSizeWidth(text), row.width);
        EXPECT_EQ(ParseSizeHeight(text), row.height);
        EXPECT_EQ(ParseIntSizeWidth(text), row.intWidth);
        EXPECT_EQ(ParseIntSizeHeight(text), row.intHeight);
        EXPECT_EQ(ExtractSizeSuffix(text), QLatin1String(row.suffix));
    }
}

// 595.7 must round up to 596; reading that stopped at the point would give 595.
TEST(SizeTexts, DecimalsAreReadUnderACommaLocale)
{
    testsupport::CommaDecimalLocale comma;
    EXPECT_EQ(LocalizeDecimalPoint(QStringLiteral("595.276")), QStringLiteral("595,276"));
    EXPECT_EQ(ParseSizeWidth(QStringLiteral("595.7x841.2 (Page1)")), 596);
    EXPECT_EQ(ParseSizeHeight(QStringLiteral("595.7x841.2 (Page1)")), 841);
}

// An item matches when it contains the text, so "612x792" finds the entry with a page suffix.
// Index 0 also comes back for an empty list, where it points at no item.
TEST(SizeTexts, FindItemContainingFallsBackToTheFirst)
{
    const QStringList items = { "Custom", "612x792 (Page1)", "800x600" };
    EXPECT_EQ(FindItemContaining(items, QStringLiteral("800x600")), 2);
    EXPECT_EQ(FindItemContaining(items, QStringLiteral("612x792")), 1);
    EXPECT_EQ(FindItemContaining(items, QStringLiteral("1024x768")), 0);
    EXPECT_EQ(FindItemContaining({}, QStringLiteral("1x1")), 0);
}

// Decimals are rounded and a page suffix is set off by one space; Custom passes unchanged.
TEST(SizeTexts, ReformatSizeList)
{
    EXPECT_EQ(ReformatSizeList({ "Custom", "612 x 792(Page1)", "595.276 x 841.89(Page3)" }, true),
        QStringList({ "Custom", "612x792 (Page1)", "595x842 (Page3)" }));
    EXPECT_EQ(ReformatSizeList({ "Custom", "800 x 600", "1024 x 768" }, false),
        QStringList({ "Custom", "800x600", "1024x768" }));
    EXPECT_EQ(ReformatSizeList({}, true), QStringList());
}

} // namespace
} // namespace import
