/*
 * Checks the project shelf and the tutorial link list. The shelf tests cover sorting category
 * names, filtering catalogue entries, shortening titles and deciding which folders may be deleted
 * from disk; the link tests cover reading anchors out of loose HTML and storing the result. Most
 * tests run a table of inputs against expected results, while the deletion and storage tests work
 * on real files inside a sandbox, so the order of their steps matters.
 */
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/shelf/projectshelf.h"
#include "core/shelf/tutoriallinks.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Builds a catalogue entry from just the fields a case cares about; the defaults leave path, text
// and picture empty. ID is not set here.
std::unique_ptr<TCatalogXmlItem> entry(const QString& sort, const QString& catalog, const QString& path = {},
    const QString& text = {}, const QString& picture = {})
{
    auto item = std::make_unique<TCatalogXmlItem>();
    item->Sort = sort;
    item->Catalog = catalog;
    item->Path = path;
    item->Text = text;
    item->ImagePath = picture;
    return item;
}

} // namespace

TEST(ProjectShelf, SortsCategoriesWithoutCaseAndDropsRepeats)
{
    // Names that differ only in case count as one and the first spelling is kept: "work" comes
    // before "Work" in the first input, so "work" survives. Empty and blank names are dropped, and
    // an empty list stays empty.
    const struct {
        QStringList in;
        QStringList out;
    } cases[] = {
        { { "work", "All", "family", "Work" }, { "All", "family", "work" } },
        { { "Zoo", "zoo", "ZOO" }, { "Zoo" } },
        { { "b", "", " ", "a" }, { "a", "b" } },
        { {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.join(',').toStdString());
        EXPECT_EQ(SortCategories(c.in), c.out);
    }
}

TEST(ProjectShelf, FiltersByViewAndCategory)
{
    TCatalogXml catalog;
    catalog.Add(entry("project", "Work", {}, "p-work"));
    catalog.Add(entry("project", "family", {}, "p-family"));
    catalog.Add(entry("Published", "work", {}, "pub-work"));
    catalog.Add(entry("online", "Work", {}, "online-work"));
    // Both the view and the category are compared without case, and "All" in any case matches each
    // category of the view. The "online" entry belongs to no view asked for here, so it must not
    // turn up in a result. A view without entries gives an empty list.
    const struct {
        QString sort;
        QString category;
        QStringList texts;
    } cases[] = {
        { "project", "All", { "p-work", "p-family" } },
        { "project", "ALL", { "p-work", "p-family" } },
        { "project", "work", { "p-work" } },
        { "PROJECT", "Family", { "p-family" } },
        { "published", "all", { "pub-work" } },
        { "published", "family", {} },
        { "build-in", "All", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sort + '/' + c.category).toStdString());
        QStringList texts;
        // The filter hands back pointers to items, so catalog has to outlive the loop. Texts are
        // gathered in the order returned, which makes the comparison check catalogue order too:
        // "p-work" before "p-family".
        for (const TCatalogXmlItem* item : FilterCatalog(catalog, c.sort, c.category))
            texts << item->Text;
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(ProjectShelf, CutsLongTitlesToTheWidth)
{
    // The same metrics object is used for cutting and for checking, so the long title's
    // expectations compare measured widths and hold no fixed character count.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QString longTitle = QStringLiteral("A very long project title that cannot fit in the recent projects list");
    const QString cut = FitTextToWidth(longTitle, metrics, 260);
    // An assertion that stops the test, because the lines below take three characters off the end
    // and would measure the wrong text if the dots were absent.
    ASSERT_TRUE(cut.endsWith(QLatin1String("...")));
    EXPECT_TRUE(longTitle.startsWith(cut.chopped(3)));
    // The limit applies to the kept text alone; the width of the dots is not counted.
    EXPECT_LE(qRound(metrics.horizontalAdvance(cut.chopped(3))), 260);
    // The text kept is 4 shorter than the first prefix that did not fit.
    const qsizetype overflowing = cut.size() - 3 + 4;
    // If the prefix of 44 characters is the first wider than 260, then 40 are kept and cut has 43
    // characters. Here 43 - 3 + 4 gives 44 again, which must overflow, while 43 must still fit.
    EXPECT_GT(qRound(metrics.horizontalAdvance(longTitle.left(overflowing))), 260);
    EXPECT_LE(qRound(metrics.horizontalAdvance(longTitle.left(overflowing - 1))), 260);

    EXPECT_EQ(FitTextToWidth(QStringLiteral("Short"), metrics, 260), QStringLiteral("Short"));
    // At a width of 1 nothing fits, yet four letters come back whole and six keep their first
    // letter before the dots. Very short titles are thus not reduced to dots alone.
    EXPECT_EQ(FitTextToWidth(QStringLiteral("WWWW"), metrics, 1), QStringLiteral("WWWW"));
    EXPECT_EQ(FitTextToWidth(QStringLiteral("WWWWWW"), metrics, 1), QStringLiteral("W..."));
}

TEST(ProjectShelf, DeletesOnlyFoldersTheProgramMade)
{
    testsupport::TestSandbox sandbox;
    const QString user = sandbox.userFolder();
    // The home folder is a sibling of the user data folder in the sandbox, so a path in one is not
    // accepted merely for lying in the other.
    const QString home = sandbox.root() + QStringLiteral("home/");
    QDir().mkpath(home);
    sandbox.writeFile(QStringLiteral("user/project/Trip/Trip.jpg"), "jpg");
    sandbox.writeFile(QStringLiteral("user/project/Bare/notes.txt"), "x");
    // Outside the view folder a folder needs proof that the program made it: index.html for this
    // publication, and Mine.pw, named after the entry's text, for the project below.
    sandbox.writeFile(QStringLiteral("home/Out/Book/index.html"), "<html/>");
    sandbox.writeFile(QStringLiteral("home/Out/Mine/Mine.pw"), "pw");
    sandbox.writeFile(QStringLiteral("home/Documents/letter.txt"), "letter");
    // This file shares its name with the entry "Trip" but is not a project file, so the matching
    // name alone must not make Documents deletable.
    sandbox.writeFile(QStringLiteral("home/Documents/Trip.txt"), "x");
    sandbox.writeFile(QStringLiteral("elsewhere/keep.txt"), "keep");
    QDir().mkpath(user + QStringLiteral("project/Linked"));
    // The link points out of the project at a folder with a file to keep. Deleting the project has
    // to remove the link itself and leave its target's contents.
    QFile::link(sandbox.root() + QStringLiteral("elsewhere"), user + QStringLiteral("project/Linked/out"));

    // The rows cover the four outcomes that matter: allowed by place, allowed by content, refused,
    // and missing. The climbing path begins with the view folder's text but resolves to
    // home/Documents, so comparing prefixes without resolving ".." would let it through.
    const struct {
        const char* what;
        std::unique_ptr<TCatalogXmlItem> item;
        ShelfDeletion result;
        QString gone; // relative to the sandbox; empty: nothing goes
    } cases[] = {
        { "project under the user's view folder", entry("project", "All", user + "project/Trip/", "Trip"),
            ShelfDeletion::Allowed, "user/project/Trip" },
        { "any folder under the view folder", entry("project", "All", user + "project/Bare", "Bare"),
            ShelfDeletion::Allowed, "user/project/Bare" },
        { "publication holding its index.html", entry("published", "All", home + "Out/Book/", "Book"),
            ShelfDeletion::Allowed, "home/Out/Book" },
        { "folder holding the entry's project file", entry("project", "All", home + "Out/Mine/", "Mine"),
            ShelfDeletion::Allowed, "home/Out/Mine" },
        { "a folder of the user's own", entry("project", "All", home + "Documents/", "Trip"), ShelfDeletion::Refused,
            {} },
        { "the view folder itself", entry("project", "All", user + "project/", "Trip"), ShelfDeletion::Refused, {} },
        { "the user data folder", entry("project", "All", user, "Trip"), ShelfDeletion::Refused, {} },
        { "the home folder", entry("published", "All", home, "x"), ShelfDeletion::Refused, {} },
        { "a parent of the home folder", entry("published", "All", sandbox.root(), "x"), ShelfDeletion::Refused, {} },
        { "the root", entry("project", "All", "/", "x"), ShelfDeletion::Refused, {} },
        { "a relative path", entry("project", "All", "project/Trip", "Trip"), ShelfDeletion::Refused, {} },
        { "a climb out of the view folder", entry("project", "All", user + "project/../../home/Documents", "x"),
            ShelfDeletion::Refused, {} },
        { "a missing folder", entry("project", "All", user + "project/Gone/", "Gone"), ShelfDeletion::Missing, {} },
        { "a link inside is removed, not followed", entry("project", "All", user + "project/Linked/", "Linked"),
            ShelfDeletion::Allowed, "user/project/Linked" },
    };
    // The rows share one folder tree and the allowed ones really delete from it, so each deletable
    // folder is used by a single row. A new row needs its own folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeleteShelfFolder(*c.item, user, home), c.result);
        if (!c.gone.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(sandbox.root() + c.gone));
        }
    }
    // Looked at after all rows have run: the letter guards the refused rows, keep.txt the link's
    // target, and user/project the view folder whose children were deleted.
    for (const char* kept : { "home/Documents/letter.txt", "elsewhere/keep.txt", "user/project" })
        EXPECT_TRUE(QFileInfo::exists(sandbox.root() + kept)) << kept;
}

TEST(TutorialLinks, ReadsAnchorsLenientlyAndKeepsOnlyWebLinks)
{
    // The markup mixes upper-case tags, unquoted and single-quoted attributes, nested tags and
    // entities. The file and javascript addresses and the anchor without href must yield nothing.
    const QByteArray html = R"html(<html><body>
        <A HREF="/guide/start.html" title="Getting started &amp; more">ignored text</A>
        <a class=x href='https://video.example/watch?v=1&amp;t=2'><b>Make a</b>
            <i>book</i>&nbsp;&#8211; video</a>
        <a href=second.html>Relative &#x263A;</a>
        <a href="file:///etc/passwd">Local file</a>
        <a href="javascript:alert(1)">Script</a>
        <a name="anchor-only">no href</a>
        <a href="http://example.org/empty"></a>
    </body></html>)html";
    // A title attribute wins over the anchor's text, and an anchor with neither shows its address.
    // Tags inside the text vanish, and line breaks and the non-breaking space become single
    // spaces.
    const QList<TutorialLink> expected {
        { "Getting started & more", "http://help.example/guide/start.html" },
        { QString::fromUtf8("Make a book \u2013 video"), "https://video.example/watch?v=1&t=2" },
        { QString::fromUtf8("Relative \u263A"), "http://help.example/tutorials/second.html" },
        { "http://example.org/empty", "http://example.org/empty" },
    };
    // The page address resolves relative links: "/guide/start.html" replaces the whole path, while
    // "second.html" lands beside index.html under /tutorials/.
    EXPECT_EQ(ReadTutorialLinks(html, QUrl(QStringLiteral("http://help.example/tutorials/index.html"))), expected);
}

TEST(TutorialLinks, ReplacesTheStoredListOnlyWhenLinksWereFound)
{
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.userFolder() + QStringLiteral("tutorail.xml");
    ASSERT_TRUE(StoreTutorialLinks({ { "One", "http://a.example/1" }, { "Two", "http://a.example/2" } }, file));
    // The bytes are taken before the empty store, so the comparison after it shows that a refused
    // list leaves the earlier contents exactly as they were.
    const QByteArray stored = testsupport::ReadFile(file);
    EXPECT_FALSE(StoreTutorialLinks({}, file));
    EXPECT_EQ(testsupport::ReadFile(file), stored);
    TTextXml list;
    list.LoadFromFile(file);
    // Stops the test on a wrong count, since the lines below read the second item.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1)->Text, QStringLiteral("Two"));
    EXPECT_EQ(list.Item(1)->Path, QStringLiteral("http://a.example/2"));
}
