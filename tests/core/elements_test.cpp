/*
 * Builds page elements in memory, writes them as XML and compares the attributes, children and
 * values that come out, then reads XML back to see what survives. New and lightly edited elements
 * go through one table; a picture and a whole book make the round trip, the book through a file
 * and through a direct copy as well. A page with an element it cannot take is read too, and its
 * warning is caught through the model's warning sink. That sink outlives a single test, so the
 * test that sets it also clears it.
 */
#include "xmlshape.h"

#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/model/modelwarnings.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using namespace testsupport;

namespace {

// Child names expected of elements that carry effects, in the order they are written. The list is
// returned by value, so a row can append to its own copy, as the picture row does with "src".
QStringList Effects() { return { "action", "effmenter", "effenter", "effleave" }; }

} // namespace

// What a fresh or lightly edited element writes: defaults left out, the listed attributes always there.
TEST(PageElements, WriteTheirAttributesByTheirRules)
{
    TestSandbox sandbox;
    const struct {
        const char* what;
        std::function<std::unique_ptr<TBaseObjList>()> make;
        QStringList attributes;
        QStringList children;
    } rows[] = {
        { "picture with one source",
            [] {
                auto img = std::make_unique<Timg>();
                img->AddSrc(std::make_unique<Tsrc>());
                return img;
            },
            { "alpha", "rotation", "caption", "event", "mask", "filetype", "id", "ytparam" }, Effects() << "src" },
        { "text of size 12 in tahoma", [] { return std::make_unique<Ttxt>(); },
            { "alpha", "rotation", "caption", "event", "content", "onlywhenactive" }, Effects() },
        { "text of size 14",
            [] {
                auto text = std::make_unique<Ttxt>();
                // 12 is the size left out on writing, so 14 makes "size" appear, behind the
                // attributes that are always there.
                text->Setsize(14);
                return text;
            },
            { "alpha", "rotation", "caption", "event", "content", "onlywhenactive", "size" }, Effects() },
        { "video", [] { return std::make_unique<Tvid>(); },
            { "alpha", "rotation", "caption", "loop", "onlywhenactive", "stoptopreview" }, {} },
        { "moved and scaled shape",
            [] {
                auto area = std::make_unique<Tarea>();
                area->Setleft(5);
                area->SetscaleX(2);
                area->Setposition(QStringLiteral("custom"));
                area->Setkar(true);
                return area;
            },
            // "custom" is the omitted text, but a new element is placed otherwise: written, so it reads back.
            { "left", "scaleX", "position", "alpha", "rotation", "kar", "caption", "event" }, Effects() },
        { "single sound", [] { return std::make_unique<Tsnd>(); }, { "alpha", "rotation", "caption" }, {} },
        { "new action", [] { return std::make_unique<Taction>(); },
            { "actionid", "gui", "widthpop", "heightpop", "galxml" }, { "wincontents" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The element is a temporary that dies with this statement; the checks below need just the
        // XML made from it. The lists are compared in order, so a moved attribute fails like a
        // missing one.
        const auto element = Written(*row.make());
        EXPECT_EQ(AttributeNames(*element), row.attributes);
        EXPECT_EQ(ChildNames(*element), row.children);
    }
    // The table compares names alone; here some of the values that a new element writes are pinned
    // as well.
    const auto img = Written(Timg());
    EXPECT_EQ(img->name(), QStringLiteral("img"));
    EXPECT_EQ(img->attribute(QStringLiteral("ytparam")), QStringLiteral("autoplay=0&loop=0"));
    const auto video = Written(Tvid());
    EXPECT_EQ(video->attribute(QStringLiteral("loop")), QStringLiteral("true"));
    EXPECT_EQ(video->attribute(QStringLiteral("stoptopreview")), QStringLiteral("false"));
    const auto action = Written(Taction());
    EXPECT_EQ(action->attribute(QStringLiteral("widthpop")), QStringLiteral("400"));
    EXPECT_EQ(action->attribute(QStringLiteral("heightpop")), QStringLiteral("300"));
}

TEST(PageElements, PictureReadsBackOneSourcePerSourceElement)
{
    TestSandbox sandbox;
    Timg img;
    auto src = std::make_unique<Tsrc>();
    src->Setnodevalue(QStringLiteral("files/pages/1.jpg"));
    img.AddSrc(std::move(src));
    Timg read;
    // Read into a new picture, which has no sources of its own, so the count of 1 below comes from
    // the XML.
    read.ReadFromNode(*Written(img));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetSrc(0)->nodevalue(), QStringLiteral("files/pages/1.jpg"));
    // Compared by address: the action has to belong to the picture that was read, not to the one
    // that was written.
    EXPECT_EQ(read.action()->Parent(), &read);
}

TEST(PageElements, SingleSoundIsReportedAndTheRestOfThePageRead)
{
    TestSandbox sandbox;
    QStringList warnings;
    // The sink holds a reference to the local list, so it has to be cleared before the list goes
    // out of scope.
    SetModelWarningSink([&](const QString& text) { warnings << text; });
    Tpage page;
    page.ReadFromNode(*XmlElement::parse(R"(<page><snd src="a.mp3"/><txt content="after"/></page>)"));
    SetModelWarningSink({});
    EXPECT_EQ(warnings, QStringList({ "Please Register Class [Tsnd] on BookProj initialization " }));
    // The refused sound takes up no slot: the text, second in the XML, is the page's item 0.
    ASSERT_EQ(page.Count(), 1);
    EXPECT_EQ(page.ItemAs<Ttxt>(0)->content(), QStringLiteral("after"));
}

TEST(Actions, PopupTextWithMarkupSurvivesAndWorkingValuesStayInMemory)
{
    TestSandbox sandbox;
    TBook book;
    Tpage* page = book.AddChapter()->AddPage();
    auto text = std::make_unique<Ttxt>();
    // A plain pointer into the text element, which keeps ownership; the values are set before the
    // element moves to the page.
    Taction* action = text->action();
    action->Setactionid(4);
    // Besides markup characters the value holds "]]>", the sequence that ends a CDATA section and
    // may not stand bare in XML text.
    action->wincontents()->Setnodevalue(QStringLiteral("<b>&]]></b>"));
    action->SetGallery(QStringLiteral("one|two"));
    action->SetVideoGUI(QStringLiteral("skin"));
    page->AddElement(std::move(text));

    const QString file = sandbox.root() + QStringLiteral("work/book.xml");
    book.SaveToFile(file);
    TBook copy;
    copy.AssignFrom(book);
    TBook read;
    read.LoadFromFile(file);
    // The same checks run on the direct copy and on the book read from disk: gallery and video GUI
    // must be empty in both, so AssignFrom may not carry them over either.
    for (const TBook* loaded : { &copy, &read }) {
        const Taction* readAction = loaded->GetChapter(0)->GetPage(0)->ItemAs<Ttxt>(0)->action();
        EXPECT_EQ(readAction->wincontents()->nodevalue(), QStringLiteral("<b>&]]></b>"));
        EXPECT_EQ(readAction->actionid(), 4);
        EXPECT_EQ(readAction->Gallery(), QString());
        EXPECT_EQ(readAction->VideoGUI(), QString());
    }
}
