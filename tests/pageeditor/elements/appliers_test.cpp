/*
 * Checks the functions that carry values between page elements and the editor's frames, in both
 * directions. A table row adds an element, loads its frame values, changes some or asks for the
 * current style, and applies them; then the stored properties, the request to the movie and the
 * undo steps are compared. The other tests cover the effects taken from a working copy, a round
 * trip that must change nothing, and the colour conversion that text and shape frames depend on.
 */
#include "elementsfixture.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/pageeditorglobals.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;

namespace {

// Adds an element with a known box and caption. set runs last, so a caller can override these
// defaults, and the element is complete when the page takes ownership of it. Returns its index on
// the page.
template <class C> int add(ElementsFixture& f, const std::function<void(C&)>& set = {})
{
    auto element = std::make_unique<C>();
    element->Setleft(5);
    element->Settop(6);
    element->Setwidth(70);
    element->Setheight(80);
    element->Setcaption(QStringLiteral("before"));
    if (set)
        set(*element);
    return f.page().AddElement(std::move(element));
}

int addText(ElementsFixture& f) { return add<core::Ttxt>(f); }
int addDynamic(ElementsFixture& f)
{
    // A path other than the style the test expects afterwards, so taking the new style is a real
    // change.
    return add<core::Tdytxt>(f, [](core::Tdytxt& t) { t.Setsrcorg(QStringLiteral("/e/DyText/old.swf")); });
}
int addBubble(ElementsFixture& f)
{
    // Already the current style, so choosing it again must count as no change.
    return add<core::Tbutxt>(f, [](core::Tbutxt& t) { t.Setsrcorg(BubbleStyle); });
}
// The rows use type 0 for a picture, 1 for a SWF, 2 for YouTube and 4 for a picture with a mask.
int addImage(ElementsFixture& f, int type)
{
    return add<core::Timg>(f, [type](core::Timg& i) { i.Setfiletype(type); });
}
int addGallery(ElementsFixture& f, const QString& style)
{
    return add<core::Tgal>(f, [style](core::Tgal& g) { g.Setsrcorg(style); });
}
int addShape(ElementsFixture& f, const QString& style)
{
    return add<core::Tarea>(f, [style](core::Tarea& s) { s.Setsrcorg(style); });
}

// Static, so it keeps its contents from one row to the next. applyText therefore hands it to
// LoadTextValues before ApplyTextFrame gets it.
core::Ttxt& workingCopy()
{
    static core::Ttxt copy;
    return copy;
}

// Loads the text frame of the element, lets the row change it, applies it.
void applyText(ElementsFixture& f, int index, const std::function<void(TextFrameValues&)>& change, bool newStyle)
{
    // The element must be a Ttxt or derived from it, as Tdytxt and Tbutxt are, because the cast
    // result is dereferenced at once.
    TextFrameValues values = LoadTextValues(*dynamic_cast<core::Ttxt*>(f.page().GetElement(index)), workingCopy());
    if (change)
        change(values);
    // Placed after loading and directly before applying, so that the movie calls and undo steps
    // counted later come from the apply alone.
    f.forget();
    ApplyTextFrame(f.context, index, values, workingCopy(), newStyle);
}

} // namespace

// One control changed: the property stored, the movie told (with <true/> where the resource changed) and the
// kind of undo step; the same style chosen again does nothing at all.
TEST(ElementAppliers, ControlValueIsStoredSentAndUndoable)
{
    // make returns the new element's index, and apply does the loading, changing and applying.
    // properties is split at spaces, so no expected value may contain one; <root> stands for the
    // sandbox folder.
    struct Case {
        const char* what;
        std::function<int(ElementsFixture&)> make;
        std::function<void(ElementsFixture&, int)> apply;
        const char* properties; // name=value pairs the element holds afterwards
        const char* request; // empty when nothing may be sent
    };
    const Case cases[] = {
        { "text colour, bold and alignment", addText,
            [](ElementsFixture& f, int i) {
                applyText(
                    f, i,
                    [](TextFrameValues& v) {
                        // Window colours keep red in the lowest byte. 0x0000FF is therefore red
                        // and is stored as 0xFF0000, which is 16711680.
                        v.color = 0x0000FF;
                        v.bold = true;
                        v.align = QStringLiteral("right");
                        v.size = 40;
                    },
                    false);
            },
            "color=16711680 bold=true align=right size=40", "as_modify(<xml>, 1)" },
        { "text name and box", addText,
            [](ElementsFixture& f, int i) {
                applyText(
                    f, i,
                    [](TextFrameValues& v) {
                        // Name, left, top, width and height, in that order. A negative left must
                        // be stored as it is and not be raised to 0.
                        v.geometry = { QStringLiteral("Title"), -7, 8, 9, 10 };
                    },
                    false);
            },
            "caption=Title left=-7 top=8 width=9 height=10", "as_modify(<xml>, 1)" },
        { "dynamic text takes the new style", addDynamic, [](ElementsFixture& f, int i) { applyText(f, i, {}, true); },
            "src=<root>elements/DyText/Title.swf srcorg=<root>elements/DyText/Title.swf", "as_modify(<xml>, 1)" },
        { "bubble: the same style again", addBubble, [](ElementsFixture& f, int i) { applyText(f, i, {}, true); },
            "src=", "" },
        { "picture transparency and aspect", [](ElementsFixture& f) { return addImage(f, 0); },
            [](ElementsFixture& f, int i) {
                ImageFrameValues v = LoadImageValues(*f.page().GetElement(i));
                // Here the percentage is opacity, so 40 is stored as alpha 0.4. The shape frame
                // counts the other way round.
                v.alpha = 40;
                v.keepAspectRatio = true;
                f.forget();
                ApplyImageFrame(f.context, i, v);
            },
            "alpha=0.4 kar=true", "as_modify(<xml>, 1)" },
        { "picture takes the new mask", [](ElementsFixture& f) { return addImage(f, 4); },
            [](ElementsFixture& f, int i) {
                f.forget();
                // The last argument asks for the current style. For this image type the path goes
                // to mask and srcorg.
                ApplyImageFrame(f.context, i, LoadImageValues(*f.page().GetElement(i)), true);
            },
            "mask=<root>elements/image/Mask/m1.swf srcorg=<root>elements/image/Mask/m1.swf", "as_modify(<xml>, 1)" },
        { "SWF transparency", [](ElementsFixture& f) { return addImage(f, 1); },
            [](ElementsFixture& f, int i) {
                ImageFrameValues v = LoadImageValues(*f.page().GetElement(i));
                v.alpha = 55;
                f.forget();
                ApplySwfFrame(f.context, i, v);
            },
            "alpha=0.55", "as_modify(<xml>, 1)" },
        { "gallery takes the new style and reloads it", [](ElementsFixture& f) { return addGallery(f, "/e/g0.swf"); },
            [](ElementsFixture& f, int i) {
                f.forget();
                // A new gallery style must send the extra true with the request so that the movie
                // reloads the resource; of all rows only this one expects it.
                ApplyGalleryFrame(f.context, i, LoadGalleryValues(*f.page().GetElement(i)), true);
            },
            "src=<root>elements/gal/g1.swf srcorg=<root>elements/gal/g1.swf", "as_modify(<xml>, 1, true)" },
        { "gallery: the same style again", [](ElementsFixture& f) { return addGallery(f, GalleryStyle); },
            [](ElementsFixture& f, int i) {
                f.forget();
                // The style is asked for but equals srcorg, so nothing may be stored, sent or
                // recorded. An empty src shows that the path was not written again.
                ApplyGalleryFrame(f.context, i, LoadGalleryValues(*f.page().GetElement(i)), true);
            },
            "src=", "" },
        { "video check boxes", [](ElementsFixture& f) { return add<core::Tvid>(f); },
            [](ElementsFixture& f, int i) {
                MediaFrameValues v = LoadMediaValues(*f.page().GetElement(i));
                // Frame and element use different names: playEnter is stored as onlywhenactive,
                // playLastStop as stoptopreview and keepAspectRatio as kar.
                v.loop = false;
                v.playEnter = true;
                v.playLastStop = true;
                v.keepAspectRatio = true;
                f.forget();
                ApplyVideoFrame(f.context, i, v);
            },
            "loop=false onlywhenactive=true stoptopreview=true kar=true", "as_modify(<xml>, 1)" },
        { "video takes the new skin", [](ElementsFixture& f) { return add<core::Tvid>(f); },
            [](ElementsFixture& f, int i) {
                f.forget();
                // For a video the style is the player skin, and its path goes to gui and srcorg.
                ApplyVideoFrame(f.context, i, LoadMediaValues(*f.page().GetElement(i)), true);
            },
            "gui=<root>elements/Player/Basic/player01.swf srcorg=<root>elements/Player/Basic/player01.swf",
            "as_modify(<xml>, 1)" },
        { "YouTube parameters trimmed", [](ElementsFixture& f) { return addImage(f, 2); },
            [](ElementsFixture& f, int i) {
                OnlineMediaFrameValues v = LoadOnlineMediaValues(*f.page().GetElement(i));
                // The outer spaces must go. The text contains = itself, which is why the check
                // below may split a pair only at its first one.
                v.videoParam = QStringLiteral("  autoplay=1&loop=1 ");
                f.forget();
                ApplyYouTubeFrame(f.context, i, v);
            },
            "ytparam=autoplay=1&loop=1", "as_modify(<xml>, 1)" },
        { "Vimeo address trimmed and autoplay", [](ElementsFixture& f) { return add<core::Tvim>(f); },
            [](ElementsFixture& f, int i) {
                OnlineMediaFrameValues v = LoadOnlineMediaValues(*f.page().GetElement(i));
                // For Vimeo this value is stored in src, while the YouTube row above finds it in
                // ytparam.
                v.videoParam = QStringLiteral(" 76979871 ");
                v.playEnter = true;
                f.forget();
                ApplyVimeoFrame(f.context, i, v);
            },
            "src=76979871 onlywhenactive=true", "as_modify(<xml>, 1)" },
        { "shape colours and transparencies", [](ElementsFixture& f) { return addShape(f, "/e/s.swf"); },
            [](ElementsFixture& f, int i) {
                ShapeFrameValues v = LoadShapeValues(*f.page().GetElement(i));
                v.color = 0x0000FF;
                v.borderColor = 0x8A5D38;
                // Transparency is the reverse of alpha: 25 is stored as 1 - 0.25 = 0.75, and 50 as
                // 0.5. The border colour 0x8A5D38 set above becomes 0x385D8A, which is 3693962.
                v.transparence = 25;
                v.borderTransparence = 50;
                v.borderWidth = 7;
                f.forget();
                ApplyShapeFrame(f.context, i, v);
            },
            "color=16711680 bordercolor=3693962 alpha=0.75 borderalpha=0.5 borderside=7", "as_modify(<xml>, 1)" },
        { "shape takes the new style", [](ElementsFixture& f) { return addShape(f, "/e/s.swf"); },
            [](ElementsFixture& f, int i) {
                f.forget();
                // A shape keeps the style path in both src and srcorg, so both must change
                // together.
                ApplyShapeFrame(f.context, i, LoadShapeValues(*f.page().GetElement(i)), true);
            },
            "src=<root>elements/shape/Rect.swf srcorg=<root>elements/shape/Rect.swf", "as_modify(<xml>, 1)" },
        { "shape: the same style again", [](ElementsFixture& f) { return addShape(f, ShapeStyle); },
            [](ElementsFixture& f, int i) {
                f.forget();
                ApplyShapeFrame(f.context, i, LoadShapeValues(*f.page().GetElement(i)), true);
            },
            "src= caption=before", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        const int index = c.make(f);
        // The expected requests contain the index 1 literally, so with any other index the
        // comparison below would fail for the wrong reason.
        ASSERT_EQ(index, 1);
        c.apply(f, index);
        const core::TBaseElem& element = *f.page().GetElement(index);
        // Taken by value because the placeholder is replaced inside the pair.
        for (QString pair : QString::fromUtf8(c.properties).split(u' ')) {
            pair.replace(QLatin1String("<root>"), f.sandbox.root());
            // The name ends at the first = and the value is all that follows:
            // ytparam=autoplay=1&loop=1 gives ytparam and autoplay=1&loop=1. A pair such as src=
            // expects an empty value.
            const QString name = pair.section(u'=', 0, 0);
            EXPECT_EQ(element.PropertyText(name), pair.section(u'=', 1)) << name.toStdString();
        }
        if (*c.request) {
            EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.request) });
            // One apply leaves two steps: a snapshot as the state to return to, then the property
            // change, which carries the element's index.
            ASSERT_EQ(f.undo.count(), 2);
            EXPECT_EQ(f.undo.step(0).kind(), UndoKind::Snapshot);
            EXPECT_EQ(f.lastKind(), UndoKind::Properties);
            EXPECT_EQ(f.undo.step(1).element(), index);
        } else {
            // Without a change there must be no undo step either, or the user would have to undo
            // something that had no effect.
            EXPECT_TRUE(f.movie.calls.isEmpty());
            EXPECT_EQ(f.undo.count(), 0);
        }
    }
}

TEST(ElementAppliers, TextTakesTheWorkingCopysEffects)
{
    ElementsFixture f;
    const int index = addText(f);
    core::Ttxt copy;
    TextFrameValues values = LoadTextValues(*dynamic_cast<core::Ttxt*>(f.page().GetElement(index)), copy);
    // The effects are set on the copy after the values were loaded, and the element is not
    // touched. Finding them on the element afterwards shows that ApplyTextFrame reads them from
    // the copy.
    copy.effenter()->Setvalue(QStringLiteral("Fly in"));
    copy.effleave()->Setvalue(QStringLiteral("Fade out"));
    ApplyTextFrame(f.context, index, values, copy);
    const auto* text = dynamic_cast<core::Ttxt*>(f.page().GetElement(index));
    EXPECT_EQ(text->effenter()->value(), QStringLiteral("Fly in"));
    EXPECT_EQ(text->effleave()->value(), QStringLiteral("Fade out"));
}

// A frame loaded and applied untouched must store what the element held: every conversion goes both ways.
TEST(ElementAppliers, LoadingAndApplyingAgainChangesNothing)
{
    ElementsFixture f;
    const int text = add<core::Tbutxt>(f, [](core::Tbutxt& t) {
        // Three different colour bytes and a negative leading, so a channel swapped only one way
        // or a lost sign would show in the XML.
        t.Setcolor(0x123456);
        t.Setalign(QStringLiteral("center"));
        t.Setsize(17);
        t.Setleading(-2);
        t.Setletterspacing(3);
    });
    const int image = add<core::Timg>(f, [](core::Timg& i) { i.Setalpha(0.33); });
    const int shape = add<core::Tarea>(f, [](core::Tarea& s) {
        s.Setcolor(0xABCDEF);
        s.Setbordercolor(0x010203);
        // By the rule that 25 is stored as 0.75, alpha 0.29 is a transparency of 71 and 0.71 is
        // one of 29. Such fractions are not exact in a double: 0.29 * 100 comes out just below 29,
        // so a conversion that cuts off instead of rounding can return a value one hundredth away.
        s.Setalpha(0.29);
        s.Setborderalpha(0.71);
        s.Setborderside(4);
    });
    const int vimeo = add<core::Tvim>(f, [](core::Tvim& v) { v.Setsrc(QStringLiteral("42")); });
    // The whole page is compared as XML, so a change to any property written there shows, even one
    // the test did not set.
    const QString before = f.page().GetXml();
    core::Ttxt copy;
    ApplyTextFrame(f.context, text, LoadTextValues(*dynamic_cast<core::Ttxt*>(f.page().GetElement(text)), copy), copy);
    ApplyImageFrame(f.context, image, LoadImageValues(*f.page().GetElement(image)));
    ApplyShapeFrame(f.context, shape, LoadShapeValues(*f.page().GetElement(shape)));
    ApplyVimeoFrame(f.context, vimeo, LoadOnlineMediaValues(*f.page().GetElement(vimeo)));
    EXPECT_EQ(f.page().GetXml(), before);
}

// The conversion swaps the first and third colour byte and so undoes itself, which lets one table
// check both directions: 0x8A5D38 and 0x385D8A map to each other. Black and pure green look the
// same in both orders.
TEST(ElementAppliers, ColoursConvertBetweenWindowAndModelOrder)
{
    struct Case {
        quint32 window;
        qint64 stored;
    };
    const Case cases[] = { { 0x000000, 0x000000 }, { 0x0000FF, 0xFF0000 }, { 0x8A5D38, 0x385D8A },
        { 0xBD814F, 0x4F81BD }, { 0x00FF00, 0x00FF00 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(StoredColorFromWindow(c.window), quint32(c.stored));
        EXPECT_EQ(WindowColorFromStored(c.stored), c.window);
    }
    // Only the colour bytes travel: an alpha byte on either side is not a colour.
    EXPECT_EQ(StoredColorFromWindow(0xFF0000FFu), 0xFF0000u);
    // As a qint64 the value stays positive although its top bit is set within 32 bits. The 0x80 is
    // dropped, and the remaining FF0000 becomes 0x0000FF.
    EXPECT_EQ(WindowColorFromStored(qint64(0x80FF0000)), 0x0000FFu);
}
