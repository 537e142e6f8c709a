/*
 * Checks which calls a choice in the outline sends to the movie, and which element and tool sheet
 * the session ends with. Each row opens a new session with three texts, sets up the earlier
 * selection, refusal or page load it needs, then makes the choice and flushes before comparing.
 */
#include "../sessionfixture.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using editortest::SessionFixture;

// An element chosen in the outline: the movie selects it, and when it refuses the element still counts as
// selected, with the tools showing.
TEST(OutlineSelection, AnElementChosenInTheOutline)
{
    struct Case {
        const char* what;
        int before; // selected before the choice
        int chosen;
        bool refuseSelect;
        bool beforeTheMovieBuiltThePage;
        QStringList calls;
        int selected;
        EditorSheet sheet;
    };
    const Case cases[] = {
        { "the movie selects it", -1, 2, false, false, { "as_select(2)" }, 2, EditorSheet::TXT },
        { "the movie refuses", -1, 2, true, false, { "as_select(2)", "as_unselect()" }, 2, EditorSheet::Insert },
        { "already selected", 2, 2, false, false, {}, 2, EditorSheet::TXT },
        { "past the last element", -1, 4, false, false, {}, -1, EditorSheet::Insert },
        { "the page image", -1, 0, false, false, {}, -1, EditorSheet::Insert },
        { "while the page is being built: selected once it is", -1, 1, false, true,
            { "as_loadxml(<xml>)", "as_select(1)" }, 1, EditorSheet::TXT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.openWithTexts({ "a", "b", "c" });
        // The earlier selection arrives as the movie's own notification; -1 leaves nothing
        // selected.
        if (c.before > 0)
            f.notify(QStringLiteral("de_select"), { QString::number(c.before) });
        if (c.refuseSelect) {
            f.movie.refused << QStringLiteral("as_select");
            f.movie.onCall = {}; // and never answers
        }
        // Calls made by the setup are dropped here. The reload below comes after this, so its
        // as_loadxml belongs to the expected calls.
        f.movie.calls.clear();
        if (c.beforeTheMovieBuiltThePage)
            f.session.OpenPage(1, 0, -1, false);
        // In the last row the choice comes before the flush, so as_select has to wait until after
        // as_loadxml.
        f.session.SelectFromOutline(c.chosen);
        f.flush();
        EXPECT_EQ(f.movie.calls, c.calls);
        EXPECT_EQ(f.session.selected(), c.selected);
        EXPECT_EQ(f.view.sheet, c.sheet);
    }
}
