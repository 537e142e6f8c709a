/*
 * Exercises the object tree under the model classes: how a change travels up to a root, how trees
 * are copied, how lists own and order their items, and how classes are found and built by name.
 * Most tests build a small book of chapters and pages, act on one node, and then look at flags,
 * handler calls, item order or saved XML. Tests of the modified flag clear it first, so that
 * building the tree cannot be mistaken for the step being checked. Lookups by class name need
 * RegisterTestModel to have run.
 */
#include "testmodel.h"

#include "core/model/classregistry.h"
#include "core/model/modelerror.h"

#include <gtest/gtest.h>

using namespace core;
using namespace testmodel;

namespace {

// Each page gets its index as its width, which serves as a label in the list tests: three pages
// carry 0, 1 and 2. The returned book owns the whole tree, so raw pointers taken from it last only
// as long as it does.
std::unique_ptr<TTestBook> BookWithPages(int pages)
{
    auto book = std::make_unique<TTestBook>();
    auto chapter = std::make_unique<Tchap>();
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_unique<Tpg>();
        page->m_width = i;
        chapter->Add(std::move(page));
    }
    book->Add(std::move(chapter));
    return book;
}

// Reads the labels in list order, so one comparison shows which pages are left and where. The
// result of ItemAs is used unchecked, so the chapter must hold nothing but pages.
QList<int> Widths(const Tchap& chapter)
{
    QList<int> widths;
    for (int i = 0; i < chapter.Count(); ++i)
        widths << chapter.ItemAs<Tpg>(i)->m_width;
    return widths;
}

} // namespace

TEST(ModelChanges, ChangedClimbsTheParentChainToTheFirstTreeRoot)
{
    auto book = BookWithPages(1);
    Tchap* chapter = book->chapter(0);
    auto* page = chapter->ItemAs<Tpg>(0);
    auto elem = std::make_unique<Telem>();
    // The raw pointer is taken before the move, because elem is empty once the page owns the
    // element.
    Telem* element = elem.get();
    page->Add(std::move(elem));

    QList<TBaseObj*> seen;
    book->SetOnChange([&](TBaseObj* obj) { seen << obj; });
    chapter->SetOnChange([&](TBaseObj* obj) { seen << obj; });
    element->Changed();
    // The climb goes from element to page to chapter to book. Each handler receives the object it
    // was set on, not the element that changed, and the nearer root reports first.
    EXPECT_EQ(seen, (QList<TBaseObj*> { chapter, book.get() }));
    EXPECT_TRUE(element->IsChanged());
    EXPECT_TRUE(page->IsChanged());
    EXPECT_TRUE(book->IsChanged());
}

TEST(ModelChanges, ListNotificationsMarkTheTreeModified)
{
    auto book = BookWithPages(2);
    book->SetModified(false);
    book->font()->SetColor(5);
    EXPECT_FALSE(book->Modified()) << "a font's colour does not notify";
    book->font()->SetSize(0);
    EXPECT_FALSE(book->Modified()) << "setting the same size does not notify";
    book->font()->SetSize(12);
    EXPECT_TRUE(book->font()->ListChanged());
    EXPECT_TRUE(book->IsChanged()) << "the font reports to its owner";

    book->SetModified(false);
    book->chapter(0)->Delete(0);
    EXPECT_TRUE(book->chapter(0)->ListChanged());
    EXPECT_FALSE(book->Modified()) << "Changed of an item is no list notification of the root";
    // The book has a single chapter, so 0 with 0 is the one valid pair. Even this exchange, which
    // alters no order, must count as a list notification.
    book->Exchange(0, 0);
    EXPECT_TRUE(book->Modified());

    book->SetModified(false);
    // Writing the field directly bypasses the setter, so the next line sets a value equal to the
    // present one.
    book->m_about = QStringLiteral("same");
    book->SetPropertyText(u"about", QStringLiteral("same"));
    EXPECT_FALSE(book->Modified()) << "a table setter notifying only on change";
}

TEST(ModelChanges, ATreeInsideATreeStopsPropagation)
{
    TTestBook book;
    book.SetModified(false);
    int calls = 0;
    book.SetOnChange([&](TBaseObj*) { ++calls; });
    // The marks object has no parent, so its change has nowhere to climb and marks only itself.
    // The font, by contrast, is linked to the book both as parent and as parent list.
    EXPECT_EQ(book.marks()->Parent(), nullptr);
    book.marks()->SetPropertyText(u"count", QStringLiteral("3"));
    EXPECT_TRUE(book.marks()->Modified());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.font()->Parent(), &book);
    EXPECT_EQ(book.font()->ParentList(), &book);
}

TEST(ModelChanges, ReadingPropertiesReportsNothing)
{
    TTestBook book;
    int calls = 0;
    book.SetOnChange([&](TBaseObj*) { ++calls; });
    book.SetModified(false);
    book.LoadXmlText(R"(<testbook about="x"><font Size="3"/><marks count="2"/></testbook>)");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(book.marks()->m_count, 2);
    // The handler stays silent during loading, yet the flags end up set, so a caller cannot take
    // the lack of calls as a sign of an unchanged tree.
    EXPECT_TRUE(book.IsChanged());
    EXPECT_TRUE(book.ListChanged());
}

TEST(ModelCopy, AssignFromMakesAnIndependentDeepCopy)
{
    auto source = MakeSampleBook();
    int calls = 0;
    // The handler is set before the copy is made, because AssignFrom is expected to carry it over.
    source->SetOnChange([&](TBaseObj*) { ++calls; });
    TTestBook copy;
    copy.AssignFrom(*source);
    EXPECT_EQ(copy.SaveXmlText(), source->SaveXmlText());
    EXPECT_NE(copy.chapter(0)->ItemAs<Tspreadpg>(1), nullptr) << "items keep their exact class";
    EXPECT_NE(copy.font(), source->font());
    EXPECT_EQ(copy.chapter(0)->Parent(), &copy);

    // The saved XML is the reference for the edits below. They touch a list, a nested text, the
    // font and the notes, so an object shared at one of these places would show up in the source's
    // XML.
    const QByteArray before = source->SaveXmlText();
    copy.chapter(0)->Delete(0);
    copy.chapter(1)->ItemAs<Tpg>(0)->ItemAs<Ttext>(0)->m_nodevalue = QStringLiteral("changed");
    copy.font()->SetName(QStringLiteral("Other"));
    copy.notes()->Setnodevalue(QStringLiteral("other"));
    EXPECT_EQ(source->SaveXmlText(), before);

    // The edits to the copy may already have called the shared handler, so the count restarts to
    // measure the single call below.
    calls = 0;
    copy.Changed();
    EXPECT_EQ(calls, 1) << "the change handler is shared";
}

TEST(ModelLists, AddChecksTheItemClassAndKindInsertTheKindOnly)
{
    TTestBook book;
    const struct {
        const char* what;
        std::unique_ptr<TBaseObj> (*make)();
        bool added;
        bool inserted;
    } cases[] = {
        { "a chapter", [] { return std::unique_ptr<TBaseObj>(new Tchap); }, true, true },
        { "a page", [] { return std::unique_ptr<TBaseObj>(new Tpg); }, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = c.make();
        const int count = book.Count();
        // std::move only offers the pointer. A refused item must still be in it afterwards, since
        // the Insert below passes the same one again.
        const int index = book.Add(std::move(item));
        EXPECT_EQ(index >= 0, c.added);
        EXPECT_EQ(book.Count(), count + (c.added ? 1 : 0));
        EXPECT_EQ(item == nullptr, c.added) << "a refused item stays with the caller";
        if (!c.added) {
            // The page that Add refused goes in through Insert, which then makes the book its
            // parent. This grows the list, so count is read afresh in each pass.
            EXPECT_EQ(book.Insert(0, std::move(item)), 0);
            EXPECT_EQ(book.GetItem(0)->Parent(), &book);
        }
    }
    Tchap chapter;
    auto element = std::make_unique<Telem>();
    EXPECT_EQ(chapter.Add(std::move(element)), -1);
    EXPECT_EQ(chapter.Insert(0, std::move(element)), -1) << "a chapter holds pages only";
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(chapter.Add(std::make_unique<Tspreadpg>()), 0) << "any page kind";
}

TEST(ModelLists, IndexErrorsNameTheIndex)
{
    auto book = BookWithPages(3);
    Tchap& chapter = *book->chapter(0);
    const struct {
        const char* what;
        void (*op)(Tchap&);
        const char* message;
    } cases[] = {
        { "Delete(Count)", [](Tchap& c) { c.Delete(3); }, "List index out of bounds (3)" },
        { "Delete(-1)", [](Tchap& c) { c.Delete(-1); }, "List index out of bounds (-1)" },
        { "Move to Count", [](Tchap& c) { c.Move(0, 3); }, "List index out of bounds (3)" },
        { "Move from Count", [](Tchap& c) { c.Move(3, 0); }, "List index out of bounds (3)" },
        { "Insert beyond Count", [](Tchap& c) { c.Insert(4, std::make_unique<Tpg>()); },
            "List index out of bounds (4)" },
        { "GetItem(Count)", [](Tchap& c) { c.GetItem(3); }, "List index out of bounds (3)" },
        { "Exchange", [](Tchap& c) { c.Exchange(0, 5); }, "List index out of bounds (5)" },
        { "Extract", [](Tchap& c) { c.Extract(7); }, "List index out of bounds (7)" },
    };
    // The cases share one chapter, so a failed call that altered the list would also upset the
    // later ones. The widths are therefore compared after each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.op(chapter);
            ADD_FAILURE() << "no error";
        } catch (const ListError& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(Widths(chapter), (QList<int> { 0, 1, 2 }));
    }
    // Insert accepts one index more than the other calls: with three pages, 3 appends and 4 is an
    // error.
    chapter.Insert(3, std::make_unique<Tpg>());
    EXPECT_EQ(chapter.Count(), 4) << "Insert(Count) appends";
}

TEST(ModelLists, MoveExchangeAndDeleteSelf)
{
    auto book = BookWithPages(4);
    Tchap& chapter = *book->chapter(0);
    // The target index counts after the removal: taking 0 out of 0, 1, 2, 3 leaves 1, 2, 3, and
    // putting it back at index 2 gives 1, 2, 0, 3.
    chapter.Move(0, 2);
    EXPECT_EQ(Widths(chapter), (QList<int> { 1, 2, 0, 3 }));
    chapter.Move(1, 1);
    chapter.Exchange(0, 3);
    EXPECT_EQ(Widths(chapter), (QList<int> { 3, 2, 0, 1 }));
    Tpg* page = chapter.ItemAs<Tpg>(1);
    EXPECT_EQ(page->IndexInParent(), 1);
    // The page at index 1 carries label 2, so 3, 0, 1 remain. The pointer must not be used after
    // this call.
    page->DeleteSelf();
    EXPECT_EQ(Widths(chapter), (QList<int> { 3, 0, 1 }));
    Tpg detached;
    EXPECT_EQ(detached.IndexInParent(), -1);
    // Without a parent list there is no index to delete, so the call throws where IndexInParent
    // merely returns -1.
    EXPECT_THROW(detached.DeleteSelf(), ListError);
}

TEST(ModelLists, PagesMovedToAnotherListBelongToIt)
{
    auto book = BookWithPages(2);
    book->Add(std::make_unique<Tchap>());
    Tchap& from = *book->chapter(0);
    Tchap& to = *book->chapter(1);

    to.Add(from.Extract(0));
    Tpg* moved = to.ItemAs<Tpg>(0);
    EXPECT_EQ(moved->Parent(), &to);
    moved->DeleteSelf();
    EXPECT_EQ(to.Count(), 0);
    EXPECT_EQ(from.Count(), 1) << "DeleteSelf acts on the new list";

    auto replacement = std::make_unique<Tpg>();
    replacement->m_width = 9;
    Tpg* put = replacement.get();
    // Page 0 has moved to the other chapter, so index 0 now holds the page of width 1. Put returns
    // that page to the caller, who then owns it.
    std::unique_ptr<TBaseObj> old = from.Put(0, std::move(replacement));
    ASSERT_NE(old, nullptr) << "the replaced page is handed back";
    EXPECT_EQ(static_cast<Tpg*>(old.get())->m_width, 1);
    EXPECT_EQ(put->Parent(), &from);
}

TEST(ModelFont, StyleBits)
{
    TFontObj font;
    EXPECT_TRUE(font.Name().isEmpty());
    EXPECT_EQ(font.Color() + font.Size() + int(font.Style()), 0);
    // Bit 0x20 belongs to none of the three named styles and must survive their setters. Bold adds
    // 0x01 and underline 0x10, giving 0x31, and clearing bold leaves 0x30.
    font.SetStyle(0x20);
    font.SetBold(true);
    font.SetUnderline(true);
    EXPECT_EQ(font.Style(), 0x31u);
    EXPECT_TRUE(font.GetBold() && font.GetUnderline() && !font.GetItalic());
    font.SetItalic(false);
    font.SetBold(false);
    EXPECT_EQ(font.Style(), 0x30u);
}

TEST(ModelRegistry, FindsClassesAndTheirAncestorsIgnoringAsciiCase)
{
    RegisterTestModel();
    RegisterTestModel(); // again: harmless
    EXPECT_EQ(GetModelClass(u"tspreadpg"), &Tspreadpg::StaticClass());
    EXPECT_EQ(GetModelClass(u"TPG"), &Tpg::StaticClass()) << "registered as an ancestor of Tspreadpg";
    EXPECT_EQ(GetModelClass(u"telem"), &Telem::StaticClass());
    // One letter beyond ASCII makes this a different name. GetModelClass answers an unknown name
    // with null, while FindModelClass throws.
    EXPECT_EQ(GetModelClass(u"Tpg\u0130"), nullptr);
    EXPECT_THROW(FindModelClass(u"Tnothing"), ModelError);
}

TEST(ModelRegistry, EveryRegisteredClassBuildsItsOwnClass)
{
    RegisterTestModel();
    for (const ClassInfo* info : RegisteredModelClasses()) {
        SCOPED_TRACE(info->name.toStdString());
        const std::unique_ptr<TBaseObj> obj = info->create(nullptr);
        // The addresses are compared, not the names, so a class that inherits ClassType from its
        // ancestor fails here.
        EXPECT_EQ(&obj->ClassType(), info) << "a class without its own PAGEWING_MODEL_CLASS";
    }
}

TEST(ModelRegistry, RedeclaredPropertiesKeepTheirAncestorsPlace)
{
    QStringList names;
    for (const PropInfo& prop : Ttext::StaticClass().props)
        names << prop.name + QLatin1Char(':') + prop.omit.describe();
    // The string fixes both the order of the properties and the rule for omitting each one, so
    // moving a property or changing its rule breaks the test.
    EXPECT_EQ(names.join(QLatin1Char(' ')),
        QStringLiteral(
            R"(x:unless "0" width:always written height:always written name:unless "" font:always written nodevalue:always written)"));
}
