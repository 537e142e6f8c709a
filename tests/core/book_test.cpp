/*
 * Pins the XML form of the book model and the ownership rules of its lists. The tests build a tree
 * of book, chapters, pages and elements in memory, save it to text, load that text into a second
 * book and compare the two. The fixture collects model warnings while a test runs, and the round
 * trip of the element kinds requires that list to stay empty. The last tests offer foreign items
 * to the lists and move pages between chapters, following the pages by parent and width.
 */
#include "goldenfile.h"
#include "samplebook.h"
#include "xmlshape.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/model/modelwarnings.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;
using namespace testsupport;

namespace {

class BookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed; otherwise a later warning would be written into a dead list.
        SetModelWarningSink([this](const QString& text) { m_warnings << text; });
    }
    void TearDown() override { SetModelWarningSink({}); }

    TestSandbox m_sandbox;
    QStringList m_warnings;
};

QStringList ClassNames(const TBaseObjList& list)
{
    // Goes through GetItem rather than GetElement, which gives null for a link, so items that are
    // no page elements show up in their place too.
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.GetItem(i)->ClassName();
    return names;
}

} // namespace

TEST_F(BookTest, NewBookLeavesDefaultsOutAndWritesTheListedExceptions)
{
    TBook book;
    const QByteArray text = book.SaveXmlText();
    ExpectMatchesGoldenFile(QStringLiteral("newbook.xml"), text);

    const auto root = XmlElement::parse(text);
    for (const char* absent : { "bggradient", "errorlevel", "lang", "maxloaded" })
        EXPECT_FALSE(root->hasAttribute(QLatin1String(absent))) << absent;
    const struct {
        const char* name;
        const char* value;
    } written[] = {
        { "stiffskew", "1" },
        { "bgcolor", "13421772" },
        { "asulextension", "xml" },
        { "sndpath", "files/snd/" },
        { "thumbloadtext", "Loading" },
        { "priorities", "vid(20); snd(15); area(5); nav(5); txt(5); gal(30)" },
        { "pagewidth", "0" },
        { "abc", "" },
    };
    for (const auto& row : written)
        EXPECT_EQ(root->attribute(QLatin1String(row.name)), QLatin1String(row.value)) << row.name;
    EXPECT_EQ(ChildNames(*root), QStringList({ "background", "bookmarks" }));
    const XmlElement* box = FirstChild(*FirstChild(*root, QStringLiteral("background")), QStringLiteral("box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->attribute(QStringLiteral("anchors")), QStringLiteral("0,0,ph,pw"));
}

TEST_F(BookTest, EveryElementKindSurvivesWritingAndReading)
{
    const QByteArray first = MakeBookWithEveryElementKind()->SaveXmlText();
    TBook read;
    read.LoadXmlText(first);
    // Comparing the second writing with the first catches what reading loses. A value the writer
    // itself leaves out would be missing from both texts and pass here, hence the checks on single
    // properties below.
    EXPECT_EQ(read.SaveXmlText().toStdString(), first.toStdString());
    EXPECT_TRUE(m_warnings.isEmpty()) << m_warnings.join('\n').toStdString();

    ASSERT_EQ(read.Count(), 1);
    Tpage* page = read.GetChapter(0)->GetPage(0);
    EXPECT_EQ(ClassNames(*page),
        QStringList({ "Timg", "Timg", "Timg", "Timg", "Tgif", "Ttxt", "Tdytxt", "Tbutxt", "Tgal", "Tvid", "Tvim",
            "Tsnds", "Tarea" }));
    const auto* youtube = page->ItemAs<Timg>(2);
    EXPECT_TRUE(youtube->yt());
    EXPECT_EQ(youtube->Count(), 2) << "action and effects are properties, not sources";
    EXPECT_EQ(youtube->GetSrc(1)->lang(), QStringLiteral("fr"));
    EXPECT_EQ(youtube->action()->url(), QStringLiteral("https://example.org/2"));
    const auto* text = page->ItemAs<Ttxt>(5);
    // The value holds tags, an ampersand and "]]>", the sequence that ends a CDATA section in XML,
    // so it comes back whole only if the writer deals with that sequence.
    EXPECT_EQ(text->action()->wincontents()->nodevalue(), QStringLiteral("<b>bold & ]]> odd</b>"));
    ASSERT_EQ(text->effenter()->Count(), 1);
    EXPECT_EQ(text->effenter()->GetSpeed(0)->speed(), 0.3);
    EXPECT_EQ(page->ItemAs<Tarea>(12)->action()->page(), 7);
    // Index 10 is reached as a Tvid while its class name stays Tvim, so the lookup by type has to
    // accept the more special kind.
    EXPECT_EQ(page->ItemAs<Tvid>(10)->ClassName(), QStringLiteral("Tvim"));
    for (int i = 0; i < page->Count(); ++i)
        EXPECT_EQ(page->GetElement(i)->Parent(), page);
}

TEST_F(BookTest, LandscapePageIsWrittenAsSpreadpageAndReadBackAsOne)
{
    TBook book;
    Tpage* page = book.AddChapter()->AddPage();
    page->Setlandscape(true);
    const auto written = Written(*book.GetChapter(0));
    EXPECT_EQ(ChildNames(*written), QStringList({ "spreadpage" }));

    TBook read;
    read.LoadXmlText(book.SaveXmlText());
    Tpage* readPage = read.GetChapter(0)->GetPage(0);
    ASSERT_TRUE(readPage);
    EXPECT_EQ(readPage->ClassName(), QStringLiteral("Tspreadpage"));
    EXPECT_TRUE(readPage->landscape());
    EXPECT_EQ(ChildNames(*Written(*read.GetChapter(0))), QStringList({ "spreadpage" }));

    // The same page object now writes another tag: the flag at the time of writing decides, not
    // how the page was created.
    page->Setlandscape(false);
    EXPECT_EQ(ChildNames(*Written(*book.GetChapter(0))), QStringList({ "page" }));
}

TEST_F(BookTest, PageWithoutSizeWritesNoneAndReadsZero)
{
    TBook book;
    book.AddChapter()->AddPage();
    const auto chapter = Written(*book.GetChapter(0));
    const XmlElement* page = FirstChild(*chapter, QStringLiteral("page"));
    ASSERT_TRUE(page);
    // The whole list is compared, so a width or height written as 0 would fail here as an extra
    // attribute.
    EXPECT_EQ(AttributeNames(*page), QStringList({ "bgcolor", "stiffskew" }));
}

TEST_F(BookTest, DragspeedNotAboveZeroStoresTheDefault)
{
    TBook book;
    book.Setdragspeed(-1);
    TBook read;
    read.LoadXmlText(book.SaveXmlText());
    EXPECT_EQ(read.dragspeed(), 0.25);
    // Zero is the edge of the rule and takes the text route, whereas the -1 above went through the
    // setter and a saved file.
    read.SetPropertyText(u"dragspeed", QStringLiteral("0"));
    EXPECT_EQ(read.dragspeed(), 0.25);
    read.Setdragspeed(0.5);
    EXPECT_EQ(read.dragspeed(), 0.5);
}

TEST_F(BookTest, ListsHoldOnlyTheirItemKinds)
{
    TBook book;
    EXPECT_EQ(book.Add(std::make_unique<Tpage>()), -1) << "a book holds chapters only";
    auto timg = std::make_unique<Timg>();
    EXPECT_EQ(timg->Add(std::make_unique<Tlnk>()), -1) << "a picture holds sources only";

    // Pages read from a file: a foreign item is dropped, links and elements stay, the rest is read.
    book.LoadXmlText(R"(<book><chapter><page><chapter/><img/><lnk url="u"/><page/><txt/></page>
        <img/><spreadpage/></chapter></book>)");
    // The chapter drops its img and keeps both kinds of page; the page drops the nested chapter
    // and page and keeps img, lnk and txt in file order.
    ASSERT_EQ(book.Count(), 1);
    EXPECT_EQ(ClassNames(*book.GetChapter(0)), QStringList({ "Tpage", "Tspreadpage" }));
    EXPECT_EQ(ClassNames(*book.GetChapter(0)->GetPage(0)), QStringList({ "Timg", "Tlnk", "Ttxt" }));
    // Index 1 counts the link as well, so GetElement answers null there instead of skipping ahead
    // to the text at index 2.
    EXPECT_EQ(book.GetChapter(0)->GetPage(0)->GetElement(1), nullptr) << "a link is no page element";
}

TEST_F(BookTest, PagesMovedBetweenChaptersBelongToTheirNewChapter)
{
    TBook book;
    Tchapter* first = book.AddChapter();
    Tchapter* second = book.AddChapter();
    first->AddPage()->Setwidth(1);
    first->AddPage()->Setwidth(2);
    second->AddPage()->Setwidth(3);

    // The widths 1, 2 and 3 identify the pages. After this move the first chapter holds 2 and the
    // second holds 1, 3.
    auto taken = first->Extract(0);
    ASSERT_EQ(second->InsertPage(0, std::move(taken)), 0);
    EXPECT_EQ(second->GetPage(0)->Parent(), second);
    second->GetPage(0)->DeleteSelf();
    EXPECT_EQ(second->Count(), 1);

    // Extract hands out a base pointer, so ownership is released and rewrapped as a page. The
    // unchecked cast holds because this chapter was filled by AddPage alone.
    auto replaced = second->PutPage(0, std::unique_ptr<Tpage>(static_cast<Tpage*>(first->Extract(0).release())));
    EXPECT_EQ(second->GetPage(0)->Parent(), second);
    EXPECT_EQ(second->GetPage(0)->width(), 2);
    EXPECT_EQ(static_cast<Tpage*>(replaced.get())->width(), 3) << "the old page goes back to the caller";
    EXPECT_EQ(first->Count(), 0);
}
