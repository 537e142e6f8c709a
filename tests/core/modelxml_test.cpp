/*
 * Fixes the rules by which the model reads and writes XML, using the small book from the test
 * model. Most tests follow one path: fill or take a sample book, save it to text or a file, load
 * that into a second book and compare texts or fields. The others feed hand-written XML to check
 * which items are accepted, which bad values become 0 and which throw. The fixture registers the
 * model's classes first and collects the warnings raised while reading.
 */
#include "testmodel.h"

#include "core/model/classregistry.h"
#include "core/model/modelerror.h"
#include "core/model/modelwarnings.h"
#include "core/model/xmlelement.h"
#include "core/pathgetter.h"

#include "support/testsandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <thread>

using namespace core;
using namespace testmodel;

namespace {

// Shared setup for the tests below. The sandbox is a member, so it is built before SetUp and is
// still there during TearDown.
class ModelXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reading makes items from element names by looking up registered classes, so this has to
        // come before a document is loaded. It runs for each test, so repeated registration in one
        // process has to be harmless.
        RegisterTestModel();
        SetModelWarningSink([this](const QString& text) { m_warnings << text; });
    }
    // The sink is global and its lambda points to this fixture. It is removed here, before the
    // fixture is destroyed, so a later warning cannot reach a dead object.
    void TearDown() override { SetModelWarningSink({}); }

    // A document with the program's version, as SaveXmlText writes it.
    static QByteArray Doc(const char* body)
    {
        // The replacement is case-sensitive: in version="VERSION" the attribute name stays and the
        // value becomes the program's version.
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
            + QByteArray(body).replace("VERSION", ProgramVersion().toUtf8());
    }

    testsupport::TestSandbox m_sandbox;
    QStringList m_warnings;
};

} // namespace

TEST_F(ModelXmlTest, WritesPropertiesInOrderLeavingDefaultsOut)
{
    const auto book = MakeSampleBook();
    // The comparison covers indentation and line breaks too. Content appears in two forms: the
    // notes keep their markup unescaped inside CDATA, while the text element escapes its angle
    // brackets.
    EXPECT_EQ(book->SaveXmlText().toStdString(),
        Doc(R"(<testbook version="VERSION" title="A title" pagewidth="800" bgcolor="13421772" foldfx="0.3" anchors="0,0,ph,pw" about="files/data/about.xml">
  <font Name="Sans" Color="0" Size="0" Style="1"/>
  <notes><![CDATA[<b>bold</b> & more]]></notes>
  <marks count="0"/>
  <chap>
    <pg width="400">
      <text x="10" width="0" height="0" font="Arial">Hello &lt;world&gt;</text>
      <sound repeat="true" type="mp3"/>
    </pg>
    <spreadpg landscape="true" shadows="0.125">
      <elem/>
    </spreadpg>
  </chap>
  <chap pagewidth="100">
    <pg width="400">
      <text x="10" width="0" height="0" font="Arial">Hello &lt;world&gt;</text>
      <sound repeat="true" type="mp3"/>
    </pg>
    <spreadpg landscape="true" shadows="0.125">
      <elem/>
    </spreadpg>
  </chap>
</testbook>
)")
            .toStdString());
    EXPECT_EQ(book->Version(), ProgramVersion());
}

TEST_F(ModelXmlTest, WriteReadWriteGivesTheSameText)
{
    const QByteArray first = MakeSampleBook()->SaveXmlText();
    TTestBook read;
    read.LoadXmlText(first);
    EXPECT_EQ(read.SaveXmlText().toStdString(), first.toStdString());
    ASSERT_EQ(read.Count(), 2);
    // Equal texts could also come from two equally wrong trees, so classes and values of the
    // objects read are checked as well.
    const auto* chapter = read.chapter(1);
    ASSERT_NE(chapter, nullptr);
    ASSERT_EQ(chapter->Count(), 2);
    const auto* spread = chapter->ItemAs<Tspreadpg>(1);
    ASSERT_NE(spread, nullptr) << "a spreadpg element reads back as its own class";
    EXPECT_TRUE(spread->landscape());
    const auto* text = chapter->ItemAs<Tpg>(0)->ItemAs<Ttext>(0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_nodevalue, QStringLiteral("Hello <world>"));
    EXPECT_EQ(read.notes()->nodevalue(), QStringLiteral("<b>bold</b> & more"));
    // Bold comes back from the Style="1" attribute of the sample's font.
    EXPECT_TRUE(read.font()->GetBold());
}

TEST_F(ModelXmlTest, OmitsOnlyTheListedDefaultTexts)
{
    // Each case starts from a new book, makes one change and states whether the attribute then
    // appears. The spinecolor 4294967295 is the largest uint32 value, which would turn into -1 if
    // it passed through a signed 32-bit integer.
    const struct {
        const char* what;
        void (*change)(TTestBook&);
        const char* attribute;
        bool written;
    } cases[] = {
        // Left out only when reading gives it back: a new book holds 13421772, so its omitted text is written.
        { "int64 equal to its omitted text", [](TTestBook& b) { b.m_bgcolor = 4291611852; }, "bgcolor", true },
        { "int64 construction value differs from the omitted text", [](TTestBook&) {}, "bgcolor", true },
        { "double at its default", [](TTestBook& b) { b.m_foldfx = 0.5; }, "foldfx", false },
        { "double off its default", [](TTestBook& b) { b.m_foldfx = 0.25; }, "foldfx", true },
        { "always-written integer at zero", [](TTestBook& b) { b.m_pagewidth = 0; }, "pagewidth", true },
        { "never-written Boolean true", [](TTestBook& b) { b.m_bggradient = true; }, "bggradient", false },
        { "never-written Boolean false", [](TTestBook& b) { b.m_bggradient = false; }, "bggradient", false },
        { "Boolean at its default", [](TTestBook& b) { b.m_ltr = true; }, "ltr", false },
        { "Boolean off its default", [](TTestBook& b) { b.m_ltr = false; }, "ltr", true },
        { "uint32 at its default", [](TTestBook&) {}, "spinecolor", false },
        { "uint32 above 2^31", [](TTestBook& b) { b.m_spinecolor = 4294967295u; }, "spinecolor", true },
        { "blank-omitted text of blanks", [](TTestBook& b) { b.m_anchors = QStringLiteral("  "); }, "anchors", false },
        { "blank-omitted text", [](TTestBook& b) { b.m_anchors = QStringLiteral("0,0"); }, "anchors", true },
        { "empty text where a new book has a title", [](TTestBook& b) { b.m_title.clear(); }, "title", true },
        { "empty-omitted text a new object holds", [](TTestBook& b) { b.m_anchors.clear(); }, "anchors", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestBook book;
        c.change(book);
        const QByteArray text = book.SaveXmlText();
        // The leading space and the trailing equals sign and quote make this match a whole
        // attribute name. Without the space, "width" would also be found inside "pagewidth".
        EXPECT_EQ(text.contains(QByteArray(" ") + c.attribute + "=\""), c.written) << text.constData();
    }
}

TEST_F(ModelXmlTest, ValueTextsAreExact)
{
    // Fifteen significant digits are expected. In binary 0.3 + 0.6 falls just short of 0.9, which
    // a seventeen-digit text would show; at fifteen it is "0.9", and 1.0 / 3 stops after fifteen
    // threes.
    const struct {
        double value;
        const char* text;
    } cases[] = { { 1, "1" }, { 0.1, "0.1" }, { -0.5, "-0.5" }, { 0.3 + 0.6, "0.9" }, { 123456.789, "123456.789" },
        { 1.0 / 3, "0.333333333333333" }, { 0, "0" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TTestBook book;
        book.m_foldfx = c.value;
        EXPECT_EQ(book.PropertyText(u"foldfx"), QString::fromLatin1(c.text));
    }
    TTestBook book;
    book.m_bgcolor = -1;
    EXPECT_EQ(book.PropertyText(u"bgcolor"), QStringLiteral("-1"));
    // The largest int64 value. A double cannot hold it and would round it up to
    // 9223372036854775808, so this shows that the text is made from the integer.
    book.m_bgcolor = 9223372036854775807;
    EXPECT_EQ(book.PropertyText(u"bgcolor"), QStringLiteral("9223372036854775807"));
}

TEST_F(ModelXmlTest, WritesAndReadsDecimalPointUnderACommaLocale)
{
    // A default-constructed QLocale takes the current default, so this keeps it for restoring.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // Returns null where the system lacks this locale. The test then still runs with Qt's default
    // locale set to German, and the failure message says so.
    const bool haveGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    TTestBook book;
    book.m_foldfx = 0.25;
    const QByteArray text = book.SaveXmlText();
    TTestBook read;
    read.LoadXmlText(text);
    // Both locales are put back before the checks, so these and the later tests run under the
    // usual settings. Reading is done above while the comma is active, since a locale-bound parser
    // would stop at the point in "0.25" and give 0.
    QLocale::setDefault(previous);
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    EXPECT_TRUE(text.contains("foldfx=\"0.25\"")) << text.constData() << (haveGerman ? "" : " (no de_DE C locale)");
    EXPECT_EQ(read.m_foldfx, 0.25);
}

TEST_F(ModelXmlTest, ReadsNamesAndBooleansWithoutRegardToAsciiCase)
{
    TTestBook book;
    // The attribute Font="x" bears the name of an object property. The font's name and size are
    // still expected from the FONT element.
    book.LoadXmlText(R"(<TESTBOOK LTR="False" FoldFX="0.75" Font="x"><FONT name="Mono" SIZE="9"/>
        <CHAP PageWidth="5"><Pg LANDSCAPE="TRUE"><TEXT X="3">hi</TEXT></Pg><SpreadPG/></CHAP></TESTBOOK>)");
    EXPECT_FALSE(book.m_ltr);
    EXPECT_EQ(book.m_foldfx, 0.75);
    EXPECT_EQ(book.font()->Name(), QStringLiteral("Mono"));
    EXPECT_EQ(book.font()->Size(), 9);
    ASSERT_EQ(book.Count(), 1);
    EXPECT_EQ(book.chapter(0)->m_pagewidth, 5);
    ASSERT_EQ(book.chapter(0)->Count(), 2);
    const auto* page = book.chapter(0)->ItemAs<Tpg>(0);
    EXPECT_TRUE(page->landscape());
    EXPECT_EQ(page->ItemAs<Ttext>(0)->m_x, 3);
    EXPECT_EQ(page->ItemAs<Ttext>(0)->m_nodevalue, QStringLiteral("hi"));
    EXPECT_NE(book.chapter(0)->ItemAs<Tspreadpg>(1), nullptr);
    for (const char* text : { "true", "True", "TRUE" }) {
        Tpg p;
        p.SetPropertyText(u"landscape", QString::fromLatin1(text));
        EXPECT_TRUE(p.landscape()) << text;
    }
}

TEST_F(ModelXmlTest, UnknownAndForeignItemsAreDroppedAndTheRestIsRead)
{
    TTestBook book;
    // In the first page just elem (x=2) and text (x=4) are page elements, so two items remain. In
    // the first chapter testbook and elem go and the two pages stay.
    book.LoadXmlText(R"(<testbook>
        <chap>
          <pg width="1"><gizmo x="1"/><elem x="2"/><chap/><TestBook/><text x="4">t</text></pg>
          <testbook/>
          <elem/>
          <pg width="2"/>
        </chap>
        <pg/>
        <chap pagewidth="7"/>
      </testbook>)");
    // Just gizmo raises a warning, as no class is registered for it. The misplaced chap, testbook,
    // elem and pg elements have classes and are dropped silently.
    EXPECT_EQ(m_warnings, QStringList { QStringLiteral("Please Register Class [Tgizmo] on BookProj initialization ") });
    ASSERT_EQ(book.Count(), 2) << "a page is no chapter";
    // The dropped page between the two chapters leaves no gap, so the second chapter has index 1.
    EXPECT_EQ(book.chapter(1)->m_pagewidth, 7);
    const Tchap* chapter = book.chapter(0);
    ASSERT_EQ(chapter->Count(), 2) << "chapters hold pages only";
    EXPECT_EQ(chapter->ItemAs<Tpg>(1)->m_width, 2);
    const Tpg* page = chapter->ItemAs<Tpg>(0);
    ASSERT_EQ(page->Count(), 2) << "pages hold elements only";
    EXPECT_EQ(page->ItemAs<Telem>(0)->m_x, 2);
    EXPECT_EQ(page->ItemAs<Telem>(1)->m_x, 4);
    // Item 0 is a plain Telem, so asking for a Ttext gives null, while the text at index 1 can
    // also be fetched as a Telem above.
    EXPECT_EQ(page->ItemAs<Ttext>(0), nullptr) << "typed access never gives a wrong type";
}

TEST_F(ModelXmlTest, ReadingReplacesItemsAndKeepsConstructorDefaults)
{
    auto book = MakeSampleBook();
    // The root's name is not checked on reading. The sample's two chapters are replaced by the
    // single one given here, and pagewidth goes from 800 to 3.
    book->LoadXmlText(R"(<other version="1.2.3" pagewidth="3"><chap/></other>)");
    EXPECT_EQ(book->Count(), 1);
    EXPECT_EQ(book->m_pagewidth, 3);
    // 0.3 is the value the sample set, so loading into a used book does not reset what the
    // document leaves out.
    EXPECT_EQ(book->m_foldfx, 0.3) << "missing attributes leave values as they were";
    EXPECT_EQ(book->Version(), QStringLiteral("1.2.3"));
    EXPECT_TRUE(book->SaveXmlText().contains("<testbook version=")) << "the root is written under RootName again";
}

TEST_F(ModelXmlTest, NoItemsObjectsIgnoreChildElements)
{
    Tpg page;
    // An elem directly under the page would become an item. Inside the text element it is ignored,
    // while that element's own attributes are still read.
    page.ReadFromNode(*XmlElement::parse(R"(<pg><text x="1" width="1">a<elem/></text></pg>)"));
    ASSERT_EQ(page.Count(), 1);
    EXPECT_EQ(page.ItemAs<Ttext>(0)->Count(), 0);
    EXPECT_EQ(page.ItemAs<Ttext>(0)->m_width, 1);
}

TEST_F(ModelXmlTest, BadValuesFollowTheReadingRules)
{
    // A bad int32, uint32 or double silently becomes 0, while a bad int64 or Boolean throws. "0,5"
    // gives 0 and not 0.5, since the comma is no decimal separator in the file.
    const struct {
        const char* what;
        const char* xml;
        bool fails;
    } cases[] = {
        { "int32 not a number gives 0", R"(<testbook pagewidth="wide"/>)", false },
        { "int32 beyond its range gives 0", R"(<testbook pagewidth="99999999999999999999"/>)", false },
        { "double not a number gives 0", R"(<testbook foldfx="0,5"/>)", false },
        { "double beyond its range gives 0", R"(<testbook foldfx="1e999"/>)", false },
        { "uint32 negative gives 0", R"(<testbook spinecolor="-1"/>)", false },
        { "Boolean other than true/false fails", R"(<testbook ltr="1"/>)", true },
        { "int64 empty fails", R"(<testbook bgcolor=""/>)", true },
        { "int64 beyond its range fails", R"(<testbook bgcolor="99999999999999999999"/>)", true },
        { "text in an object without nodevalue fails", R"(<testbook><chap pagewidth="1">x</chap></testbook>)", true },
        { "malformed XML fails", R"(<testbook><chap></testbook>)", true },
        { "no root fails", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestBook book;
        // The three values start nonzero, with product 5 * 2 * 5 = 50. Each case that does not
        // fail has one bad attribute, which must become 0 and so bring the product to 0; a reader
        // that skipped the bad value would leave 50.
        book.m_pagewidth = 5;
        book.m_foldfx = 2;
        book.m_spinecolor = 5;
        if (c.fails) {
            EXPECT_THROW(book.LoadXmlText(c.xml), ModelError);
        } else {
            book.LoadXmlText(c.xml);
            EXPECT_EQ(book.m_pagewidth * book.m_foldfx * book.m_spinecolor, 0);
        }
    }
}

TEST_F(ModelXmlTest, GetXmlGivesOneUnindentedElement)
{
    Tpg page;
    page.setLandscape(true);
    // Ownership of the text passes to the page with the unique_ptr.
    page.Add(std::make_unique<Ttext>());
    EXPECT_EQ(page.GetXml(), QStringLiteral(R"(<pg landscape="true"><text width="0" height="0" font="Arial"/></pg>)"));
    Ttext text;
    text.m_nodevalue = QStringLiteral("a");
    // The argument replaces the element name the class would use itself, as the page above shows
    // with its own "pg".
    EXPECT_EQ(text.GetXml(QStringLiteral("t")), QStringLiteral(R"(<t width="0" height="0" font="Arial">a</t>)"));
}

TEST_F(ModelXmlTest, ForbiddenCharactersAreDroppedSoTheFileReadsBack)
{
    TTestBook book;
    // The literal is split after each hex escape because an escape takes in all hex digits that
    // follow: "\x0c" joined to "b" would be read as one longer number. The control characters and
    // 0xFFFE vanish, and the tab and line feed must survive even though they sit in an attribute,
    // where a parser turns unescaped ones into spaces.
    book.m_title = QStringLiteral("a\x0c"
                                  "b\x01"
                                  "c\td\n")
        + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("e");
    // The notes are written as CDATA, which "]]>" would end early, so the writer has to break this
    // sequence up for it to read back whole.
    book.notes()->Setnodevalue(QStringLiteral("x]]>y\x0b"));
    TTestBook read;
    read.LoadXmlText(book.SaveXmlText());
    EXPECT_EQ(read.m_title, QStringLiteral("abc\td\n") + QChar(0xFFFD) + QStringLiteral("e"))
        << "a lone surrogate is replaced";
    EXPECT_EQ(read.notes()->nodevalue(), QStringLiteral("x]]>y"));
}

TEST_F(ModelXmlTest, SaveAndLoadFilesSetTheFlags)
{
    auto book = MakeSampleBook();
    EXPECT_TRUE(book->IsNew());
    EXPECT_TRUE(book->Modified());
    // Neither folder exists yet, so saving has to create them.
    const QString path = m_sandbox.root() + QStringLiteral("new/folders/book.xml");
    book->SaveToFile(path);
    EXPECT_FALSE(book->IsNew());
    EXPECT_FALSE(book->Modified());
    EXPECT_EQ(book->FileName(), path);

    TTestBook read;
    read.LoadFromFile(path);
    EXPECT_FALSE(read.IsNew());
    EXPECT_FALSE(read.Modified());
    EXPECT_EQ(read.FileName(), path);
    EXPECT_EQ(read.SaveXmlText(), book->SaveXmlText());

    // This direct write to the field calls no setter. The property write after it goes through the
    // notifying path that the check is about.
    read.m_about = QStringLiteral("changed");
    read.SetPropertyText(u"about", QStringLiteral("changed again"));
    EXPECT_TRUE(read.Modified()) << "a notifying setter marks the tree modified";
}

TEST_F(ModelXmlTest, FailedSaveOrLoadReportsAndKeepsTheState)
{
    // A plain file stands where the path needs a folder, so the save must fail. The new and
    // modified flags and the empty file name must then be as before.
    const QString blocker = m_sandbox.writeFile(QStringLiteral("blocker"), "file, not folder");
    TTestBook book;
    EXPECT_THROW(book.SaveToFile(blocker + QStringLiteral("/book.xml")), ModelError);
    EXPECT_TRUE(book.IsNew());
    EXPECT_TRUE(book.Modified());
    EXPECT_TRUE(book.FileName().isEmpty());

    const QString existing = m_sandbox.writeFile(QStringLiteral("old.xml"), "<testbook pagewidth=\"1\"/>");
    QFile::setPermissions(existing, QFileDevice::ReadOwner);
    // Without write permission on the folder no file can be created or replaced in it, so the save
    // must fail without touching the old content.
    QFile::setPermissions(m_sandbox.root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permissions do not hold back a superuser, for whom the folder stays writable. The check is
    // skipped then, as the save could succeed.
    if (QFileInfo(m_sandbox.root()).isWritable() == false) {
        EXPECT_THROW(book.SaveToFile(existing), ModelError);
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<testbook pagewidth=\"1\"/>")) << "the old file stays whole";
    }
    // Write permission is given back so that the sandbox can be cleaned up.
    QFile::setPermissions(m_sandbox.root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_THROW(book.LoadFromFile(m_sandbox.root() + QStringLiteral("missing.xml")), ModelError);
    EXPECT_TRUE(book.IsNew());
}

TEST_F(ModelXmlTest, TreesAreReadAndWrittenOnSeveralThreadsAtOnce)
{
    const QByteArray text = MakeSampleBook()->SaveXmlText();
    // Sized in advance, so that no element moves while the threads run. Each thread writes to its
    // own element and needs no lock.
    std::vector<QByteArray> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // Capturing the loop's reference binds to the vector element itself, so it stays valid
        // after the loop step ends. The source text is shared but just read.
        threads.emplace_back([&text, &result] {
            for (int i = 0; i < 20; ++i) {
                TTestBook book;
                book.LoadXmlText(text);
                TTestBook copy;
                // Copying is exercised along with reading and writing. Each round overwrites the
                // result, so the text of the last round is the one compared.
                copy.AssignFrom(book);
                result = copy.SaveXmlText();
            }
        });
    }
    // All threads are joined before the results are read, which also makes their writes visible
    // here.
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, text);
}
