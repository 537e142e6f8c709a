/*
 * Checks what an insertion puts on the page: each tool's default properties, text sizes that fit
 * the drawn box, the names of list files, and the separate route of a screenshot. The tests call
 * InsertWithTool with a box and scripted answers, then look at the new element and, depending on
 * the test, at the movie's request and the undo step. Index 0 holds the page picture, so the first
 * insertion returns 1, while -1 means that nothing was inserted.
 */
#include "elementsfixture.h"

#include "core/book/page.h"
#include "pageeditor/canvas/canvasscene.h"
#include "pageeditor/canvas/canvastext.h"
#include "pageeditor/pageeditorglobals.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;
using Answer = elementstest::ScriptedDialogs::Answer;

namespace {

// Each name=value pair must be the element's property text.
void expectProperties(const core::TBaseElem& element, const QString& pairs, const ElementsFixture& f)
{
    // The pairs are split at spaces before the root marker is replaced, so the sandbox path may
    // hold spaces but a listed value may not. Only the first equals sign divides a pair; content2=
    // therefore expects an empty text.
    for (QString pair : pairs.split(u' ', Qt::SkipEmptyParts)) {
        pair.replace(QLatin1String("<root>"), f.sandbox.root());
        const QString name = pair.section(u'=', 0, 0);
        EXPECT_EQ(element.PropertyText(name), pair.section(u'=', 1)) << name.toStdString();
    }
}

} // namespace

TEST(ElementInserters, EachToolGivesItsDefaults)
{
    struct Case {
        const char* what;
        EditorTool tool;
        QList<Answer> answers;
        const char* dialog; // the dialog asked, empty for none
        const char* request;
        const char* className;
        const char* properties;
        std::function<void(ElementsFixture&)> before = {};
    };
    // Dynamic text picks its layout from the style's file name, whatever its case: INTRODUCTION
    // asks with layout 1 and keeps both texts, Title asks with layout 0 and drops the second
    // answer. Several tools share Timg and differ in filetype: 0 for a picture, 1 for SWF, 2 for
    // YouTube, 3 for Flickr, 4 for GIF. The shape's colour 5210557 is 79 * 65536 + 129 * 256 +
    // 189, with red in the highest byte.
    const Case cases[] = {
        { "plain text: black bold Tahoma 32, centred", EditorTool::PlainTXT, { { 1, "Hello" } }, "AddText 0 0",
            "as_addtxt", "Ttxt",
            "content=Hello size=32 bold=true italic=false underline=false color=0 font=Tahoma "
            "align=center selectable=false" },
        { "dynamic text of another style: one field", EditorTool::DynamicTXT, { { 1, "T", "ignored" } }, "AddText 0 0",
            "as_adddytxt", "Tdytxt", "content=T content2= size=32 src=<root>elements/DyText/Title.swf" },
        { "dynamic text in the Introduction style: two fields", EditorTool::DynamicTXT, { { 1, "T", "second" } },
            "AddText 1 0", "as_adddytxt", "Tdytxt", "content=T content2=second bold=true",
            [](ElementsFixture& f) { DynamicTextStyle = f.file(QStringLiteral("elements/DyText/INTRODUCTION.swf")); } },
        { "bubble", EditorTool::Bubbles, { { 1, "B" } }, "AddText 0 0", "as_addbutxt", "Tbutxt",
            "content=B align=center srcorg=<root>elements/Bubbles/b1.swf" },
        { "picture", EditorTool::Image, { { 1, "<root>pictures/a.PNG" } }, "AddMedia 0 0", "as_addimage", "Timg",
            "filetype=0" },
        { "GIF by its extension, any case", EditorTool::Image, { { 1, "<root>pictures/b.Gif" } }, "AddMedia 0 0",
            "as_addimage", "Timg", "filetype=4" },
        { "a stock picture skips the dialog", EditorTool::Image, {}, "", "as_addimage", "Timg", "filetype=0",
            [](ElementsFixture& f) { StockImagePath = f.file(QStringLiteral("elements/image/shop/s.png")); } },
        { "gallery", EditorTool::Gallery, { { 1, "", "", "p1.jpg|p2.jpg" } }, "AddGallery 0", "as_addgal", "Tgal",
            "xml=<root>work/PageEditor/gal_1_0.xml src=<root>elements/gal/g1.swf srcorg=<root>elements/gal/g1.swf" },
        { "Flickr", EditorTool::Flickr, { { 1, "https://live.staticflickr.com/1/2_b.jpg" } }, "AddOnlineMedia 0 0",
            "as_addimage", "Timg", "filetype=3 yt=false" },
        { "video loops and plays at once", EditorTool::Video, { { 1, "https://example.org/v.mp4" } }, "AddMedia 4 0",
            "as_addvid", "Tvid",
            "src=https://example.org/v.mp4 loop=true autoplay=true restart=false onlywhenactive=false "
            "gui=<root>elements/Player/Basic/player01.swf srcorg=<root>elements/Player/Basic/player01.swf" },
        { "YouTube", EditorTool::YouTube, { { 1, "dQw4w9WgXcQ" } }, "AddOnlineMedia 1 0", "as_addimage", "Timg",
            "filetype=2 yt=true" },
        { "Vimeo", EditorTool::Vimeo, { { 1, "76979871" } }, "AddOnlineMedia 2 0", "as_addvimeo", "Tvim",
            "src=76979871" },
        { "music in the skin chosen in the editor", EditorTool::Music, { { 1, "", "", "/m/a.mp3" } }, "MusicList 0",
            "as_addsnds", "Tsnds", "src=<root>work/PageEditor/playlist1_0.xml srcorg=<root>elements/snds/skin2.swf" },
        { "SWF", EditorTool::SWF, { { 1, "<root>pictures/m.swf" } }, "AddSwf 0", "as_addimage", "Timg", "filetype=1" },
        { "a stock SWF skips the dialog", EditorTool::SWF, {}, "", "as_addimage", "Timg", "filetype=1",
            [](ElementsFixture& f) { StockSwfPath = f.file(QStringLiteral("elements/image/ShopSWF/s.swf")); } },
        { "shape: colours stored red-green-blue, a border thin enough to leave the fill", EditorTool::Shape, {}, "",
            "as_addshape", "Tarea",
            "color=5210557 bordercolor=3693962 borderside=4 alpha=1 borderalpha=1 "
            "src=<root>elements/shape/Rect.swf srcorg=<root>elements/shape/Rect.swf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The before hooks change global styles and the constructor sets them again, so the
        // Introduction style of one case does not reach the next.
        ElementsFixture f;
        // The picked files must exist, as a path to a missing one is refused with a warning.
        f.file(QStringLiteral("pictures/a.PNG"));
        f.file(QStringLiteral("pictures/b.Gif"));
        f.file(QStringLiteral("pictures/m.swf"));
        if (c.before)
            c.before(f);
        for (Answer a : c.answers) {
            a.value.replace(QLatin1String("<root>"), f.sandbox.root());
            f.dialogs.answers << a;
        }
        ASSERT_EQ(InsertWithTool(f.context, c.tool, elementstest::kBox), 1);
        EXPECT_EQ(f.dialogs.calls.join(u';'), QString::fromLatin1(c.dialog));
        EXPECT_TRUE(f.dialogs.warnings.isEmpty());
        // The whole log is compared, so a second request for the same insertion would fail the
        // case; the element's XML appears in it as a fixed marker.
        EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.request) + QStringLiteral("(<xml>)") });
        const core::TBaseElem& element = *f.page().GetElement(1);
        EXPECT_EQ(element.ClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(element.left(), 30);
        EXPECT_EQ(element.height(), 100);
        expectProperties(element, QString::fromUtf8(c.properties), f);
        EXPECT_EQ(f.lastKind(), UndoKind::Add);
    }
}

// A new text's words keep to the box the user drew, laid out as the canvas draws them (the viewer lays them
// out alike: tests/pageeditor/canvas/textlayout.test.mjs holds the two together).
TEST(ElementInserters, NewTextsFitTheBoxDrawnForThem)
{
    struct Case {
        const char* what;
        EditorTool tool;
        Answer answer;
        ElementBox box;
        int size; // the size chosen; 0: any below the default
        int height; // the element's height: the box's unless it had to grow
    };
    const QString sentence = QStringLiteral("The lighthouse keeper climbs the stairs every evening");
    // The sizes run from the default 32 down to 12. A word that fits stays at 32, longer texts go
    // below it and keep their box, and three sentences in a box of 120 by 40 reach 12 and still
    // need more room, so there the height has to exceed 40.
    const Case cases[] = {
        { "a word that fits keeps the default size", EditorTool::PlainTXT, { 1, "Harbour" }, { 30, 40, 200, 100 }, 32,
            100 },
        { "a sentence in a small box takes a smaller size", EditorTool::PlainTXT, { 1, sentence }, { 30, 40, 200, 100 },
            0, 100 },
        { "a bubble's words stay inside its padding", EditorTool::Bubbles, { 1, "Welcome aboard, mind the gap" },
            { 30, 40, 160, 90 }, 0, 90 },
        { "an Introduction's title and text both fit", EditorTool::DynamicTXT,
            { 1, "Where the lighthouse keeper begins his round", "Chapter one" }, { 30, 40, 220, 120 }, 0, 120 },
        { "words too many for the smallest size grow the box", EditorTool::PlainTXT,
            { 1, sentence + u' ' + sentence + u' ' + sentence }, { 30, 40, 120, 40 }, 12, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        // Needed by the dynamic text case, whose title and text are two fields.
        DynamicTextStyle = f.file(QStringLiteral("elements/DyText/Introduction.swf"));
        f.dialogs.answers << c.answer;
        ASSERT_EQ(InsertWithTool(f.context, c.tool, c.box), 1);
        canvas::CanvasElement element;
        // The element goes through its XML into the canvas's own type, so what is measured below
        // is what the canvas would read from that XML.
        ASSERT_TRUE(canvas::ReadElementXml(f.page().GetElement(1)->GetXml(), element, nullptr));
        const int size = element.attribute(QStringLiteral("size"), QStringLiteral("12")).toInt(); // 12 is not written
        if (c.size) {
            EXPECT_EQ(size, c.size);
        } else {
            EXPECT_LT(size, 32);
        }
        if (c.height > 0) {
            EXPECT_EQ(element.height, c.height);
        } else {
            EXPECT_GT(element.height, c.box.height);
        }
        // TextArea turns the element's whole rectangle into the part left for words. Its width
        // decides where lines break, so the height must be measured with that width and not with
        // the element's.
        const QRectF area = canvas::TextArea(element, QRectF(0, 0, element.width, element.height));
        const double used = canvas::TextContentHeight(canvas::TextLookOf(element),
            element.attribute(QStringLiteral("content")), element.attribute(QStringLiteral("content2")), area.width());
        EXPECT_LE(used, area.height()) << "size " << size;
        // Guards against a false pass: a text that was not read would measure 0 and fit any box.
        EXPECT_GT(used, 0);
    }
}

TEST(ElementInserters, ListFilesAreNamedAfterThePageAndMadeUnique)
{
    ElementsFixture f;
    const Answer gallery { 1, "", "", "p.jpg" };
    const Answer music { 1, "", "", "/m/a.mp3" };
    // The answers give no path, so each dialog writes to the one it was offered. That puts
    // gal_1_0.xml on disk before the second gallery is inserted, which then has to take
    // gal_1_0(1).xml; the playlists go the same way.
    f.dialogs.answers = { gallery, gallery, music, music };
    for (EditorTool tool : { EditorTool::Gallery, EditorTool::Gallery, EditorTool::Music, EditorTool::Music })
        EXPECT_GT(InsertWithTool(f.context, tool, elementstest::kBox), 0);
    const QString res = PageEditorResFolder;
    EXPECT_EQ(f.dialogs.offered,
        (QStringList {
            res + "gal_1_0.xml", res + "gal_1_0(1).xml", res + "playlist1_0.xml", res + "playlist1_0(1).xml" }));
    // Sorted by name: the bracket comes before the dot, so the (1) file is listed first.
    EXPECT_EQ(
        f.resourceFiles(), (QStringList { "gal_1_0(1).xml", "gal_1_0.xml", "playlist1_0(1).xml", "playlist1_0.xml" }));
    // The gallery's list and the playlist's text come with the insertion's undo step.
    EXPECT_EQ(f.undo.step(2).text(), QStringLiteral("p.jpg"));
    // Step 0 holds the page before the first insertion, which makes insertion n step n: step 2 is
    // the second gallery and step 4 the second playlist.
    EXPECT_TRUE(f.undo.step(4).text().contains(QLatin1String("a.mp3")));
}

TEST(ElementInserters, ScreenshotTakesTheCapturedPicture)
{
    ElementsFixture f;
    // The tool alone inserts nothing and asks nothing; the picture arrives through
    // InsertScreenshotImage once there is a file.
    EXPECT_EQ(InsertWithTool(f.context, EditorTool::Screenshot, elementstest::kBox), -1);
    EXPECT_TRUE(f.dialogs.calls.isEmpty());
    const QString shot = f.file(QStringLiteral("shots/ScreenShot_1_0.jpg"));
    // Returns 1, which also shows that the call before it added no element.
    ASSERT_EQ(InsertScreenshotImage(f.context, elementstest::kBox, shot), 1);
    expectProperties(*f.page().GetElement(1), QStringLiteral("filetype=0"), f);
    EXPECT_EQ(f.movie.calls, QStringList { QStringLiteral("as_addimage(<xml>)") });
}
