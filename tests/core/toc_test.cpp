/*
 * Checks how a table of contents follows the pages of a book when pages are imported or removed.
 * One fixed outline is written to a sandbox file, changed through the functions under test, and
 * compared as a short text such as "Part:2[s3:3]", meaning title, page and nested entries. Further
 * tests cover opening the shared helper, appending one contents file to another, and files that
 * cannot be read.
 */
#include "core/bookhelpers/tocfiles.h"
#include "core/model/modelerror.h"
#include "core/toc/tocxmlex.h"

#include "support/contentsshape.h"
#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace core;

namespace {

// Fills the new entry before calling children with it, so that nested calls add below that entry.
// An empty function tests as false and leaves a leaf.
void addEntry(Tcontent& parent, const QString& title, int page, const std::function<void(Tcontent&)>& children = {})
{
    Tcontent* entry = parent.AddContent();
    entry->Settitle(title);
    entry->Setpage(page);
    if (children)
        children(*entry);
}

// The outline of a PDF: Intro p1, Part p2 with sections p3 and p5, Appendix p5, Back p6.
void writeOutline(const QString& path)
{
    Tcontent outline;
    addEntry(outline, "Intro", 1);
    addEntry(outline, "Part", 2, [](Tcontent& e) {
        addEntry(e, "s3", 3);
        addEntry(e, "s5", 5);
    });
    addEntry(outline, "Appendix", 5);
    addEntry(outline, "Back", 6);
    outline.SaveToFile(path);
}

} // namespace

// An entry's new page is the number of pages before the import plus its page's place in the
// imported list: with pages 3, 4, 5 and none before, s5 lands on 3. Part itself, on page 2, is
// outside that list but takes page 1 from s3, its first imported section. Intro and Back have no
// imported page and are dropped.
TEST(TableOfContents, MergeMapsSourcePagesThroughTheImportedList)
{
    testsupport::TestSandbox sandbox;
    const struct {
        const char* what;
        bool existingEntry; // toc.xml already holds "Old:1"
        QStringList pages;
        int before;
        const char* expected;
    } rows[] = {
        { "pages 1, 2 after 10 pages; the sections of other pages dropped", true, { "1", "2" }, 10,
            "Old:1 Intro:11 Part:12" },
        { "pages 3-5 into an empty book: a heading outside leads to its first section", false, { "3", "4", "5" }, 0,
            "Part:1[s3:1 s5:3] Appendix:3" },
        { "odd pages", false, { "1", "3", "5" }, 0, "Intro:1 Part:2[s3:2 s5:3] Appendix:3" },
        { "the whole document: the last entry survives", true, { "1", "2", "3", "4", "5", "6" }, 1,
            "Old:1 Intro:2 Part:3[s3:4 s5:6] Appendix:6 Back:7" },
        { "nothing imported: nothing points anywhere", false, {}, 0, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString toc = sandbox.root() + QStringLiteral("toc.xml");
        const QString outline = sandbox.root() + QStringLiteral("temptoc.xml");
        // The rows share one path, so the result of the previous row must go before the next one
        // starts.
        QFile::remove(toc);
        if (row.existingEntry) {
            ASSERT_TRUE(AddContentsEntry(toc, QStringLiteral("Old"), 1));
        }
        writeOutline(outline);
        // Succeeds even when no page was imported; the result is then an empty contents file, not
        // a failure.
        ASSERT_TRUE(MergeOutlineInto(toc, outline, row.pages, row.before));
        EXPECT_EQ(testsupport::ContentsFileShape(toc), row.expected);
    }
}

// Both a cut-off outline and a missing one give false, and the existing entry stays as it was.
TEST(TableOfContents, UnreadableOutlineAppendsNothing)
{
    testsupport::TestSandbox sandbox;
    const QString toc
        = sandbox.writeFile(QStringLiteral("toc.xml"), "<contents><content page=\"1\" title=\"A\"/></contents>");
    const QString outline = sandbox.writeFile(QStringLiteral("temptoc.xml"), "<contents><content page=");
    EXPECT_FALSE(MergeOutlineInto(toc, outline, { "1" }, 0));
    EXPECT_EQ(testsupport::ContentsFileShape(toc), "A:1");
    EXPECT_FALSE(MergeOutlineInto(toc, sandbox.root() + QStringLiteral("missing.xml"), { "1" }, 0));
}

// Entries on the removed page go and later ones move down by one: without page 1, Part moves from
// 2 to 1 and s5 from 5 to 4. An entry with children stays even if its own page is removed, as Part
// does for page 2. Page 9 is past the end, so nothing changes, yet the call still succeeds.
TEST(TableOfContents, RemovePageDropsItsEntriesAndShiftsLaterOnes)
{
    testsupport::TestSandbox sandbox;
    const struct {
        int removed;
        const char* expected;
    } rows[] = {
        { 1, "Part:1[s3:2 s5:4] Appendix:4 Back:5" },
        { 3, "Intro:1 Part:2[s5:4] Appendix:4 Back:5" },
        { 2, "Intro:1 Part:2[s3:2 s5:4] Appendix:4 Back:5" }, // a parent is kept and does not move down
        { 5, "Intro:1 Part:2[s3:3] Back:5" },
        { 9, "Intro:1 Part:2[s3:3 s5:5] Appendix:5 Back:6" },
    };
    const QString path = sandbox.root() + QStringLiteral("data/toc.xml");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.removed);
        // Opening has to come before writeOutline, because it empties the file at this path.
        TTocXmlEx* helper = OpenTocHelper(path);
        writeOutline(path);
        helper->Contents()->LoadFromFile(path);
        EXPECT_TRUE(helper->RemovePage(row.removed));
        EXPECT_EQ(testsupport::ContentsShape(*helper->Contents()), row.expected);
        // Comparing the file as well shows that RemovePage saves its result without a separate
        // call.
        EXPECT_EQ(testsupport::ContentsFileShape(path), row.expected);
    }
    // The helper is shared and not owned by the test; this call ends it and resets the global
    // pointer.
    FreeTocHelper();
    EXPECT_EQ(GlobalTocHelper(), nullptr);
}

TEST(TableOfContents, OpeningEmptiesTheFile)
{
    testsupport::TestSandbox sandbox;
    const QString path = sandbox.root() + QStringLiteral("data/toc.xml");
    writeOutline(path);
    OpenTocHelper(path);
    EXPECT_EQ(testsupport::ContentsFileShape(path), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The emptied file is still a contents document with its root element, not a file of zero
    // length.
    EXPECT_TRUE(file.readAll().contains("<contents version="));
    FreeTocHelper();
}

TEST(TableOfContents, AppendXmlChildrenCopiesOrAppends)
{
    testsupport::TestSandbox sandbox;
    // The escapes are the UTF-8 bytes of an accented e. A hex escape runs on over following hex
    // digits, so it matters that "t", a colon or a quote comes next.
    const QString source = sandbox.writeFile(QStringLiteral("s.xml"),
        "<contents><content page=\"2\" title=\"\xC3\xA9t\xC3\xA9\"><content page=\"3\" "
        "title=\"x\"/></content></contents>");
    const QString target = sandbox.root() + QStringLiteral("new/t.xml");
    // The first call creates the target, its folder included; the second adds the same entries
    // after the first set.
    EXPECT_TRUE(AppendXmlChildren(target, source));
    EXPECT_TRUE(AppendXmlChildren(target, source));
    EXPECT_EQ(testsupport::ContentsFileShape(target), "\xC3\xA9t\xC3\xA9:2[x:3] \xC3\xA9t\xC3\xA9:2[x:3]");
    const QString broken = sandbox.writeFile(QStringLiteral("broken.xml"), "not xml");
    EXPECT_FALSE(AppendXmlChildren(broken, source));
    EXPECT_FALSE(AddContentsEntry(broken, QStringLiteral("t"), 1));
    // 7 is the length of "not xml", so neither failed call has changed the size of the file.
    EXPECT_EQ(QFile(broken).size(), 7) << "a file that is no document is left alone";
}
