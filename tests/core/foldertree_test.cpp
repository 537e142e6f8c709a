/*
 * Runs the folder and file helpers on real files in a temporary sandbox: copying trees, copying by
 * mask, replacing single files, deleting, listing and recognising pictures by content. Results are
 * judged by the tree left on disk as well as by the return value, so leftovers and missing entries
 * show up too. The two kinds of folder copy go through the same checks for both durability
 * settings. Symbolic links are planted where a careless write or delete would reach files outside
 * the target.
 */
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/shellcopy.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Lists everything below a folder as sorted relative paths, folders with a closing slash, so that
// a whole tree can be compared in one check. It calls itself for each subfolder and puts that
// folder's name before the results: "deep/b.txt" inside sub becomes "sub/deep/b.txt".
QStringList treeOf(const QString& folder)
{
    QStringList names;
    const QDir root(folder);
    // Hidden entries have to be asked for, or dot files would be missing from the comparison.
    const QFileInfoList all = root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : all) {
        names << info.fileName() + (info.isDir() ? QStringLiteral("/") : QString());
        // A link to a folder is listed but not entered, which keeps outside files out of the list
        // and avoids endless loops.
        if (info.isDir() && !info.isSymLink()) {
            for (const QString& sub : treeOf(info.filePath()))
                names << info.fileName() + u'/' + sub;
        }
    }
    // Sorts the complete paths, so the result does not depend on the order in which the disk lists
    // them.
    names.sort();
    return names;
}

} // namespace

// Both ways to the disk give the same tree: only when the data is forced to it differs.
const struct {
    const char* name;
    CopyDurability durability;
} kCopyDurabilities[] = { { "durable (the user's files)", CopyDurability::Durable },
    { "scratch (the work folder)", CopyDurability::Scratch } };

TEST(FolderTree, CopyKeepsExistingTargetFilesAndTakesHiddenOnes)
{
    for (const auto& row : kCopyDurabilities) {
        SCOPED_TRACE(row.name);
        // A new sandbox for each row, since the first pass fills dst and the second needs its old
        // state again.
        testsupport::TestSandbox sandbox;
        const QString src = sandbox.root() + QStringLiteral("src");
        sandbox.writeFile(QStringLiteral("src/a.txt"), "new a");
        sandbox.writeFile(QStringLiteral("src/.hidden"), "hidden");
        sandbox.writeFile(QStringLiteral("src/sub/deep/b.txt"), "b");
        QDir().mkpath(src + QStringLiteral("/empty"));
        // Same name as a source file but other content, which tells keeping from overwriting.
        sandbox.writeFile(QStringLiteral("dst/a.txt"), "old a");

        const QString cwd = QDir::currentPath();
        // A source with its trailing separator and a target without one are joined all the same.
        EXPECT_TRUE(CopyFolderTree(src + u'/', sandbox.root() + QStringLiteral("dst"), row.durability));
        // The current folder belongs to the whole process, so a copy may not leave it changed.
        EXPECT_EQ(QDir::currentPath(), cwd);
        EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("dst/a.txt")), "old a");
        EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("dst/.hidden")), "hidden");
        EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("dst/sub/deep/b.txt")), "b");
        EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("dst/empty")).isDir());
        // The full list also proves that no temporary files stay behind and that the empty folder
        // was made.
        EXPECT_EQ(treeOf(sandbox.root() + QStringLiteral("dst")),
            QStringList({ ".hidden", "a.txt", "empty/", "sub/", "sub/deep/", "sub/deep/b.txt" }));

        EXPECT_FALSE(CopyFolderTree(
            sandbox.root() + QStringLiteral("missing"), sandbox.root() + QStringLiteral("x"), row.durability));
        // A missing source is noticed before the target folder is created.
        EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("x")));
    }
}

TEST(FolderTree, ScratchCopyReplacesWholeOrLeavesNothing)
{
    testsupport::TestSandbox sandbox;
    const QString tool = sandbox.writeFile(QStringLiteral("src/tool"), "#!/bin/sh\n");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Longer than the new content, 24 characters against 10, so writing over it without cutting it
    // off would leave an old tail.
    const QString target = sandbox.writeFile(QStringLiteral("dst/tool"), "an older and longer text");

    // A link where the copy is first written leads nowhere: the file it points at stays as it was.
    const QString outside = sandbox.writeFile(QStringLiteral("outside.txt"), "keep");
    // If the copy wrote through this link, the text of the outside file would be lost.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral(".part~")));

    EXPECT_TRUE(CopyScratchFile(tool, target));
    EXPECT_EQ(testsupport::ReadFile(target), "#!/bin/sh\n");
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_EQ(testsupport::ReadFile(outside), "keep");
    // The link is gone after the first copy, so it is set again for the second function. Creating
    // it would fail if something still stood at that name.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral(".part~")));
    EXPECT_TRUE(WriteScratchFile(target, "written"));
    EXPECT_EQ(testsupport::ReadFile(target), "written");
    EXPECT_EQ(testsupport::ReadFile(outside), "keep");
    // Puts the tool's text back, so that the failed copy below can be seen to leave the target as
    // it was.
    EXPECT_TRUE(CopyScratchFile(tool, target));

    // Failures: a missing source, a target folder that is not there; neither leaves a file behind.
    EXPECT_FALSE(CopyScratchFile(sandbox.root() + QStringLiteral("src/none"), target));
    EXPECT_EQ(testsupport::ReadFile(target), "#!/bin/sh\n");
    EXPECT_FALSE(CopyScratchFile(tool, sandbox.root() + QStringLiteral("nofolder/tool")));
    // Just the target remains: neither the copies that worked nor the failed ones leave a ".part~"
    // entry.
    EXPECT_EQ(treeOf(sandbox.root() + QStringLiteral("dst")), QStringList({ "tool" }));
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("nofolder")));
}

TEST(FolderTree, DeleteRemovesLinksButNeverWhatTheyPointAt)
{
    testsupport::TestSandbox sandbox;
    const QString outside = sandbox.writeFile(QStringLiteral("outside/keep.txt"), "keep");
    const QString work = sandbox.root() + QStringLiteral("work/");
    sandbox.writeFile(QStringLiteral("work/sub/readonly.txt"), "r");
    QFile::setPermissions(work + QStringLiteral("sub/readonly.txt"), QFileDevice::ReadOwner);
    sandbox.writeFile(QStringLiteral("work/locked/inner.txt"), "i");
    // Set after the inner file is written. Without write permission on the folder its entries
    // cannot be removed on Unix, so the delete has to cope with that.
    QFile::setPermissions(work + QStringLiteral("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // One link to a folder and one to a file, both leading to keep.txt; following either of them
    // would destroy it.
    ASSERT_TRUE(QFile::link(sandbox.root() + QStringLiteral("outside"), work + QStringLiteral("dirlink")));
    ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("sub/filelink")));

    EXPECT_TRUE(DeleteFolderTree(work));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_EQ(testsupport::ReadFile(outside), "keep");

    // The folder given as a link loses only the link.
    ASSERT_TRUE(QFile::link(sandbox.root() + QStringLiteral("outside"), sandbox.root() + QStringLiteral("alias")));
    // With a closing slash the system would resolve the link to its folder, so the slash must not
    // reach the removal.
    EXPECT_TRUE(DeleteFolderTree(sandbox.root() + QStringLiteral("alias/")));
    // Asks about the link itself; exists() would follow it and tell about the target.
    EXPECT_FALSE(QFileInfo(sandbox.root() + QStringLiteral("alias")).isSymLink());
    EXPECT_EQ(testsupport::ReadFile(outside), "keep");

    // A folder that is not there counts as deleted, whereas copying from a missing folder is a
    // failure.
    EXPECT_TRUE(DeleteFolderTree(sandbox.root() + QStringLiteral("never-was")));
}

TEST(FolderTree, ShellCopyTakesMatchedFoldersWholeAndOverwrites)
{
    for (const auto& row : kCopyDurabilities) {
        SCOPED_TRACE(row.name);
        testsupport::TestSandbox sandbox;
        // The names test where the mask applies. "/L*.*" picks L, although it has no dot, and
        // Lx.txt, but not other.txt. Inside L the mask no longer counts: strings.xml and flags do
        // not begin with L and are copied all the same.
        sandbox.writeFile(QStringLiteral("w/langs/L/strings.xml"), "new strings");
        sandbox.writeFile(QStringLiteral("w/langs/L/flags/f.png"), "f");
        sandbox.writeFile(QStringLiteral("w/langs/Lx.txt"), "lx");
        sandbox.writeFile(QStringLiteral("w/langs/other.txt"), "other");
        sandbox.writeFile(QStringLiteral("out/L/strings.xml"), "old strings");

        // A source without its trailing separator: the mask carries the prefix pattern.
        EXPECT_TRUE(ShellCopyFiles(sandbox.root() + QStringLiteral("w/langs"), sandbox.root() + QStringLiteral("out"),
            QStringLiteral("/L*.*"), row.durability));
        EXPECT_EQ(treeOf(sandbox.root() + QStringLiteral("out")),
            QStringList({ "L/", "L/flags/", "L/flags/f.png", "L/strings.xml", "Lx.txt" }));
        // Unlike CopyFolderTree, which keeps an existing target file, this copy replaces it.
        EXPECT_EQ(testsupport::ReadFile(sandbox.root() + QStringLiteral("out/L/strings.xml")), "new strings");

        // Neither "all" nor "x" exists yet, so both levels have to be created. "*.*" takes names
        // without a dot as well, here the folder L.
        EXPECT_TRUE(ShellCopyFiles(sandbox.root() + QStringLiteral("w/langs/"),
            sandbox.root() + QStringLiteral("all/x"), QStringLiteral("*.*"), row.durability));
        EXPECT_EQ(treeOf(sandbox.root() + QStringLiteral("all/x")),
            QStringList({ "L/", "L/flags/", "L/flags/f.png", "L/strings.xml", "Lx.txt", "other.txt" }));

        EXPECT_FALSE(ShellCopyFiles(sandbox.root() + QStringLiteral("nowhere/"), sandbox.root() + QStringLiteral("o2"),
            QStringLiteral("*.*"), row.durability));
    }
}

TEST(FolderTree, ListsFilesByExtensionsAndSubfolders)
{
    testsupport::TestSandbox sandbox;
    for (const char* name : { "b.JPG", "a.jpg", "c.jpeg", "d.png", "e.gif", ".h.jpg", "f.txt" })
        sandbox.writeFile(QStringLiteral("pics/") + QString::fromLatin1(name), "x");
    // A folder with a picture's extension: it must be missing from the file list and present among
    // the subfolders.
    QDir().mkpath(sandbox.root() + QStringLiteral("pics/dir.png"));
    QDir().mkpath(sandbox.root() + QStringLiteral("pics/.svn"));
    QDir().mkpath(sandbox.root() + QStringLiteral("pics/Zeta"));
    QDir().mkpath(sandbox.root() + QStringLiteral("pics/alpha"));

    QStringList list { QStringLiteral("kept") };
    // The extensions come with a space, a dot, capitals and both separators, and still match b.JPG
    // and d.png. "jpg" does not take c.jpeg, and the hidden .h.jpg is skipped. Found names are
    // added behind "kept".
    ListFilesByExtensions(sandbox.root() + QStringLiteral("pics"), QStringLiteral(" jpg;.PNG,gif"), list, false);
    EXPECT_EQ(list, QStringList({ "kept", "a.jpg", "b.JPG", "d.png", "e.gif" }));

    QStringList full;
    // With true the full path is listed, and the closing slash of the folder is not doubled.
    ListFilesByExtensions(sandbox.root() + QStringLiteral("pics/"), QStringLiteral("png"), full, true);
    EXPECT_EQ(full, QStringList({ sandbox.root() + QStringLiteral("pics/d.png") }));

    QStringList folders { QStringLiteral("old") };
    // Here the old content of the list is replaced, not added to. Hidden folders are left out, and
    // the order ignores case: alpha comes before Zeta.
    ListSubfolders(sandbox.root() + QStringLiteral("pics"), folders);
    EXPECT_EQ(folders, QStringList({ "alpha", "dir.png", "Zeta" }));
    // A missing folder leaves the list as it was instead of emptying it.
    ListSubfolders(sandbox.root() + QStringLiteral("missing"), folders);
    EXPECT_EQ(folders, QStringList({ "alpha", "dir.png", "Zeta" }));
}

TEST(FolderTree, PageImageByContent)
{
    testsupport::TestSandbox sandbox;
    // The eight bytes that open a PNG file, with the length given explicitly.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The first bytes decide, whatever the extension, with one exception shown here: PNG content
    // in a .swf file is not taken as a picture. Files too short to hold a signature, down to an
    // empty one, are simply no picture.
    const struct {
        const char* name;
        QByteArray content;
        bool image;
    } cases[] = {
        { "png-named.dat", png, true },
        { "png-named.swf", png, false },
        { "jpeg.bin", QByteArray("\xFF\xD8\xFF", 3), true },
        { "bmp.x", "BMxxxx", true },
        { "text.txt", "hello", false },
        { "empty.dat", "", false },
        { "one.dat", QByteArray("\x89", 1), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sandbox.writeFile(QString::fromLatin1(c.name), c.content);
        EXPECT_EQ(IsPageImageFile(path, false), c.image);
    }
    // A file that does not exist gives the same plain "no" as one with other content.
    EXPECT_FALSE(IsPageImageFile(sandbox.root() + QStringLiteral("missing.dat"), false));
}
