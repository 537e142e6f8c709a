/*
 * Checks changes to elements already on the page: their order, their text, and the dialog a double
 * click opens for each kind. A move or a double-click edit has to reach three places together: the
 * page, the movie as one request, and the undo history; one without effect must leave all three
 * untouched. ChangeElementLayer needs the adapter alone, while EditElement and EditTextContent
 * take the context, whose scripted dialogs supply the answers.
 */
#include "elementsfixture.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/elements/textcontent.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;
using Answer = elementstest::ScriptedDialogs::Answer;

TEST(ElementLayers, CommandsMoveWithinThePageOnly)
{
    struct Case {
        const char* what;
        int index;
        // 0 brings to the front, 1 sends to the back, 2 goes one up and 3 one down.
        int command;
        int expected;
        const char* order; // the captions after the command
    };
    // A higher index is further in front, and 1 is the lowest place because the page picture keeps
    // 0. For example, command 0 on index 2 of a b c takes b out and puts it at 3, giving a c b. An
    // element already at the end it is sent to keeps its index.
    const Case cases[] = {
        { "to the front from the bottom", 1, 0, 3, "b c a" },
        { "to the front from the middle", 2, 0, 3, "a c b" },
        { "to the front at the top", 3, 0, 3, "a b c" },
        { "to the back from the top", 3, 1, 1, "c a b" },
        { "to the back from the middle", 2, 1, 1, "b a c" },
        { "to the back at the bottom", 1, 1, 1, "a b c" },
        { "one up from the middle", 2, 2, 3, "a c b" },
        { "one up at the top", 3, 2, 3, "a b c" },
        { "one down from the middle", 2, 3, 1, "b a c" },
        { "one down at the bottom", 1, 3, 1, "a b c" },
        { "an unknown command leaves it above the page picture", 2, 7, 2, "a b c" },
        { "a negative command too", 2, -1, 2, "a b c" },
        { "the page picture never moves", 0, 0, 0, "a b c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        // The captions land on indices 1, 2 and 3, which is what the index column counts on.
        for (const char* caption : { "a", "b", "c" })
            editortest::AddText(f.page(), QString::fromLatin1(caption));
        EXPECT_EQ(ChangeElementLayer(f.adapter, c.index, c.command), c.expected);
        QStringList order;
        for (int i = 1; i < f.page().Count(); ++i)
            order << f.page().GetElement(i)->caption();
        EXPECT_EQ(order.join(u' '), QString::fromLatin1(c.order));
        EXPECT_EQ(f.page().GetElement(0)->ClassName(), QStringLiteral("Timg"));
        // Both outcomes matter: a move gives exactly one as_move with the old and the new index,
        // and a command without effect must not leave an undo step that would undo nothing.
        if (c.expected != c.index) {
            EXPECT_EQ(f.movie.calls, QStringList { QStringLiteral("as_move(%1, %2)").arg(c.index).arg(c.expected) });
            EXPECT_EQ(f.lastKind(), UndoKind::Move);
        } else {
            EXPECT_TRUE(f.movie.calls.isEmpty());
            EXPECT_EQ(f.undo.count(), 0);
        }
    }
}

TEST(ElementEdits, TextContentComparesCaseSensitively)
{
    struct Case {
        const char* what;
        bool introduction;
        Answer answer;
        bool changed;
        const char* content;
        const char* content2;
        const char* dialog;
    };
    // Turning hello into Hello must count as a change. The content2 column is read only for the
    // Introduction cases; in the others the stored second text, two, is expected whatever the
    // table says.
    const Case cases[] = {
        { "a case-only edit is a change", false, { 1, "Hello" }, true, "Hello", "", "AddText 0 1" },
        { "the same text is no change", false, { 1, "hello" }, false, "hello", "", "AddText 0 1" },
        { "cancelled", false, { 2, "other" }, false, "hello", "", "AddText 0 1" },
        { "Introduction: only the second field changed", true, { 1, "hello", "Two" }, true, "hello", "Two",
            "AddText 1 1" },
        { "Introduction: both the same", true, { 1, "hello", "two" }, false, "hello", "two", "AddText 1 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        auto text = std::make_unique<core::Tdytxt>();
        text->Setcontent(QStringLiteral("hello"));
        text->Setcontent2(QStringLiteral("two"));
        // The element's own style decides the layout here, not the DynamicTextStyle global: the
        // fixture's global names Title.swf, yet the Introduction cases are asked with layout 1.
        text->Setsrcorg(c.introduction ? QStringLiteral("/e/DyText/introduction.swf") : QStringLiteral("/e/t.swf"));
        const int index = f.page().AddElement(std::move(text));
        f.dialogs.answers = { c.answer };
        const TextContentEdit edit = EditTextContent(f.context, index);
        EXPECT_EQ(edit.changed, c.changed);
        EXPECT_EQ(f.dialogs.calls.join(u';'), QString::fromLatin1(c.dialog));
        // With one field the dialog is opened with an empty second text even though the element
        // holds one, so the hidden text is not offered.
        EXPECT_EQ(f.dialogs.offered.value(0), c.introduction ? QStringLiteral("hello|two") : QStringLiteral("hello|"));
        const auto* stored = dynamic_cast<core::Tdytxt*>(f.page().GetElement(index));
        EXPECT_EQ(stored->content(), QString::fromLatin1(c.content));
        // The hidden second text must survive a one-field edit; writing back the dialog's empty
        // one would erase it.
        EXPECT_EQ(stored->content2(), c.introduction ? QString::fromLatin1(c.content2) : QStringLiteral("two"));
        EXPECT_EQ(edit.elementXml, c.changed ? stored->GetXml() : QString());
    }
}

// A double click opens the element's dialog in edit mode; a change is one undoable step sent to the movie.
TEST(ElementEdits, DoubleClickEditsByKind)
{
    struct Case {
        const char* what;
        // A factory and not a finished element, because the sandbox path and PageEditorResFolder
        // are right only once the case's own fixture exists.
        std::function<std::unique_ptr<core::TBaseElem>(ElementsFixture&)> make;
        Answer answer;
        const char* dialog;
        std::function<QString(const core::TBaseElem&)> value; // what the edit changed
        const char* expected;
        const char* request;
        UndoKind kind;
    };
    auto image = [](int type, const char* source) {
        return [type, source](ElementsFixture& f) {
            auto img = std::make_unique<core::Timg>();
            img->Setfiletype(type);
            auto src = std::make_unique<core::Tsrc>();
            src->Setnodevalue(QString::fromLatin1(source).replace(QLatin1String("<root>"), f.sandbox.root()));
            img->AddSrc(std::move(src));
            return std::unique_ptr<core::TBaseElem>(std::move(img));
        };
    };
    // File type and file name in one text, such as 4 b.gif; the folder is cut off, so the expected
    // text need not know the sandbox path. A YouTube id has no slash and stays whole.
    auto imageValue = [](const core::TBaseElem& e) {
        const auto& img = dynamic_cast<const core::Timg&>(e);
        return QStringLiteral("%1 %2").arg(img.filetype()).arg(QFileInfo(img.GetSrc(0)->nodevalue()).fileName());
    };
    // For pictures the type is worked out again from the new file: going from a.png to b.gif turns
    // 0 into 4, and the way back turns 4 into 0. The gallery differs from the rest: its change
    // lies in the list file, so the request carries a third argument and the step is of the
    // Resource kind.
    const Case cases[] = {
        { "a picture becomes a GIF", image(0, "<root>pictures/a.png"), { 1, "<root>pictures/b.gif" }, "AddMedia 0 1",
            imageValue, "4 b.gif", "as_modify(<xml>, 1)", UndoKind::Properties },
        { "a GIF becomes a picture", image(4, "<root>pictures/b.gif"), { 1, "<root>pictures/a.png" }, "AddMedia 0 1",
            imageValue, "0 a.png", "as_modify(<xml>, 1)", UndoKind::Properties },
        { "SWF", image(1, "<root>pictures/m.swf"), { 1, "<root>pictures/n.swf" }, "AddSwf 1", imageValue, "1 n.swf",
            "as_modify(<xml>, 1)", UndoKind::Properties },
        { "YouTube", image(2, "abc"), { 1, "xyz" }, "AddOnlineMedia 1 1", imageValue, "2 xyz", "as_modify(<xml>, 1)",
            UndoKind::Properties },
        { "Flickr", image(3, "https://f/1.jpg"), { 1, "https://f/2.jpg" }, "AddOnlineMedia 0 1", imageValue, "3 2.jpg",
            "as_modify(<xml>, 1)", UndoKind::Properties },
        { "Vimeo",
            [](ElementsFixture&) {
                auto v = std::make_unique<core::Tvim>();
                v->Setsrc(QStringLiteral("1"));
                return std::unique_ptr<core::TBaseElem>(std::move(v));
            },
            { 1, "2" }, "AddOnlineMedia 2 1",
            [](const core::TBaseElem& e) { return dynamic_cast<const core::Tvim&>(e).src(); }, "2",
            "as_modify(<xml>, 1)", UndoKind::Properties },
        { "video",
            [](ElementsFixture&) {
                auto v = std::make_unique<core::Tvid>();
                v->Setsrc(QStringLiteral("https://v/1.mp4"));
                return std::unique_ptr<core::TBaseElem>(std::move(v));
            },
            { 1, "https://v/2.mp4" }, "AddMedia 4 1",
            [](const core::TBaseElem& e) { return dynamic_cast<const core::Tvid&>(e).src(); }, "https://v/2.mp4",
            "as_modify(<xml>, 1)", UndoKind::Properties },
        { "gallery: its list file rewritten",
            [](ElementsFixture&) {
                auto g = std::make_unique<core::Tgal>();
                g->Setxml(PageEditorResFolder + "gal_1_0.xml");
                // The old list has to be on disk before the edit, since the undo step is expected
                // to give a.jpg as its earlier text.
                WriteGalleryXml(QStringLiteral("a.jpg"), g->xml());
                return std::unique_ptr<core::TBaseElem>(std::move(g));
            },
            { 1, "", "", "a.jpg|b.jpg" }, "AddGallery 1",
            [](const core::TBaseElem& e) { return ReadGalleryFileList(dynamic_cast<const core::Tgal&>(e).xml()); },
            "a.jpg|b.jpg", "as_modify(<xml>, 1, true)", UndoKind::Resource },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        for (const char* name : { "pictures/a.png", "pictures/b.gif", "pictures/m.swf", "pictures/n.swf" })
            f.file(QString::fromLatin1(name));
        const int index = f.page().AddElement(c.make(f));
        const QString before = c.value(*f.page().GetElement(index));
        Answer answer = c.answer;
        answer.value.replace(QLatin1String("<root>"), f.sandbox.root());
        f.dialogs.answers = { answer };
        EXPECT_TRUE(EditElement(f.context, index));
        EXPECT_EQ(f.dialogs.calls.join(u';'), QString::fromLatin1(c.dialog));
        EXPECT_EQ(c.value(*f.page().GetElement(index)), QString::fromLatin1(c.expected));
        EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.request) });
        // One edit on an empty history makes two entries, the state before it and the edit itself;
        // asserted because steps 0 and 1 are read below.
        ASSERT_EQ(f.undo.count(), 2);
        EXPECT_EQ(f.lastKind(), c.kind);
        // The snapshot holds the element as it was before the dialog; a list file's text travels with the step.
        if (c.kind != UndoKind::Resource) {
            EXPECT_EQ(c.value(*f.undo.step(0).page().GetElement(index)), before);
        } else {
            EXPECT_EQ(f.undo.step(1).beforeText(), QStringLiteral("a.jpg"));
            EXPECT_EQ(f.undo.step(1).text(), QStringLiteral("a.jpg|b.jpg"));
        }
    }
}

TEST(ElementEdits, CancelledOrRefusedEditsChangeNothing)
{
    ElementsFixture f;
    f.file(QStringLiteral("pictures/a.png"));
    auto img = std::make_unique<core::Timg>();
    auto src = std::make_unique<core::Tsrc>();
    src->Setnodevalue(f.sandbox.root() + "pictures/a.png");
    img->AddSrc(std::move(src));
    const int index = f.page().AddElement(std::move(img));
    const QString before = f.page().GetXml();
    // The first answer cancels, the second picks a file that was never created. The third call, on
    // the page picture, must not open a dialog at all, so no answer is queued for it.
    f.dialogs.answers = { { 2 }, { 1, f.sandbox.root() + "pictures/deleted.png" } };
    EXPECT_FALSE(EditElement(f.context, index));
    EXPECT_FALSE(EditElement(f.context, index));
    EXPECT_FALSE(EditElement(f.context, 0)) << "the page picture has no dialog";
    // Two dialogs for three calls, and one warning: the missing picture gives it, the cancel is
    // silent.
    EXPECT_EQ(f.dialogs.calls.size(), 2);
    EXPECT_EQ(f.dialogs.warnings.size(), 1);
    // Comparing the XML of the whole page also catches a half-applied edit, such as a changed file
    // type with the old path.
    EXPECT_EQ(f.page().GetXml(), before);
    EXPECT_TRUE(f.movie.calls.isEmpty());
    EXPECT_EQ(f.undo.count(), 0);
}
