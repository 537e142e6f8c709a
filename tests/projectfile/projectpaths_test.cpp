/*
 * Checks the rules for paths and names around a project file, and the lists in which projects are
 * remembered. The path tests are mostly tables that send one input per row through a function and
 * name the row on failure; some need only text, others real files and links in a sandbox. The
 * record tests call the adding functions and then load the XML file afresh, so they judge what was
 * stored and not what an object still holds in memory.
 */
#include "projectfile/projectpaths.h"
#include "projectfile/projectrecords.h"

#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/pathgetter.h"
#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

TEST(ProjectPaths, OnlyRelativeLocalReferencesAreRestored)
{
    // No such folder has to exist: these rows look at the text alone. A relative reference gets
    // the work folder in front, while an absolute one or a web address does not. Backslashes
    // become slashes in either case, and a drive letter counts as absolute on every platform.
    const QString W = QStringLiteral("/work/");
    const struct {
        const char* stored;
        const char* restored;
    } cases[] = {
        { "files/pages/en/high/p.swf", "/work/files/pages/en/high/p.swf" },
        { "files\\elements\\cat_0.jpg", "/work/files/elements/cat_0.jpg" }, // written elsewhere
        { "", "" },
        { "https://example.com/clip.mp4", "https://example.com/clip.mp4" },
        { "/home/me/missing.png", "/home/me/missing.png" }, // missing at save time, kept absolute
        { "D:\\pics\\cat.jpg", "D:/pics/cat.jpg" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoreReference(QString::fromUtf8(c.stored), W), QString::fromUtf8(c.restored)) << c.stored;
}

// What a stranger's project names is taken only inside the work folder; links there may not lead out.
TEST(ProjectPaths, ReferencesFromAProjectStayInsideTheWorkFolder)
{
    testsupport::TestSandbox sandbox;
    const QString W = sandbox.root() + QStringLiteral("work/");
    // The secret lies beside the work folder, so one step up from there reaches it. That makes the
    // refused rows real ways out and not just odd spellings.
    const QString secret = sandbox.writeFile(QStringLiteral("home/secret.txt"), "SECRET");
    sandbox.writeFile(QStringLiteral("work/files/elements/own.png"), "PNG");
    ASSERT_TRUE(QFile::link(secret, W + QStringLiteral("files/elements/link.png")));
    ASSERT_TRUE(QFile::link(sandbox.root() + QStringLiteral("home"), W + QStringLiteral("files/outdir")));
    // No address but a way out, through a folder named like a scheme; any scheme but http(s) is a path.
    sandbox.writeFile(QStringLiteral("work/files/x:/keep.txt"), "a folder named like an address");
    const struct {
        const char* stored;
        const char* confined; // "W/" stands for the work folder, "" for refused
        bool refused;
    } cases[] = {
        { "files/elements/own.png", "W/files/elements/own.png", false },
        { "files\\elements\\own.png", "W/files/elements/own.png", false },
        { "files/elements/not-yet.png", "W/files/elements/not-yet.png", false }, // missing files stay named
        { "files/elements/../elements/own.png", "W/files/elements/../elements/own.png", false },
        { "", "", false },
        { "https://example.com/clip.mp4", "https://example.com/clip.mp4", false },
        { "../home/secret.txt", "", true },
        { "files/../../home/secret.txt", "", true },
        { "..", "", true },
        { "/etc/passwd", "", true },
        { "D:\\pics\\cat.jpg", "", true },
        { "//server/share/x.png", "", true },
        { "files/elements/link.png", "", true }, // a link leading out
        { "files/outdir/secret.txt", "", true }, // a linked folder on the way
        { "files/outdir/not-there.txt", "", true },
        { "files/x://../../../home/secret.txt", "", true },
        { "ftp://host/a.png", "W/ftp://host/a.png", false },
    };
    for (const auto& c : cases) {
        // An empty result can mean an empty reference or a refused one, and only the flag tells
        // them apart. It starts anew for each row, so one refusal cannot colour the next.
        bool refused = false;
        const QString confined = ConfineReference(QString::fromUtf8(c.stored), W, refused);
        EXPECT_EQ(confined, QString::fromUtf8(c.confined).replace(QStringLiteral("W/"), W)) << c.stored;
        EXPECT_EQ(refused, c.refused) << c.stored;
    }
}

TEST(ProjectPaths, NamesThatCannotBeAFileNameAreRefused)
{
    // Spaces, dots and letters beyond ASCII are allowed inside a name. Refused are blank names,
    // the two dot names, path separators, characters that some file systems reserve, and control
    // characters.
    for (const char* name : { "my book", "Book 2026", "my.book", "Überblick" })
        EXPECT_TRUE(IsValidProjectName(QString::fromUtf8(name))) << name;
    for (const char* name : { "", "  ", "../x", "a/b", "a\\b", "..", ".", "a:b", "a*b", "a?b", "a|b", "a\"b", "a<b",
             "tab\there", "line\nbreak" })
        EXPECT_FALSE(IsValidProjectName(QString::fromUtf8(name))) << name;
}

TEST(ProjectPaths, EveryProjectLivesInAFolderOfItsOwnName)
{
    testsupport::TestSandbox sandbox;
    // Blanks around the name are trimmed and the part from the dot on is dropped, so " my.book "
    // gives both the folder my and the file my.pw. The parent folder may end in a slash or not.
    EXPECT_EQ(ProjectTargetPath(QStringLiteral(" my.book "), false, QStringLiteral("/books")), "/books/my/my.pw");
    EXPECT_EQ(ProjectTargetPath(QStringLiteral("my"), false, QStringLiteral("/books/")), "/books/my/my.pw");
    // With true the project goes under the user's data folder, and the folder argument may be
    // empty.
    EXPECT_EQ(ProjectTargetPath(QStringLiteral("my.book"), true, QString()),
        core::UserDataFolder() + QStringLiteral("project/my/my.pw"));
}

TEST(ProjectPaths, AnyNameOpensThePackageBesideIt)
{
    testsupport::TestSandbox sandbox;
    // c.pw and C.PW both exist, so the row for c.doc can show that the exact spelling wins, while
    // B.PW stands alone and is found by b.pw. In d.pw.bak the name goes on after the extension, so
    // it does not count as a package.
    const QString a = sandbox.writeFile(QStringLiteral("books/a.pw"), "PK");
    const QString upper = sandbox.writeFile(QStringLiteral("books/B.PW"), "PK");
    const QString both = sandbox.writeFile(QStringLiteral("books/c.pw"), "PK");
    sandbox.writeFile(QStringLiteral("books/C.PW"), "PK");
    sandbox.writeFile(QStringLiteral("books/d.pw.bak"), "PK");
    const QString books = sandbox.root() + QStringLiteral("books/");
    const struct {
        const char* what;
        QString path;
        QString opens;
    } rows[] = {
        { "another extension", books + QStringLiteral("a.txt"), a },
        { "the package itself", a, a },
        { "no extension", books + QStringLiteral("a"), a },
        { "only an upper-case package", books + QStringLiteral("b.pw"), upper },
        { "upper-case name given", books + QStringLiteral("B.txt"), upper },
        { "the exact name first", books + QStringLiteral("c.doc"), both },
        { "only a longer name", books + QStringLiteral("d.txt"), QString() },
        { "missing", books + QStringLiteral("e.txt"), QString() },
        { "missing folder", sandbox.root() + QStringLiteral("none/a.txt"), QString() },
        { "empty", QString(), QString() },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolveProjectFile(row.path), row.opens) << row.what;
}

TEST(ProjectRecords, RecentListKeepsFiveAndDropsVanishedFiles)
{
    testsupport::TestSandbox sandbox;
    QStringList files;
    for (int i = 0; i < 7; ++i)
        files << sandbox.writeFile(QStringLiteral("p%1/p%1.pw").arg(i), "PK");
    // Seven additions leave 6, 5, 4, 3, 2. Adding 3 again moves it to the front without a second
    // entry: 3, 6, 5, 4, 2. File 5 is then deleted, and the next addition drops it while moving 6
    // up, which leaves 6, 3, 4, 2. The files pushed out earlier do not come back to fill the gap.
    for (const QString& file : files)
        AddRecentProject(file);
    AddRecentProject(files[3]);
    QFile::remove(files[5]);
    AddRecentProject(files[6]);
    core::TTextXml list;
    list.LoadFromFile(core::GetRecentProjectsPath());
    QStringList paths;
    for (int i = 0; i < list.Count(); ++i)
        paths << list.Item(i)->Path;
    EXPECT_EQ(paths, QStringList({ files[6], files[3], files[4], files[2] }));
    EXPECT_EQ(list.Item(0)->Text, "p6");
}

TEST(ProjectRecords, ManagerEntryNamesTheFolderAndTheThumbnail)
{
    testsupport::TestSandbox sandbox;
    core::TCatalogXml catalogue;
    // An empty catalogue is stored first, so the entry added next is the only one in the file.
    catalogue.SaveToFile(core::GetProjectManagerXmlPath());
    AddProjectManagerEntry(
        catalogue, QStringLiteral("Family"), QStringLiteral("my"), QStringLiteral("/books/my/my.pw"));
    core::TCatalogXml read;
    read.LoadFromFile(core::GetProjectManagerXmlPath());
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(0)->Sort, "project");
    EXPECT_EQ(read.Item(0)->Catalog, "Family");
    EXPECT_EQ(read.Item(0)->Text, "my");
    // The entry names the package's folder, with its closing slash, and not the package. The
    // picture is expected beside the package under the same base name, where a save puts it.
    EXPECT_EQ(read.Item(0)->Path, "/books/my/");
    EXPECT_EQ(read.Item(0)->ImagePath, "/books/my/my.jpg");
}

TEST(ProjectRecords, SixOpensLeaveTheLastFiveNewestFirst)
{
    testsupport::TestSandbox sandbox;
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        // Prepending keeps the expected list newest first. After six rounds it runs from p5 to p0,
        // and its first five leave out p0, the oldest.
        files.prepend(sandbox.writeFile(QStringLiteral("p%1/p%1.pw").arg(i), "PK"));
        AddRecentProject(files.front());
    }
    core::TTextXml list;
    list.LoadFromFile(core::GetRecentProjectsPath());
    QStringList paths;
    for (int i = 0; i < list.Count(); ++i)
        paths << list.Item(i)->Path;
    EXPECT_EQ(paths, files.mid(0, 5));
}

TEST(ProjectRecords, PublishedEntryNamesTheOutputFolderAndItsPicture)
{
    testsupport::TestSandbox sandbox;
    // A single book's picture is the output path with .jpg added; for a batch the path is taken as
    // it is.
    const struct {
        bool batch;
        const char* picture;
    } rows[] = { { false, "/out/book/Book.jpg" }, { true, "/out/book/Book" } };
    core::TCatalogXml catalogue; // never read: it goes to the project manager's file
    for (const auto& row : rows)
        AddPublishedEntry(catalogue, QStringLiteral("Work"), QStringLiteral("/out/book/Book"), row.batch);
    core::TCatalogXml read;
    read.LoadFromFile(core::GetProjectManagerXmlPath());
    ASSERT_EQ(read.Count(), 2);
    // New entries go to the end, so entry i belongs to row i. The second call has to keep the
    // first one's entry in the file, hence the count of 2.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].batch ? "batch" : "single book");
        EXPECT_EQ(read.Item(i)->Sort, "published");
        EXPECT_EQ(read.Item(i)->Catalog, "Work");
        EXPECT_EQ(read.Item(i)->Text, "");
        EXPECT_EQ(read.Item(i)->Path, "/out/book/");
        EXPECT_EQ(read.Item(i)->ImagePath, rows[i].picture);
    }
}

} // namespace
} // namespace projectfile
