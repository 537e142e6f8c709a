/*
 * Checks the helpers around a book: fitting pictures into boxes, turning stored references into
 * file paths, limiting repeated clicks, writing the search text and tidying the list of recent
 * projects. The path and file tests work on real files and links in a sandbox, since their results
 * depend on what exists on disk. The search text test builds a project in memory and compares the
 * written files byte for byte. The click guard keeps its last time in a global, which its test
 * resets first.
 */
#include "core/book/imageelems.h"
#include "core/bookhelpers/fitting.h"
#include "core/config/textxml.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/bookhelpers/searchtext.h"
#include "core/pathgetter.h"
#include "core/project/project.h"

#include "support/testsandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace core;

TEST(Fitting, SizesScalesAndZeroGuards)
{
    // The longer side becomes 200 and the other keeps the ratio: 500 * 200 / 1000 = 100.
    EXPECT_EQ(FitSizeInSquare(1000, 500, 200), QSize(200, 100));
    EXPECT_EQ(FitSizeInSquare(500, 1000, 200), QSize(100, 200));
    EXPECT_EQ(FitSizeInSquare(300, 300, 200), QSize(200, 200));
    EXPECT_EQ(FitSizeInSquare(0, 0, 200), QSize(0, 0));
    // One zero side is enough to give an empty size; the other side is not scaled on its own.
    EXPECT_EQ(FitSizeInSquare(0, 100, 200), QSize(0, 0));

    EXPECT_DOUBLE_EQ(GetFitScale(1600, 1000, 800), 0.5);
    EXPECT_DOUBLE_EQ(GetFitScale(0, 1000, 800), 0);

    // First row: 1000 is wider than 500, so the width is the box's 400 and the height 500 * 400 /
    // 1000 = 200. Second row: the height is the box's 300 and the width 500 * 300 / 1000 = 150.
    const struct {
        int w, h, boxW, boxH;
        double scale;
        int width, height;
    } rows[] = {
        { 1000, 500, 400, 300, 1, 400, 200 }, // wide: the box's width
        { 500, 1000, 400, 300, 1, 150, 300 }, // tall: the box's height
        { 100, 100, 400, 300, 1, 300, 400 }, // square counts as not wide for the width, wide for the height
        { 5, 2, 5, 5, 0.5, 2, 1 }, // 2.5 -> 2 and 1 * 5 * 0.5 / 5 * 2 = 1: halves to even
        { 7, 0, 400, 300, 1, 7, 0 }, // no height: the width stays, the height is 0
        { 0, 0, 400, 300, 1, 0, 0 },
    };
    for (const auto& row : rows) {
        // The functions take the scale between box width and box height, unlike the order of the
        // fields in the rows.
        EXPECT_EQ(GetFittedWidth(row.w, row.h, row.boxW, row.scale, row.boxH), row.width) << row.w << "x" << row.h;
        EXPECT_EQ(GetFittedHeight(row.w, row.h, row.boxW, row.scale, row.boxH), row.height) << row.w << "x" << row.h;
    }
}

TEST(ProjectFiles, NamesAndTexts)
{
    // Both results fit the decimal digits of the sum written as letters, with a for 0: 800 + 600 =
    // 1400 gives b, e, a, a, and 0 + 0 gives a single a.
    EXPECT_EQ(NumberToLetters(800, 600), QStringLiteral("beaa"));
    EXPECT_EQ(NumberToLetters(0, 0), QStringLiteral("a"));
    EXPECT_EQ(GetSourceBaseName(QStringLiteral("/w/pages/page_{12}.jpg")), QStringLiteral("page"));
    // Only the form with the number in braces has a base name; a plain _12 yields an empty string.
    EXPECT_EQ(GetSourceBaseName(QStringLiteral("/w/pages/page_12.jpg")), QString());
    EXPECT_EQ(Md5Hex(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    for (const char* good : { "en", "zh-CN", "pt_BR", "x1" })
        EXPECT_TRUE(IsValidLanguageCode(QLatin1String(good))) << good;
    // A language code becomes a file name in the search index, so separators and dots must not
    // pass. The last entry has seventeen letters and is refused for its length.
    for (const char* bad : { "", "..", "en/../x", "a b", "de\\x", "abcdefghijklmnopq" })
        EXPECT_FALSE(IsValidLanguageCode(QLatin1String(bad))) << bad;
}

TEST(ProjectFiles, ResourcePathsAndFileLists)
{
    testsupport::TestSandbox sandbox;
    // Absolute paths and web addresses come back unchanged; other references are put behind the
    // work folder, with backslashes turned into slashes.
    EXPECT_EQ(GetAbsoluteResourcePath(QStringLiteral("/abs/a.jpg")), QStringLiteral("/abs/a.jpg"));
    EXPECT_EQ(GetAbsoluteResourcePath(QStringLiteral("https://x.org/a.jpg")), QStringLiteral("https://x.org/a.jpg"));
    EXPECT_EQ(GetAbsoluteResourcePath(QStringLiteral("files\\images\\a.jpg")),
        GetWorkFolder(true) + QStringLiteral("files/images/a.jpg"));
    // The folder given stands for the work folder; an empty reference names no file at all.
    EXPECT_EQ(GetAbsoluteResourcePath(QStringLiteral("files\\a.jpg"), QStringLiteral("/w/")),
        QStringLiteral("/w/files/a.jpg"));
    EXPECT_EQ(
        GetAbsoluteResourcePath(QStringLiteral("/abs/a.jpg"), QStringLiteral("/w/")), QStringLiteral("/abs/a.jpg"));
    EXPECT_EQ(GetAbsoluteResourcePath(QString(), QStringLiteral("/w/")), QString());
    EXPECT_EQ(GetAbsoluteResourcePath(QString()), QString());

    // The upper-case name is written first and a folder named d.jpg is added below, so the
    // expected list shows sorting, matching without regard to case, and files only.
    sandbox.writeFile(QStringLiteral("list/b.JPG"), "x");
    sandbox.writeFile(QStringLiteral("list/a.jpg"), "x");
    sandbox.writeFile(QStringLiteral("list/c.png"), "x");
    QDir().mkpath(sandbox.root() + QStringLiteral("list/d.jpg"));
    const QString before = QDir::currentPath();
    EXPECT_EQ(ListFiles(sandbox.root() + QStringLiteral("list/"), QStringLiteral("*.jpg")),
        QStringList({ "a.jpg", "b.JPG" }));
    // Listing must not move the process's current folder, on which relative paths elsewhere
    // depend.
    EXPECT_EQ(QDir::currentPath(), before);
    // A missing folder is an error, not an empty list, so a caller can tell the two apart.
    EXPECT_THROW(ListFiles(sandbox.root() + QStringLiteral("missing/"), QStringLiteral("*")), std::runtime_error);
}

// The one gate of every file read for a save, a publication or the preview. "W/" stands for the work folder,
// "H/" for the user's own folder outside it and "P/" for the program folder; an empty result is a refusal.
TEST(ProjectFiles, TheResourceGateKeepsReadsInsideTheProjectAndTheProgram)
{
    testsupport::TestSandbox sandbox;
    const QString W = sandbox.root() + QStringLiteral("work/");
    const QString H = sandbox.root() + QStringLiteral("home/");
    sandbox.writeFile(QStringLiteral("home/own.jpg"), "OWN");
    sandbox.writeFile(QStringLiteral("work/files/elements/in.jpg"), "IN");
    // With this folder in place, files/x:/../../../home/own.jpg is a path the file system can
    // follow: the three steps up lead from x: to files, work and the sandbox root, and from there
    // to the user's own file. A check that took "://" for an address would let it through.
    sandbox.writeFile(QStringLiteral("work/files/x:/keep.txt"), "a folder named like an address");
    // The first link lies in the project but points outside it; the second points to a file
    // inside. Together they show that the target decides, not the place of the link.
    ASSERT_TRUE(QFile::link(H + QStringLiteral("own.jpg"), W + QStringLiteral("files/elements/link.jpg")));
    ASSERT_TRUE(
        QFile::link(W + QStringLiteral("files/elements/in.jpg"), W + QStringLiteral("files/elements/inner.jpg")));
    // The short prefixes include their slash, so each folder put in their place has to end with
    // one.
    const auto expand = [&](const char* text) {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("W/"), W)
            .replace(QStringLiteral("H/"), H)
            .replace(QStringLiteral("P/"), ExeFolder());
    };
    // Even an open project may not leave its folder by "..", or by a link, although the same file
    // is allowed when stored as a plain absolute path outside it. An accepted link keeps its own
    // name in the result instead of its target's.
    const struct {
        const char* stored;
        ResourceTrust trust;
        const char* result;
    } cases[] = {
        { "files/elements/in.jpg", ResourceTrust::Stranger, "W/files/elements/in.jpg" },
        { "files\\elements\\in.jpg", ResourceTrust::OpenProject, "W/files/elements/in.jpg" },
        { "files/elements/inner.jpg", ResourceTrust::Stranger, "W/files/elements/inner.jpg" }, // a link that stays
        { "P/Format.dat", ResourceTrust::Stranger, "P/Format.dat" },
        { "https://example.com/a.jpg", ResourceTrust::Stranger, "https://example.com/a.jpg" },
        // only http and https are addresses: anything else is a path like the others
        { "ftp://example.com/a.jpg", ResourceTrust::Stranger, "W/ftp://example.com/a.jpg" },
        { "files/x://../../../home/own.jpg", ResourceTrust::OpenProject, "" },
        { "files/x://../../../home/own.jpg", ResourceTrust::Stranger, "" },
        // the user's own file, picked while the project is open, is his to read; a stranger's word is not
        { "H/own.jpg", ResourceTrust::OpenProject, "H/own.jpg" },
        { "H/own.jpg", ResourceTrust::Stranger, "" },
        { "../home/own.jpg", ResourceTrust::OpenProject, "" },
        { "files/elements/link.jpg", ResourceTrust::OpenProject, "" },
        { "W/files/elements/link.jpg", ResourceTrust::OpenProject, "" },
        { "W/files/../../home/own.jpg", ResourceTrust::OpenProject, "" },
        { "D:\\pics\\own.jpg", ResourceTrust::OpenProject, "" },
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so a refusal in one row cannot carry over into the next.
        bool refused = false;
        const QString result = ConfineResourcePath(expand(c.stored), W, c.trust, refused);
        EXPECT_EQ(result, expand(c.result)) << c.stored << (c.trust == ResourceTrust::Stranger ? " (stranger)" : "");
        // The flag and the empty result have to agree: an expected text that starts with the
        // terminating zero is a refusal.
        EXPECT_EQ(refused, *c.result == 0) << c.stored;
    }
}

TEST(ProjectFiles, ClickGuardRefusesWithinASecondWithoutRenewing)
{
    qint64 now = 1'000'000;
    const auto clock = [&] { return now; };
    // The time is shared by the whole process, so a value left by an earlier caller would decide
    // the first answer. Counting from 0, the start at 1,000,000 ms is far more than a second
    // later.
    LastActionTime = 0;
    EXPECT_TRUE(IsClickAllowed(clock));
    now += 600;
    EXPECT_FALSE(IsClickAllowed(clock));
    // If the refused click had renewed the time, only 400 ms would have passed here and this click
    // would be refused too. Exactly 1000 ms is enough; the 999 below is not.
    now += 400; // 1000 ms after the allowed one, 400 after the refused one
    EXPECT_TRUE(IsClickAllowed(clock));
    now += 999;
    EXPECT_FALSE(IsClickAllowed(clock));
}

namespace {

void addImagePage(Tchapter& chapter, const QStringList& sources, const QString& lang)
{
    // The picture is filled while still owned here and then handed to the page, so img must not be
    // used after the last line.
    auto img = std::make_unique<Timg>();
    for (const QString& path : sources) {
        auto src = std::make_unique<Tsrc>();
        src->Setnodevalue(path);
        src->Setlang(lang);
        img->AddSrc(std::move(src));
    }
    chapter.AddPage()->AddElement(std::move(img));
}

} // namespace

TEST(SearchText, PageTextsJoinedPerLanguage)
{
    testsupport::TestSandbox sandbox;
    const QString pages = sandbox.root() + QStringLiteral("pages/");
    sandbox.writeFile(QStringLiteral("pages/p1.txt"), "Erste Zeile\nzweite \xC3\xBC\n");
    sandbox.writeFile(QStringLiteral("pages/p3.txt"), "three\r\nend");
    TProject project;
    // The third entry is no valid language code; taken as a file name it would land one folder
    // above the index.
    project.SetLangs(QStringLiteral("de,fr,../x"));
    Tchapter& chapter = *project.book()->AddChapter();
    addImagePage(chapter, { pages + "p1.swf" }, QStringLiteral("de"));
    addImagePage(chapter, { pages + "p2.swf" }, QStringLiteral("de")); // no text file
    chapter.AddPage(); // no picture: not part of the search
    // The first source has no text file beside it, so the page's text comes from the second one.
    addImagePage(chapter, { pages + "none.swf", pages + "p3.swf" }, QStringLiteral("de"));
    // A relative source lies in the work folder given, not in the process-wide one.
    sandbox.writeFile(QStringLiteral("work/files/pages/p4.txt"), "four");
    addImagePage(chapter, { "files/pages/p4.swf" }, QStringLiteral("de"));
    const QString out = sandbox.root() + QStringLiteral("out/");
    // Forced to disk (a publication) or not (the work folder): the same files, and a second writing
    // replaces the first whole, with nothing left beside them.
    for (const CopyDurability durability : { CopyDurability::Durable, CopyDurability::Scratch }) {
        SCOPED_TRACE(durability == CopyDurability::Durable ? "durable" : "scratch");
        EXPECT_TRUE(WriteSearchTextFiles(&project, sandbox.root() + QStringLiteral("work/"), out, durability));
        // Four pages with a picture give three form feeds, and p2 without text leaves two of them
        // side by side. Line ends become CR LF, and those that already were are not doubled. The
        // literal is split before "four" because the f would otherwise be read as part of the hex
        // escape.
        EXPECT_EQ(testsupport::ReadFile(out + QStringLiteral("files/search_index/de.txt")),
            QByteArray("Erste Zeile\r\nzweite \xC3\xBC\r\n\x0C\x0Cthree\r\nend\x0C"
                       "four"));
        EXPECT_EQ(testsupport::ReadFile(out + QStringLiteral("files/search_index/fr.txt")), QByteArray("\x0C\x0C\x0C"))
            << "a language without texts: separators only";
        EXPECT_FALSE(QFile::exists(sandbox.root() + QStringLiteral("out/files/x.txt")));
        // Two files, de and fr, leave no room for a third language or a temporary file.
        EXPECT_EQ(QDir(out + QStringLiteral("files/search_index/")).entryList(QDir::Files).size(), 2);
    }
}

TEST(ProjectFiles, CleanRecentProjectsDropsMissingFilesAndRepeats)
{
    testsupport::TestSandbox sandbox;
    const QString a = sandbox.writeFile(QStringLiteral("p/a.pw"), "x");
    const QString c = sandbox.writeFile(QStringLiteral("p/c.pw"), "x");
    TTextXml list;
    // The list holds a, a missing file, a again and c, so both reasons for dropping an entry
    // occur; the first a keeps its place.
    for (const QString& path : { a, sandbox.root() + QStringLiteral("p/gone.pw"), a, c }) {
        TTextXmlItem* item = list.AddItem();
        item->Path = path;
        item->Text = QFileInfo(path).completeBaseName();
    }
    list.SaveToFile(GetRecentProjectsPath());
    EXPECT_TRUE(CleanRecentProjects());
    TTextXml cleaned;
    cleaned.LoadFromFile(GetRecentProjectsPath());
    ASSERT_EQ(cleaned.Count(), 2);
    EXPECT_EQ(cleaned.Item(0)->Path, a);
    EXPECT_EQ(cleaned.Item(1)->Path, c);

    // A clean list is left as it is, byte for byte.
    const QByteArray written = testsupport::ReadFile(GetRecentProjectsPath());
    QFile::remove(c);
    EXPECT_TRUE(CleanRecentProjects());
    cleaned.LoadFromFile(GetRecentProjectsPath());
    ASSERT_EQ(cleaned.Count(), 1) << "a file gone since is dropped";
    const QByteArray once = testsupport::ReadFile(GetRecentProjectsPath());
    EXPECT_NE(written, once);
    // An old time is stamped on the file because writing equal bytes again would not show in the
    // content, only in the modification time.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // Opened without truncating, since Qt sets file times only on an open file and the content
        // has to stay. The block closes the file before the cleaning reads it; this name hides the
        // list above.
        QFile list(GetRecentProjectsPath());
        ASSERT_TRUE(list.open(QIODevice::ReadWrite));
        ASSERT_TRUE(list.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(CleanRecentProjects()) << "nothing to drop";
    EXPECT_EQ(testsupport::ReadFile(GetRecentProjectsPath()), once);
    EXPECT_EQ(QFileInfo(GetRecentProjectsPath()).lastModified().toUTC(), old) << "nothing written";

    QFile::remove(GetRecentProjectsPath());
    EXPECT_TRUE(CleanRecentProjects());
    cleaned.LoadFromFile(GetRecentProjectsPath());
    EXPECT_EQ(cleaned.Count(), 0) << "a missing list is written empty";
}
