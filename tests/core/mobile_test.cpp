/*
 * Checks the XML files and check tokens made for the mobile viewer. The token test cuts one digest
 * into three pieces and joins them again; the file tests fill small objects, save them and compare
 * the text with golden files or literals, and one reads a sounds file back. The golden files also
 * hold what the constructors set, so a changed default shows up as a mismatch.
 */
#include "core/book/bookmarks.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilesounds.h"
#include "core/viewer/mobiletokens.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(MobileTokens, PiecesInTheOrderSoundsBookinfoPagesGiveTheWholeDigest)
{
    const struct {
        const char* company;
        qint32 width;
        qint32 height;
    } cases[] = { { "C", 800, 600 }, { "www.orlanta.example", 1024, 768 }, { "", 0, 0 }, { "Ünï", -1, 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        const QString company = QString::fromUtf8(c.company);
        const MobileCheckTokens tokens = MakeMobileCheckTokens(company, c.width, c.height);
        // Company, width and height are joined without separators: "C", 800 and 600 hash as
        // "C800600", and a width of -1 with height 5 ends in "-15". The bytes are UTF-8, which
        // matters for the company with accented letters.
        const QByteArray text = (company + QString::number(c.width) + QString::number(c.height)).toUtf8();
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
        // An MD5 digest has 32 hex digits, cut here as 10 + 11 + 11. The sizes are checked one by
        // one because a shifted cut would still join to the full digest.
        EXPECT_EQ(tokens.sounds.size(), 10);
        EXPECT_EQ(tokens.bookinfo.size(), 11);
        EXPECT_EQ(tokens.pages.size(), 11);
        EXPECT_EQ(tokens.sounds + tokens.bookinfo + tokens.pages, digest);
    }
}

TEST(MobileFiles, NewFilesMatchGolden)
{
    testsupport::TestSandbox sandbox;
    TMbookinfo bookinfo;
    bookinfo.pageWidth = 800;
    bookinfo.pageHeight = 600;
    // The token is made from the same 800 and 600 that are stored as page size above, and from the
    // company name a new object holds.
    bookinfo.ab = MakeMobileCheckTokens(bookinfo.companyName, 800, 600).bookinfo;
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/bookinfo.xml"), bookinfo.SaveXmlText());

    TMpages pages;
    TMpage* page = pages.AddPage();
    page->id = 1;
    page->source = QStringLiteral("pages/1.jpg");
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/pages.xml"), pages.SaveXmlText());

    TMeBook search;
    TMsearchpage* text = search.AddPage();
    text->pageNumber = 1;
    // The text holds angle brackets, an ampersand and quotes, so the golden file also fixes how
    // these are escaped.
    text->text->Setnodevalue(QStringLiteral("Chapter <1> & \"more\""));
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/search.xml"), search.SaveXmlText());

    TMbutton buttons;
    buttons.AddButton()->destination = QStringLiteral("page:2");
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/buttons.xml"), buttons.SaveXmlText());

    TMvideo videos;
    // One video has just a youtubeId and the other just a url, so the file shows each with the
    // other value unset.
    videos.AddVideo()->youtubeId = QStringLiteral("abc");
    videos.AddVideo()->url = QStringLiteral("videos/1.mp4");
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/videos.xml"), videos.SaveXmlText());

    TMtext texts;
    texts.AddText()->content = QStringLiteral("Hello");
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/texts.xml"), texts.SaveXmlText());

    TMSsounds sounds;
    // Sounds for single pages hang under the pages object, not directly under the root.
    TMSsound* sound = sounds.pages->AddSound();
    sound->pageNumber = 3;
    sound->repeatvalue = true;
    sound->url = QStringLiteral("snd/3.mp3");
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/sounds.xml"), sounds.SaveXmlText());

    core::Tbookmarks bookmarks;
    core::Tbookmark* bookmark = bookmarks.AddBookmark();
    bookmark->Settitle(QStringLiteral("Contents"));
    bookmark->Setpage(2);
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("mobile/bookmarks.xml"), bookmarks.SaveXmlText());
}

TEST(MobileFiles, MenuButtonLeavesOutFalseFlagsAndAnEmptyUrl)
{
    TMbasebutton button;
    button.visible = true;
    button.icon = QStringLiteral("toc.png");
    // The element name comes from the argument. doublePage is false and url empty at this point,
    // so neither is written.
    EXPECT_EQ(button.GetXml(QStringLiteral("toc")).toStdString(), R"x(<toc visible="true" icon="toc.png"/>)x");
    button.doublePage = true;
    button.url = QStringLiteral("https://example.org/");
    EXPECT_EQ(button.GetXml(QStringLiteral("toc")).toStdString(),
        R"x(<toc visible="true" icon="toc.png" doublePage="true" url="https://example.org/"/>)x");
}

TEST(MobileFiles, ViewerSoundsFileReadsBackWithItsPageSounds)
{
    testsupport::TestSandbox sandbox;
    TMSsounds sounds;
    // The ab value here is no piece of a digest, and the rest is still expected to be read.
    sounds.LoadXmlText("<sounds ab=\"x\"><background enable=\"true\"/><flipping enable=\"true\" url=\"f.mp3\"/>"
                       "<pages><sound pageNumber=\"2\" repeat=\"true\" controlBar=\"false\" url=\"s.mp3\"/></pages>"
                       "</sounds>");
    EXPECT_TRUE(sounds.background->enable);
    EXPECT_EQ(sounds.flipping->url, QStringLiteral("f.mp3"));
    // Stops the test on a wrong count, because the next line uses item 0 without a null check. The
    // file's "repeat" attribute fills the field repeatvalue.
    ASSERT_EQ(sounds.pages->Count(), 1);
    EXPECT_TRUE(sounds.pages->ItemAs<TMSsound>(0)->repeatvalue);
}

} // namespace
