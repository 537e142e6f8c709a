/*
 * Checks the rules that tie an element's index on a page to its node in the outline, and the
 * captions the nodes show. Elements count upwards from 1 with the top layer last, while nodes
 * count from 0 with the top layer first, so each conversion reverses the order. Element 0 is the
 * page image and has no node. The last test joins both parts: after a layer move, the caption
 * found at the computed position must be the moved element's.
 */
#include "pageeditor/elements/outlinepositions.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pageeditor;

TEST(OutlinePositions, ElementsMapToNodesTopLayerFirst)
{
    struct Case {
        const char* what;
        int childCount;
        int element;
        int node; // the child standing for the element (delete, select)
        int insertAt; // where a node for an element just put at that index goes
    };
    // With 3 children, element 2 has node 3 - 2 = 1. For an insertion the count is still the one
    // before the new node is added, so the place is 3 + 1 - 2 = 2, kept within 0 to 3: element 9
    // gives 0 and element 0 gives 3.
    const Case cases[] = {
        { "the top layer is the first child", 3, 3, 0, 1 },
        { "element 1 is the last child", 3, 1, 2, 3 },
        { "a middle element", 3, 2, 1, 2 },
        { "put at the new top: first", 3, 4, -1, 0 },
        { "an index past the top goes first too", 3, 9, -1, 0 },
        { "the page image has no node", 3, 0, -1, 3 },
        { "a negative index: no node, appended", 3, -1, -1, 3 },
        { "the first element of an empty page", 0, 1, -1, 0 },
        { "a single element", 1, 1, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ElementNodePosition(c.childCount, c.element), c.node);
        EXPECT_EQ(InsertNodePosition(c.childCount, c.element), c.insertAt);
        // Only rows with a node can be turned back into an element, and there the two conversions
        // must be exact inverses.
        if (c.node >= 0) {
            EXPECT_EQ(NodeElement(c.childCount, c.node), c.element);
        }
    }
    // Nodes 0 to 2 exist here. Plain subtraction would turn node 3 into element 0, the page image,
    // and node -1 into element 4, past the top, so both must give -1.
    EXPECT_EQ(NodeElement(3, 3), -1);
    EXPECT_EQ(NodeElement(3, -1), -1);
}

TEST(OutlinePositions, PageNodeSearchStartsFromTheNearerEnd)
{
    struct Case {
        int globalIndex;
        int nodeCount;
        bool backwards;
    };
    // Backwards from count / 2 + 1 on.
    const Case cases[] = { { 0, 4, false }, { 2, 4, false }, { 3, 4, true }, { 0, 1, false }, { 6, 12, false },
        { 7, 12, true }, { 11, 12, true }, { 2, 3, true } };
    // The halving is integer division: 3 nodes give 3 / 2 + 1 = 2, so index 2 is searched from the
    // end, while with 4 nodes index 2 is still searched from the start.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.globalIndex << " of " << c.nodeCount);
        EXPECT_EQ(SearchPageNodeBackwards(c.globalIndex, c.nodeCount), c.backwards);
    }
}

namespace {

// The caption is set before the optional callback runs, so the callback may still change it.
// Passing {} as the caption makes an element without one.
template <class C> std::unique_ptr<C> element(const QString& caption, const std::function<void(C&)>& set = {})
{
    auto made = std::make_unique<C>();
    made->Setcaption(caption);
    if (set)
        set(*made);
    return made;
}

std::unique_ptr<core::Timg> image(int fileType)
{
    return element<core::Timg>({}, [fileType](core::Timg& i) { i.Setfiletype(fileType); });
}

} // namespace

TEST(OutlinePositions, CaptionsFallBackToTheKindWord)
{
    struct Case {
        const char* what;
        std::unique_ptr<core::TBaseElem> element;
        QString caption;
    };
    // Pictures share one class and differ only by file type, where 0 and 4 both show as "image".
    // The rows named "before" make sure that the more specific kind word wins over the general
    // one.
    Case cases[] = {
        { "own caption kept", element<core::Ttxt>(QStringLiteral("Title")), QStringLiteral("Title") },
        { "text", element<core::Ttxt>({}), QStringLiteral("txt") },
        { "dynamic text before text", element<core::Tdytxt>({}), QStringLiteral("dytxt") },
        { "bubble before text", element<core::Tbutxt>({}), QStringLiteral("butxt") },
        { "picture", image(0), QStringLiteral("image") },
        { "SWF", image(1), QStringLiteral("SWF") },
        { "YouTube", image(2), QStringLiteral("youtube") },
        { "Flickr", image(3), QStringLiteral("flickr") },
        { "GIF", image(4), QStringLiteral("image") },
        { "gallery", element<core::Tgal>({}), QStringLiteral("gallery") },
        { "music", element<core::Tsnds>({}), QStringLiteral("Music") },
        { "Vimeo before video", element<core::Tvim>({}), QStringLiteral("Vimeo") },
        { "video", element<core::Tvid>({}), QStringLiteral("Video") },
        { "shape", element<core::Tarea>({}), QStringLiteral("Shape") },
        { "a kind the tools never make", element<core::Tgif>({}), QStringLiteral("gif") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetElementCaption(c.element.get()), c.caption);
    }
    EXPECT_EQ(GetElementCaption(nullptr), QString());
}

TEST(OutlinePositions, CaptionsFollowALayerMove)
{
    core::Tpage page;
    page.AddElement(image(0)); // the page image: no node
    page.AddElement(element<core::Ttxt>(QStringLiteral("txt 1")));
    page.AddElement(element<core::Tarea>({}));
    page.AddElement(element<core::Ttxt>(QStringLiteral("title")));
    EXPECT_EQ(ElementNodeCaptions(page), (QStringList { "title", "Shape", "txt 1" }));

    struct Case {
        const char* what;
        int from;
        int to;
        QStringList captions;
    };
    // The moves add up on one page, so each row starts from the order the row before left. The
    // second row takes "txt 1" from the front back to element 1, which restores the starting
    // order; reordering the rows would change the expected captions.
    const Case cases[] = {
        { "to the front", 1, 3, { "txt 1", "title", "Shape" } },
        { "to the back", 3, 1, { "title", "Shape", "txt 1" } },
        { "one up", 2, 3, { "Shape", "title", "txt 1" } },
        { "one down", 3, 2, { "title", "Shape", "txt 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page.Move(c.from, c.to);
        // After the first move "txt 1" is element 3 of 3, so its node is 3 - 3 = 0 and the first
        // caption must be its own.
        const QStringList captions = ElementNodeCaptions(page);
        EXPECT_EQ(captions, c.captions);
        // The moved element's node is where the positions say.
        EXPECT_EQ(
            captions.value(ElementNodePosition(int(captions.size()), c.to)), GetElementCaption(page.GetElement(c.to)));
    }
    EXPECT_EQ(ElementNodeCaptions(core::Tpage()), QStringList());
}
