/*
 * Runs each address through both id extractors, so an address of one service must also give an
 * empty id from the other.
 */
#include "core/onlinemedia.h"

#include <gtest/gtest.h>

namespace {

TEST(OnlineMedia, VideoIdsFromPageAddresses)
{
    struct Row {
        const char* address;
        // An empty text here or in vimeo means that no id may be found.
        const char* youtube;
        const char* vimeo;
    };
    // The ids show where reading stops: "&t=10" is cut off, while "_" and "-" belong to the id;
    // for Vimeo the number may follow further path parts.
    const Row rows[] = {
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "dQw4w9WgXcQ", "" },
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ", "" },
        { "http://youtube.com/v/a_b-C", "a_b-C", "" },
        { "https://www.youtube.com/user/someone", "", "" },
        { "https://example.com/watch?v=abc", "", "" }, // no marker of the service
        { "https://www.youtube.com/watch?v=x\"onload=\"y", "", "" }, // would leave an attribute
        { "https://vimeo.com/76979871", "", "76979871" },
        { "https://vimeo.com/channels/staffpicks/76979871", "", "76979871" },
        { "https://vimeo.com/about", "", "" },
        { "", "", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(core::GetYouTubeId(QLatin1String(row.address)), QLatin1String(row.youtube));
        EXPECT_EQ(core::GetVimeoId(QLatin1String(row.address)), QLatin1String(row.vimeo));
    }
}

} // namespace
