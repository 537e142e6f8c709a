/*
 * Checks the smaller document models: playlist, bookmarks, gallery, bookcase, text effects and the
 * about window. New objects are saved and compared with stored golden files, and the others are
 * filled through setters or from XML text and then examined through their items or their written
 * form. What matters most is which attributes are left out, which child elements are skipped and
 * who owns an item.
 */
#include "goldenfile.h"
#include "xmlshape.h"

#include "core/book/bookcase.h"
#include "core/book/bookmarks.h"
#include "core/book/gallery.h"
#include "core/book/playlist.h"
#include "core/book/texteffect.h"
#include "core/book/window.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;
using namespace testsupport;

TEST(SmallModels, NewAboutWindowAndPlaylistMatchTheReviewedFiles)
{
    TestSandbox sandbox;
    TKwindow about;
    // Nothing is set beforehand, so a change to a default value or to the order of writing shows
    // up as a difference from the golden file.
    ExpectMatchesGoldenFile(QStringLiteral("newabout.xml"), about.SaveXmlText());
    Tplaylist playlist;
    ExpectMatchesGoldenFile(QStringLiteral("newplaylist.xml"), playlist.SaveXmlText());
}

TEST(SmallModels, WriteAndReadTheirItems)
{
    TestSandbox sandbox;

    Tplaylist playlist;
    Tmusic* track = playlist.AddMusic();
    track->Setname(QStringLiteral("Intro"));
    track->Setsrc(QStringLiteral("files/snd/intro.mp3"));
    EXPECT_EQ(AttributeNames(*FirstChild(*Written(playlist), QStringLiteral("music"))), QStringList({ "name", "src" }))
        << "a track without lyrics has no lrc";

    Tbookmarks bookmarks;
    Tbookmark* mark = bookmarks.AddBookmark();
    mark->Settitle(QStringLiteral("Chapter 2"));
    // Only the title was set; content takes the same text, and the written bookmark below has to
    // carry it as well.
    EXPECT_EQ(mark->content(), QStringLiteral("Chapter 2"));
    const auto written = Written(bookmarks);
    EXPECT_EQ(FirstChild(*written, QStringLiteral("bookmark"))->attribute(QStringLiteral("content")),
        QStringLiteral("Chapter 2"));

    TGallery gallery;
    // The item element between the photos is unknown to a gallery and must be skipped without
    // leaving a gap: c.jpg is at index 2, not 3.
    gallery.LoadXmlText(R"(<gallery><photo filename="a.jpg"/><photo filename="b.jpg" title="B"/><item/>
        <photo filename="c.jpg"/></gallery>)");
    ASSERT_EQ(gallery.Count(), 3);
    EXPECT_EQ(gallery.GetPhoto(0)->filename() + gallery.GetPhoto(1)->filename() + gallery.GetPhoto(2)->filename(),
        QStringLiteral("a.jpgb.jpgc.jpg"));
}

TEST(SmallModels, BookcaseItemReplacedIsHandedBack)
{
    TestSandbox sandbox;
    TBookcase bookcase;
    bookcase.AddItem()->Settitle(QStringLiteral("old"));
    auto replacement = std::make_unique<Titem>();
    replacement->Settitle(QStringLiteral("new"));
    // The bookcase takes ownership of the replacement and gives the old item up to the caller,
    // which now keeps it alive. Dropping the result would destroy the old item at once.
    auto old = bookcase.SetItem(0, std::move(replacement));
    ASSERT_TRUE(old);
    EXPECT_EQ(static_cast<Titem*>(old.get())->title(), QStringLiteral("old"));
    EXPECT_EQ(bookcase.GetItem(0)->title(), QStringLiteral("new"));
    // An item made outside the bookcase has to be given its parent when it is put in, as one made
    // by AddItem would not show whether SetItem does this.
    EXPECT_EQ(bookcase.GetItem(0)->Parent(), &bookcase);
}

TEST(SmallModels, TextEffectCatalogueReadsItsEntriesAndSpeeds)
{
    TestSandbox sandbox;
    TKtexteffect catalogue;
    // The effect placed directly under the root belongs to neither list. It must not be counted in
    // enters, in leaves or in the catalogue itself.
    catalogue.LoadXmlText(R"(<texteffect>
        <enters><effect value="Fade" funname="fadeIn" delay="0.5" loop="1" rollback="true" loopdelay="0">
            <speeditem speed="0.3" stagger="0.05"/><speeditem speed="0.6" stagger="0.1"/></effect>
          <effect value="Drop" funname="dropIn"/></enters>
        <leaves><effect value="Away" funname="fadeOut"/></leaves>
        <effect value="stray"/></texteffect>)");
    ASSERT_EQ(catalogue.enters()->Count(), 2);
    ASSERT_EQ(catalogue.leaves()->Count(), 1);
    EXPECT_EQ(catalogue.Count(), 0) << "the catalogue holds its entries in its two lists only";
    const TKeffect* fade = catalogue.enters()->GetEffect(0);
    EXPECT_EQ(fade->funname(), QStringLiteral("fadeIn"));
    EXPECT_TRUE(fade->rollback());
    ASSERT_EQ(fade->Count(), 2);
    // Index 1 is the second speeditem, so this checks order as well as value. Exact comparison
    // works because the text 0.1 and the literal convert to the same double.
    EXPECT_EQ(fade->GetSpeed(1)->stagger(), 0.1);
    EXPECT_EQ(catalogue.leaves()->GetEffect(0)->value(), QStringLiteral("Away"));
}
