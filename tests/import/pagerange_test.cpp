#include "import/pagerange.h"

#include <gtest/gtest.h>

namespace import {

TEST(PageRange, SelectsPagesInTheOrderWritten)
{
    const struct {
        const char* range;
        int count;
        QStringList pages;
    } rows[] = {
        { "quick", 7, { "1", "2", "3", "4", "5", "6", "7" } },
        { "quick", 30, { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" } },
        { "odd", 6, { "1", "3", "5" } },
        { "even", 5, { "2", "4" } },
        { "even", 1, {} },
        { "all", 3, { "1", "2", "3" } },
        { "", 3, { "1", "2", "3" } },
        { "3-1,2,9", 5, { "1", "2", "3" } }, // ends ascending; 2 already there; 9 beyond the count
        { "1-3,-5", 9, { "1", "2", "3", "5" } }, // an open end stands alone, not carried over
        { "5-,0-7", 9, { "5", "7" } },
        { "0", 5, {} },
        { "-", 5, {} },
        { "7-", 5, {} },
        { "4,2,4,1", 5, { "4", "2", "1" } }, // never sorted, no duplicates
        { "2-4-9", 9, { "2", "3", "4" } }, // only the first two parts count
        { ",,2,", 5, { "2" } },
        { "03,3", 5, { "3" } }, // a number is a number however written
        { "4-2000000000", 6, { "4", "5", "6" } }, // the upper end is cut at the count
        { "99999999999", 6, {} },
        { "11-65535", 12, { "11", "12" } },
        { "1-3", 0, {} },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParsePageRange(QLatin1String(row.range), row.count), row.pages) << row.range << " of " << row.count;
}

TEST(PageRange, SomethingThatIsNoNumberRaises)
{
    for (const char* range : { "a", "1-b", "2,x", "1.5", "+3" })
        EXPECT_THROW(ParsePageRange(QLatin1String(range), 10), PageRangeError) << range;
}

TEST(PageRange, TypedRangeMustParseAndSelectAPage)
{
    const struct {
        const char* range;
        int count;
        bool valid;
    } rows[] = {
        { "1,3,5-10", 12, true },
        { "2-3", 3, true },
        { " 2 ", 3, true },
        { "0,5", 5, true },
        { "0,5,abc", 5, false }, // the whole text must parse, not just its start
        { "0,abc,5", 5, false },
        { "1,abc", 5, false },
        { "7-", 5, false }, // parses, but selects nothing of 5 pages
        { "0", 5, false },
        { "", 5, false },
        { "   ", 5, false },
        { ",", 5, false },
        { "1-3", 0, false },
        { "1.5", 5, false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsValidCustomRange(QLatin1String(row.range), row.count), row.valid)
            << row.range << " of " << row.count;
}

} // namespace import
