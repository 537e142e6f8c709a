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

TEST(ProjectPaths, NamesThatCannotBeAFileNameAreRefused)
{
    for (const char* name : { "my book", "Book 2026", "my.book", "Überblick" })
        EXPECT_TRUE(IsValidProjectName(QString::fromUtf8(name))) << name;
    for (const char* name : { "", "  ", "../x", "a/b", "a\\b", "..", ".", "a:b", "a*b", "a?b", "a|b", "a\"b", "a<b",
             "tab\there", "line\nbreak" })
        EXPECT_FALSE(IsValidProjectName(QString::fromUtf8(name))) << name;
}

TEST(ProjectPaths, EveryProjectLivesInAFolderOfItsOwnName)
{
    testsupport::TestSandbox sandbox;
    EXPECT_EQ(ProjectTargetPath(QStringLiteral(" my.book "), false, QStringLiteral("/books")), "/books/my/my.pw");
    EXPECT_EQ(ProjectTargetPath(QStringLiteral("my"), false, QStringLiteral("/books/")), "/books/my/my.pw");
    EXPECT_EQ(ProjectTargetPath(QStringLiteral("my.book"), true, QString()),
        core::UserDataFolder() + QStringLiteral("project/my/my.pw"));
}

TEST(ProjectRecords, RecentListKeepsFiveAndDropsVanishedFiles)
{
    testsupport::TestSandbox sandbox;
    QStringList files;
    for (int i = 0; i < 7; ++i)
        files << sandbox.writeFile(QStringLiteral("p%1/p%1.pw").arg(i), "PK");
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
    catalogue.SaveToFile(core::GetProjectManagerXmlPath());
    AddProjectManagerEntry(
        catalogue, QStringLiteral("Family"), QStringLiteral("my"), QStringLiteral("/books/my/my.pw"));
    core::TCatalogXml read;
    read.LoadFromFile(core::GetProjectManagerXmlPath());
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(0)->Sort, "project");
    EXPECT_EQ(read.Item(0)->Catalog, "Family");
    EXPECT_EQ(read.Item(0)->Text, "my");
    EXPECT_EQ(read.Item(0)->Path, "/books/my/");
    EXPECT_EQ(read.Item(0)->ImagePath, "/books/my/my.jpg");
}

} // namespace
} // namespace projectfile
