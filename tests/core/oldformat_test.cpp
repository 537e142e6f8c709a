/*
 * Checks how the old project settings and the old book are read from XML and written back, through
 * a tree of OldObject values looked up by name. A test starts from NewPWProject or NewMBook, which
 * already hold usual values, and loads a snippet over them, so what the snippet leaves out can be
 * told from what it sets. The writing tests save to a file in a sandbox folder and look at the raw
 * bytes, and some load those bytes into a second object to show that nothing changed on the way.
 */
#include "core/oldformat/mbook.h"
#include "core/oldformat/pwproject.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/orllog.h"
#include "support/commadecimallocale.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Goes through a real file because SaveMBook takes a path; the folder of that path must exist, so
// callers pass one inside their sandbox.
QByteArray bookFile(const OldObject& book, const QString& path)
{
    SaveMBook(book, path);
    return testsupport::ReadFile(path);
}

TEST(OldSettings, ChildElementsSetOnlyWhatTheyNameUnderAnyRootName)
{
    // The root is called "anything" on purpose: only the names of the children decide what is set,
    // and a nested element such as navbtn fills the part of that name.
    auto project = NewPWProject();
    LoadPWProject(*project,
        "<anything><navbtn><download>True</download></navbtn><pwstart>3</pwstart><unknown>9</unknown>"
        "<videoskincolor>7</videoskincolor><miniwidth>wide</miniwidth></anything>");
    const OldObject& buttons = *project->Part(QStringLiteral("navbtn"));
    EXPECT_TRUE(buttons.Bool(QStringLiteral("download")));
    EXPECT_EQ(project->Int(QStringLiteral("pwstart")), 3);
    // Text that is no number gives 0 and does not stop the load, unlike a misfitting book
    // attribute, which throws.
    EXPECT_EQ(project->Int(QStringLiteral("miniwidth")), 0); // not a number
    // The 7 is passed over and the value from NewPWProject stays. It lies above 2147483647, so Int
    // must return more than a signed 32-bit number.
    EXPECT_EQ(project->Int(QStringLiteral("videoskincolor")), 3425907507); // 64-bit values only as attributes
    const auto fresh = NewPWProject();
    // None of these names occur in the snippet, so each must still equal the value of an untouched
    // project; the streamed name tells which one differed.
    for (const char* name : { "booksizetype", "swfwd", "pagethickness", "centercovor", "zoomsnap", "marginbottom",
             "tag_title", "exetitle", "minimode" })
        EXPECT_EQ(project->Value(QLatin1String(name)), fresh->Value(QLatin1String(name))) << name;
    // This key sits in the same navbtn part as download, which shows that loading one child does
    // not reset its neighbours.
    EXPECT_EQ(buttons.Int(QStringLiteral("keyfullscreen")), 122);
    EXPECT_EQ(fresh->Part(QStringLiteral("background"))->Int(QStringLiteral("color2")), 10066329);
    EXPECT_DOUBLE_EQ(fresh->Num(QStringLiteral("pagethickness")), 0.2);
}

TEST(OldSettings, NumbersWithEitherDecimalSeparatorAndDeclaredEncodingsAreRead)
{
    // Stands before the first load so that both spellings are parsed while the comma locale object
    // is alive; neither may depend on the locale's own separator.
    testsupport::CommaDecimalLocale comma;
    for (const char* text : { "0.35", "0,35" }) {
        auto project = NewPWProject();
        LoadPWProject(*project, QByteArray("<project><pagethickness>") + text + "</pagethickness></project>");
        EXPECT_DOUBLE_EQ(project->Num(QStringLiteral("pagethickness")), 0.35) << text;
    }
    auto project = NewPWProject();
    // In windows-1252 the byte E9 is é and 80 is €. Neither is valid UTF-8 here, so the title
    // comes out right only if the declared encoding is followed.
    LoadPWProject(*project,
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<project><title><value>Caf\xe9 \x80"
        "</value></title></project>");
    EXPECT_EQ(project->Part(QStringLiteral("title"))->Str(QStringLiteral("value")), QString::fromUtf8("Café €"));
}

TEST(OldSettings, WrittenWithTrueFalseAndDotsItReadsBackTheSame)
{
    testsupport::CommaDecimalLocale comma;
    testsupport::TestSandbox sandbox;
    auto project = NewPWProject();
    project->Set(QStringLiteral("dragspeed"), 0.75);
    project->Part(QStringLiteral("logo"))->Set(QStringLiteral("usefile"), true);
    const QString path = sandbox.root() + QStringLiteral("project.xml");
    SavePWProject(*project, path);
    const QByteArray text = testsupport::ReadFile(path);
    // The file must carry a dot although the comma locale is in place, or it would read
    // differently on another machine.
    EXPECT_TRUE(text.contains("<dragspeed>0.75</dragspeed>"));
    EXPECT_TRUE(text.contains("<usefile>True</usefile>"));
    // Not set by this test, so it shows that usual values are written to a project file as well,
    // and as True rather than 1 or true.
    EXPECT_TRUE(text.contains("<canclose>True</canclose>"));
    auto again = NewPWProject();
    LoadPWProject(*again, text);
    EXPECT_DOUBLE_EQ(again->Num(QStringLiteral("dragspeed")), 0.75);
    EXPECT_TRUE(again->Part(QStringLiteral("logo"))->Bool(QStringLiteral("usefile")));
}

TEST(OldBook, PageElementsAreChosenByTheirElementName)
{
    auto book = NewMBook();
    // The chapter's element is called anyname and still becomes a TMChapter, since its place in
    // the Chapters list decides. Inside elem the name decides, without regard to case (TXT gives
    // TMTxt), and banner ends up as the basic element class.
    LoadMBook(*book,
        "<book><Chapters><anyname><Pages><page><elem><img/><TXT/><banner/><gif/><snd/><vid/><area/></elem>"
        "</page></Pages></anyname></Chapters></book>");
    const auto& chapters = *book->List(QStringLiteral("Chapters"));
    // An ASSERT, not an EXPECT, because the lines below index into the list.
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0]->ClassName(), "TMChapter");
    QStringList classes;
    for (const auto& element : *chapters[0]->List(QStringLiteral("Pages"))->front()->List(QStringLiteral("elem")))
        classes << element->ClassName();
    EXPECT_EQ(
        classes, QStringList({ "TMImg", "TMTxt", "TBasicVisualPageElement", "TMGif", "TMSnd", "TMVid", "TMArea" }));
}

TEST(OldBook, WritingNamesGifPicturesAndSimplePagesByWhatTheyAre)
{
    testsupport::TestSandbox sandbox;
    auto book = NewMBook();
    // Both pictures are read from img elements. On writing, the first becomes gif because its
    // source ends in .GIF, whatever the case, and the page becomes spreadpage because of
    // isSimplePage.
    LoadMBook(*book,
        "<book><Chapters><chapter><Pages><page isSimplePage=\"true\"><elem><img src=\"C:/old/Anim.GIF\"/>"
        "<img src=\"C:\\old\\p.jpg\"/></elem></page></Pages></chapter></Chapters></book>");
    const QByteArray text = bookFile(*book, sandbox.root() + QStringLiteral("book.xml"));
    // The blank after the name keeps a longer element name from matching.
    EXPECT_TRUE(text.contains("<spreadpage "));
    EXPECT_TRUE(text.contains("<gif "));
    auto again = NewMBook();
    LoadMBook(*again, text);
    const auto& elements = *again->List(QStringLiteral("Chapters"))
                                ->front()
                                ->List(QStringLiteral("Pages"))
                                ->front()
                                ->List(QStringLiteral("elem"));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->ClassName(), "TMGif");
    EXPECT_EQ(elements[1]->ClassName(), "TMImg");
}

TEST(OldBook, AttributesReadInAnyLocaleAndAnyCaseAndAMisfitEndsTheRead)
{
    testsupport::CommaDecimalLocale comma;
    testsupport::TestSandbox sandbox;
    for (const char* xml :
        { "<book foldfx=\"0.75\"/>", "<book FOLDFX=\"0,75\"/>", "<book><foldfx>0,75</foldfx></book>" }) {
        // A new book each time, whose foldfx starts at 0.5, so 0.75 can only come from the snippet
        // and not from the round before.
        auto book = NewMBook();
        LoadMBook(*book, xml);
        EXPECT_DOUBLE_EQ(book->Num(QStringLiteral("foldfx")), 0.75) << xml;
    }
    auto book = NewMBook();
    EXPECT_THROW(LoadMBook(*book, "<book pagewidth=\"abc\"/>"), ModelError);
    // The log exists because the sandbox is alive; the ASSERT guards the dereference on the next
    // line.
    ASSERT_TRUE(GlobalLog());
    EXPECT_TRUE(testsupport::ReadFile(GlobalLog()->fileName())
                    .contains("Error on LoadXMLAttr:'abc' is not a valid value  PropName:pagewidth  PropValue:abc"));
    // Malformed XML ends in the same exception type as a misfitting value, so a caller needs to
    // catch only ModelError.
    EXPECT_THROW(LoadMBook(*book, "<book"), ModelError);
}

TEST(OldBook, ADocumentOfTooManyItemsEndsTheRead)
{
    // The root is left open so that each use can append its own ending. With a limit of 10, say, 5
    // bookmarks pass, while 5 bookmarks and 6 chapters make 11 and throw, although neither list
    // alone is over the limit: the count runs across the whole document.
    const QByteArray many = "<book><bookmarks>" + QByteArray("<b/>").repeated(OldObject::MaxItems / 2) + "</bookmarks>";
    auto counted = NewMBook();
    EXPECT_NO_THROW(LoadMBook(*counted, many + "</book>"));
    EXPECT_THROW(
        LoadMBook(*counted,
            many + "<Chapters>" + QByteArray("<c/>").repeated(OldObject::MaxItems / 2 + 1) + "</Chapters></book>"),
        ModelError);
}

TEST(OldBook, ANewBookLeavesOutItsUsualValues)
{
    testsupport::TestSandbox sandbox;
    auto book = NewMBook();
    const QByteArray text = bookFile(*book, sandbox.root() + QStringLiteral("book.xml"));
    // A plain text search, so a longer attribute name ending in one of these would fail it too.
    for (const char* left : { "password=", "startpage=", "spinecolor=", "zoominit=", "gaaccount=" })
        EXPECT_FALSE(text.contains(left)) << left;
    EXPECT_TRUE(text.contains("zoomsnap=\"1,2,3,5\""));
    EXPECT_TRUE(text.contains("foldfx=\"0.5\""));
    EXPECT_TRUE(text.contains("ltr=\"true\""));
    // Compares the exact text, so the order of the attributes counts, and an empty background is
    // still written.
    EXPECT_TRUE(text.contains("<box anchors=\"0, 0, pw, ph\" background=\"\" pos=\"0\"/>"));
    // Each new book gets its own uid, so two fresh books are never fully equal.
    EXPECT_NE(NewMBook()->Str(QStringLiteral("uid")), book->Str(QStringLiteral("uid")));
}

} // namespace
