/*
 * Checks what the property frames are given for a book element: which frame kind and editor sheet
 * belong to its class, and which values the Load functions derive from its stored fields. The
 * elements are built directly in memory, so no page or session has to be open. LoadTextValues also
 * fills a second text element handed in by the caller, which is why the text checks keep a spare
 * Ttxt at hand.
 */
#include "elementsfixture.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"

#include <gtest/gtest.h>

using namespace pageeditor;

TEST(ElementLoaders, EachElementHasItsFrameAndSheet)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<core::TBaseElem>()> make;
        FrameKind kind;
        EditorSheet sheet;
    };
    // One class serves several frames, told apart by the file type: 1 and 2 have frames of their
    // own, while 0, 3 and 4 share the Image frame. The inner lambda takes type by value because it
    // runs after this one has returned.
    auto image = [](int type) {
        return [type] {
            auto i = std::make_unique<core::Timg>();
            i->Setfiletype(type);
            return std::unique_ptr<core::TBaseElem>(std::move(i));
        };
    };
    // The generic parameter lets each row return its own concrete pointer type; the unique_ptr
    // takes ownership of the raw pointer at once.
    auto of = [](auto make) { return [make] { return std::unique_ptr<core::TBaseElem>(make()); }; };
    const Case cases[] = {
        { "text", of([] { return new core::Ttxt; }), FrameKind::Text, EditorSheet::TXT },
        { "dynamic text", of([] { return new core::Tdytxt; }), FrameKind::DynamicText, EditorSheet::DynamicTXT },
        { "bubble", of([] { return new core::Tbutxt; }), FrameKind::Bubble, EditorSheet::Bubbles },
        { "picture", image(0), FrameKind::Image, EditorSheet::Image },
        { "SWF", image(1), FrameKind::Swf, EditorSheet::SWF },
        { "YouTube", image(2), FrameKind::YouTube, EditorSheet::YouTube },
        { "Flickr", image(3), FrameKind::Image, EditorSheet::Image },
        { "GIF", image(4), FrameKind::Image, EditorSheet::Image },
        { "old GIF element", of([] { return new core::Tgif; }), FrameKind::Image, EditorSheet::Image },
        { "gallery", of([] { return new core::Tgal; }), FrameKind::Gallery, EditorSheet::Gallery },
        { "music", of([] { return new core::Tsnds; }), FrameKind::Music, EditorSheet::Sound },
        { "video", of([] { return new core::Tvid; }), FrameKind::Video, EditorSheet::Video },
        { "Vimeo before its base", of([] { return new core::Tvim; }), FrameKind::Vimeo, EditorSheet::Vimeo },
        { "shape", of([] { return new core::Tarea; }), FrameKind::Shape, EditorSheet::Shape },
        { "navigation: no frame", of([] { return new core::Tnav; }), FrameKind::None, EditorSheet::Insert },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto element = c.make();
        EXPECT_EQ(FrameKindOf(*element), c.kind);
        // The sheet is looked up from the kind, not from the element, so the two mappings are
        // checked in sequence: Tnav gives None, and None gives Insert.
        EXPECT_EQ(SheetOf(FrameKindOf(*element)), c.sheet);
    }
}

// The style shown is srcorg, else the kind's own field; its picture is the ".jpg" beside it, or the program's
// "none" picture for a picture or video without one.
TEST(ElementLoaders, StylePathAndPicture)
{
    const testsupport::TestSandbox sandbox;
    const QString elements = core::ExeFolder() + QStringLiteral("elements/");
    core::Timg masked;
    masked.Setmask(QStringLiteral("/e/image/Mask/m1.swf"));
    core::Timg plain;
    core::Tbutxt bubble;
    bubble.Setsrc(QStringLiteral("/e/Bubbles/b.swf"));
    // With both fields set, srcorg wins. Its backslashes must survive, and only the ending
    // changes: b2.swf gives b2.jpg.
    bubble.Setsrcorg(QStringLiteral("C:\\old\\Bubbles\\b2.swf"));
    core::Tgal gallery;
    // Two dots show that only the last suffix is replaced: g.v2.swf becomes g.v2.jpg.
    gallery.Setsrc(QStringLiteral("/e/gal/g.v2.swf"));
    core::Tvid video;
    core::Tarea shape;
    // Without a suffix there is nothing to replace, so ".jpg" is appended.
    shape.Setsrc(QStringLiteral("/e/shape/noext"));

    core::Ttxt copy;
    EXPECT_EQ(LoadImageValues(masked).stylePicture, QStringLiteral("/e/image/Mask/m1.jpg"));
    EXPECT_EQ(LoadImageValues(plain).stylePicture, elements + "image/none.jpg");
    EXPECT_EQ(LoadTextValues(bubble, copy).stylePath, QStringLiteral("C:\\old\\Bubbles\\b2.swf"));
    EXPECT_EQ(LoadTextValues(bubble, copy).stylePicture, QStringLiteral("C:\\old\\Bubbles\\b2.jpg"));
    EXPECT_EQ(LoadGalleryValues(gallery).stylePicture, QStringLiteral("/e/gal/g.v2.jpg"));
    // The path stays empty even though the next check expects a placeholder picture, so a caller
    // can still tell that no style is set.
    EXPECT_EQ(LoadMediaValues(video).stylePath, QString());
    EXPECT_EQ(LoadMediaValues(video).stylePicture, elements + "Player/Basic/none.jpg");
    EXPECT_EQ(LoadShapeValues(shape).stylePicture, QStringLiteral("/e/shape/noext.jpg"));
    EXPECT_EQ(LoadShapeValues(shape).geometry.caption, QStringLiteral("Shape")) << "an unnamed shape";
}

// Alignment is matched by exact lower-case word; anything else in the table, including the empty
// string and "Center", is shown as justify.
TEST(ElementLoaders, TextAlignmentAndActionIndicator)
{
    struct Case {
        const char* align;
        const char* shown;
    };
    const Case cases[] = { { "left", "left" }, { "center", "center" }, { "right", "right" }, { "justify", "justify" },
        { "", "justify" }, { "Center", "justify" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        core::Ttxt text;
        text.Setalign(QString::fromLatin1(c.align));
        core::Ttxt copy;
        EXPECT_EQ(LoadTextValues(text, copy).align, QString::fromLatin1(c.shown));
    }
    core::Ttxt text;
    text.effenter()->Setvalue(QStringLiteral("Fly in"));
    core::Ttxt copy;
    EXPECT_FALSE(LoadTextValues(text, copy).hasAction);
    EXPECT_EQ(copy.effenter()->value(), QStringLiteral("Fly in")) << "the working copy holds the effects";
    // A new text has no action, and any edit to the element shows up only in the next load, since
    // the returned values are a snapshot.
    text.action()->Setactionid(2);
    EXPECT_TRUE(LoadTextValues(text, copy).hasAction);
}
