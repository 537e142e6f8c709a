/*
 * Tests MoveIntoOutput, which moves a staged book into an output folder that may already hold
 * files. The fixture writes both trees with marked contents, and two tests compare the whole
 * output afterwards, one within the sandbox and one across two file systems. The last test puts
 * something of the wrong kind in the way and expects the move to fail and name it.
 */
#include "publish/outputmove.h"

#include "publishfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace publishtest {
namespace {

class OutputMoveTest : public PublishTest {
protected:
    // A staged book, and an output folder with an earlier publication and a file of the user's.
    void prepare(const QString& staging, const QString& output)
    {
        // Covers the cases of a merge: index.html is on both sides, files/pages is a folder on
        // both sides with different files, mobile is only in staging and notes.txt only in the
        // output.
        write(staging + QStringLiteral("index.html"), "NEW INDEX");
        write(staging + QStringLiteral("files/pages/page1.jpg"), "NEW PAGE");
        write(staging + QStringLiteral("mobile/data/pages.xml"), "NEW PAGES");
        write(output + QStringLiteral("index.html"), "OLD INDEX");
        write(output + QStringLiteral("files/pages/page9.jpg"), "OLD PAGE");
        write(output + QStringLiteral("notes.txt"), "THE USER'S");
    }
    static void write(const QString& file, const QByteArray& content)
    {
        // Opening a file for writing does not create its folder. The file is closed when out goes
        // out of scope, so its content is written before anything is moved.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    static void expectMerged(const QString& output)
    {
        const QMap<QString, QByteArray> expected = {
            { "files", "<dir>" },
            { "files/pages", "<dir>" },
            { "files/pages/page1.jpg", "NEW PAGE" },
            { "files/pages/page9.jpg", "OLD PAGE" },
            { "index.html", "NEW INDEX" },
            { "mobile", "<dir>" },
            { "mobile/data", "<dir>" },
            { "mobile/data/pages.xml", "NEW PAGES" },
            { "notes.txt", "THE USER'S" },
        };
        // Compares the whole tree, so a file too many fails as well as a missing one.
        EXPECT_EQ(TreeOf(output), expected);
    }
};

TEST_F(OutputMoveTest, TheStagedBookReplacesItsFilesAndKeepsTheOthers)
{
    const QString staging = path(QStringLiteral("staging/")), output = path(QStringLiteral("out/book/"));
    prepare(staging, output);
    QString failed;
    ASSERT_TRUE(publish::MoveIntoOutput(staging, output, &failed)) << failed.toStdString();
    expectMerged(output);
}

// Staging in the temp folder and the output on another disk: the files are copied instead.
TEST_F(OutputMoveTest, AcrossFileSystemsTheFilesAreCopied)
{
    struct stat shm {
    }, sandbox {};
    // A rename works only within one file system, so with equal device numbers this would merely
    // repeat the test above.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(path({})).constData(), &sandbox) != 0
        || shm.st_dev == sandbox.st_dev || !QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        GTEST_SKIP() << "no second file system to publish into";
    // Removes itself and its content at the end of the test, since it lies outside the sandbox.
    QTemporaryDir other(QStringLiteral("/dev/shm/publish-test-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    const QString staging = path(QStringLiteral("staging/")), output = other.path() + QStringLiteral("/book/");
    prepare(staging, output);
    QString failed;
    ASSERT_TRUE(publish::MoveIntoOutput(staging, output, &failed)) << failed.toStdString();
    expectMerged(output);
}

TEST_F(OutputMoveTest, WhatStandsInTheWayIsNeitherEnteredNorReplaced)
{
    struct Row {
        const char* what;
        const char* inTheWay; // in the output, relative
        bool link; // a link to a folder outside, else a file
    };
    const Row rows[] = {
        { "link where a folder goes", "files", true },
        { "file where a folder goes", "mobile", false },
        { "folder where a file goes", "index.html/", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The first four letters give the rows their own folders: link/, file/ and fold/. A new
        // row needs a beginning that differs from these.
        const QString root = path(QStringLiteral("%1/").arg(QLatin1String(row.what).left(4)));
        const QString staging = root + QStringLiteral("staging/"), output = root + QStringLiteral("out/");
        write(staging + QStringLiteral("index.html"), "NEW INDEX");
        write(staging + QStringLiteral("files/pages/page1.jpg"), "NEW PAGE");
        write(staging + QStringLiteral("mobile/data/pages.xml"), "NEW PAGES");
        const QString outside = root + QStringLiteral("elsewhere/");
        QDir().mkpath(outside);
        QDir().mkpath(output);
        const QString blocker = output + QLatin1String(row.inTheWay);
        // A closing slash in inTheWay asks for a folder, which gets a subfolder "old" so that it
        // is not empty.
        if (row.link)
            ASSERT_TRUE(QFile::link(outside, QDir::cleanPath(blocker)));
        else if (blocker.endsWith(u'/'))
            QDir().mkpath(blocker + QStringLiteral("old"));
        else
            write(blocker, "A FILE");
        QString failed;
        EXPECT_FALSE(publish::MoveIntoOutput(staging, output, &failed));
        // The failure has to name the blocker itself. Cleaning both paths evens out a closing
        // slash, as in index.html/.
        EXPECT_EQ(QDir::cleanPath(failed), QDir::cleanPath(blocker));
        // Had the move gone through the link, "pages" would now lie in here.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

} // namespace
} // namespace publishtest
