/*
 * Tests the FTP code beneath the dialogs: reading listings, splitting remote paths, storing the
 * account, and sending a folder with FtpClient and FtpUploadJob. The upload tests share a fixture
 * with a small local book and an empty server folder; LoopbackFtp serves that folder from the same
 * disk, so an upload is checked by comparing files. Slowed or endless servers leave time to break
 * off a transfer and show that calls are bounded. The local copy may go only after a complete
 * upload, and several tests hold the job to that.
 */
#include "publish/ftp/ftpaccount.h"
#include "publish/ftp/ftpclient.h"
#include "publish/ftp/ftplist.h"
#include "publish/ftp/ftpupload.h"

#include "loopbackftp.h"
#include "support/testsandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace ftptest {
namespace {

using publish::ftp::FtpAccount;
using publish::ftp::FtpClient;
using publish::ftp::FtpError;
using publish::ftp::FtpListEntry;
using publish::ftp::FtpUploadJob;
using publish::ftp::FtpUploadResult;

TEST(FtpList, ReadsUnixAndDosListings)
{
    struct Row {
        const char* line;
        const char* name; // null: no entry
        bool dir;
        bool link;
        qint64 size;
    };
    // A Unix line gives a size for folders too, a DOS line has none and yields -1. A link loses
    // the arrow and its target, blanks inside a name are kept, and a missing group column must not
    // shift the name. The dot entries, the total line and an empty line yield no entry.
    const Row rows[] = {
        { "drwxr-xr-x   2 owner group     4096 Jan 01 12:00 books", "books", true, false, 4096 },
        { "-rw-r--r--   1 owner group   123456 Jan 01  2023 page 1.jpg", "page 1.jpg", false, false, 123456 },
        { "lrwxrwxrwx   1 owner group        6 Jan 01 12:00 latest -> books", "latest", false, true, 6 },
        { "drwxr-xr-x   2 1000  1000      4096 Mar  5 09:15 2024", "2024", true, false, 4096 },
        { "-rw-r--r--   1 ftp           77 Jan 01 12:00 no-group.txt", "no-group.txt", false, false, 77 },
        { "drwxr-xr-x   2 owner group     4096 Jan 01 12:00 .", nullptr, false, false, 0 },
        { "drwxr-xr-x   2 owner group     4096 Jan 01 12:00 ..", nullptr, false, false, 0 },
        { "01-31-24  09:15PM       <DIR>          old books", "old books", true, false, -1 },
        { "01-31-2024  21:15               2048 index.html", "index.html", false, false, 2048 },
        { "total 12", nullptr, false, false, 0 },
        { "", nullptr, false, false, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const auto entries = publish::ftp::ParseFtpList(QByteArray(row.line) + "\r\n");
        if (!row.name) {
            EXPECT_TRUE(entries.isEmpty());
            continue;
        }
        // A hard stop, since the checks below read entries[0].
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].name, QString::fromUtf8(row.name));
        EXPECT_EQ(entries[0].isDir, row.dir);
        EXPECT_EQ(entries[0].isLink, row.link);
        EXPECT_EQ(entries[0].size, row.size);
    }
}

TEST(FtpList, RemoteFoldersAreMadeOuterFirst)
{
    EXPECT_EQ(
        publish::ftp::RemoteFolderSteps(QStringLiteral("/books/2024/")), QStringList({ "/books", "/books/2024" }));
    // Repeated slashes count as one and a trailing one adds no step: //a///b gives /a and then
    // /a/b. The root needs no making, so it gives an empty list.
    EXPECT_EQ(publish::ftp::RemoteFolderSteps(QStringLiteral("//a///b")), QStringList({ "/a", "/a/b" }));
    EXPECT_EQ(publish::ftp::RemoteFolderSteps(QStringLiteral("/")), QStringList());
}

// Texts that look like the file's own place markers or quoting are stored as typed, and the port with them.
TEST(FtpAccountFile, ValuesWithPercentSignsOrQuotesReadBackUnchanged)
{
    testsupport::TestSandbox sandbox;
    const QString ini = sandbox.root() + QStringLiteral("FtpAccount.ini");
    // The values hold what QString::arg() would replace, such as %1 and %L1, and quotes at the
    // start, at the end or as the whole value, where a reader that strips quotes would lose them.
    const FtpAccount accounts[] = {
        { QStringLiteral("host%1"), QStringLiteral("user"), QStringLiteral("secret"), 2121 },
        { QStringLiteral("host"), QStringLiteral("%4"), QStringLiteral("pass%1%2%3"), 990 },
        { QStringLiteral("100%"), QStringLiteral("%%1"), QStringLiteral("%L1 %99"), 21 },
        { QStringLiteral("\"host\""), QStringLiteral("\"\""), QStringLiteral("\" in quotes \""), 21 },
        { QStringLiteral("\""), QStringLiteral("a\""), QStringLiteral("\"\"\"-\""), 21 },
    };
    for (const FtpAccount& account : accounts) {
        SCOPED_TRACE((account.host + u' ' + account.user + u' ' + account.password).toStdString());
        // All accounts go to the same file, so each save also has to replace the one before it
        // completely.
        ASSERT_TRUE(publish::ftp::SaveFtpAccount(ini, account));
        const FtpAccount read = publish::ftp::LoadFtpAccount(ini);
        EXPECT_EQ(read.host, account.host);
        EXPECT_EQ(read.user, account.user);
        EXPECT_EQ(read.password, account.password);
        EXPECT_EQ(read.port, account.port);
    }
}

// Every file under a folder with the MD5 of its bytes.
QMap<QString, QByteArray> hashesOf(const QString& folder)
{
    QMap<QString, QByteArray> hashes;
    // Hidden files are included, so that a dot file missing on one side shows up in a comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        // The key is the path relative to the folder, which lets the maps of the local book and of
        // the server's copy be compared directly. Empty folders leave no trace in the map and need
        // a check of their own.
        hashes.insert(
            QDir(folder).relativeFilePath(file), QCryptographicHash::hash(in.readAll(), QCryptographicHash::Md5));
    }
    return hashes;
}

class FtpUploadTest : public ::testing::Test {
protected:
    // One test calls this a second time to get the book back after it was deleted, so it has to
    // work on a sandbox that is already in use.
    void SetUp() override
    {
        home = sandbox.root() + QStringLiteral("server");
        local = sandbox.root() + QStringLiteral("book");
        QDir().mkpath(home);
        sandbox.writeFile(QStringLiteral("book/index.html"), "<html>book</html>");
        sandbox.writeFile(QStringLiteral("book/files/data/book.xml"), "<book/>");
        QByteArray page(300 * 1024, '\0');
        for (int i = 0; i < page.size(); ++i)
            page[i] = char((i * 7919) >> 3);
        sandbox.writeFile(QStringLiteral("book/files/pages/en/high/page0001.swf"), page);
        // An empty folder: no file in it would cause it to be made on the server, so the job must
        // create it for its own sake.
        QDir().mkpath(local + QStringLiteral("/files/elements"));
    }

    // The user name and password are the ones the test server takes; the port differs with each
    // server and has to come from it.
    FtpAccount account(int port) const
    {
        return { QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), port };
    }

    testsupport::TestSandbox sandbox;
    QString home;
    QString local;
};

TEST_F(FtpUploadTest, AFolderArrivesWholeAndASecondUploadReplacesItsFiles)
{
    LoopbackFtp server(home);
    ASSERT_TRUE(server.running());
    FtpClient client(account(server.port()));
    EXPECT_TRUE(client.TestLogin());

    FtpUploadJob job(client, local, QStringLiteral("/books/2024/"), false);
    QStringList files;
    job.onFile = [&](const QString& file) { files << file; };
    FtpUploadResult result = job.Run();
    EXPECT_TRUE(result.sent) << result.error.toStdString();
    EXPECT_EQ(hashesOf(home + QStringLiteral("/books/2024")), hashesOf(local));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/books/2024/files/elements")).isDir());
    // The three are index.html, book.xml and page0001.swf; folders are not reported. The callback
    // stays set, so this has to be checked before the second run adds its names.
    EXPECT_EQ(files.size(), 3);

    // Smaller files the second time: stored over, never appended to.
    sandbox.writeFile(QStringLiteral("book/files/pages/en/high/page0001.swf"), "short");
    result = job.Run();
    EXPECT_TRUE(result.sent);
    EXPECT_EQ(hashesOf(home + QStringLiteral("/books/2024")), hashesOf(local));
    // Five bytes is the length of the new text. Any more would mean that the tail of the 300 KiB
    // page was left behind.
    EXPECT_EQ(QFileInfo(home + QStringLiteral("/books/2024/files/pages/en/high/page0001.swf")).size(), 5);

    QList<publish::ftp::FtpListEntry> entries;
    ASSERT_TRUE(client.List(QStringLiteral("/books/2024"), entries));
    QStringList names;
    // The added character carries the kind of the entry into the comparison: a slash for a folder,
    // a blank for anything else.
    for (const auto& entry : entries)
        names << entry.name + (entry.isDir ? u'/' : u' ');
    names.sort();
    EXPECT_EQ(names, QStringList({ "files/", "index.html " }));
}

TEST_F(FtpUploadTest, TheLocalCopyGoesOnlyWhenEveryEntryWasSent)
{
    LoopbackFtp server(home);
    ASSERT_TRUE(server.running());
    FtpClient client(account(server.port()));
    {
        // The block ends this job before SetUp() builds the same folder again for the second one.
        FtpUploadJob job(client, local, QStringLiteral("/whole"), true);
        const FtpUploadResult result = job.Run();
        EXPECT_TRUE(result.sent);
        EXPECT_TRUE(result.localDeleted);
        EXPECT_FALSE(QFileInfo::exists(local));
    }
    SetUp(); // the book again, with entries that may not go to the server
    sandbox.writeFile(QStringLiteral("book/bad\nname.txt"), "a line break in the name");
    // The single byte E9 is e-acute in Latin-1 but not valid UTF-8, so a QString could not carry
    // this name to the disk; the file is made with raw bytes and the POSIX calls.
    const QByteArray latin1 = QFile::encodeName(local) + "/caf\xe9.txt";
    ::close(::open(latin1.constData(), O_CREAT | O_WRONLY, 0644));
    // The link leads out of the book, so its target's content must not be uploaded.
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(local + QStringLiteral("/outside")).constData()), 0);
    FtpUploadJob job(client, local, QStringLiteral("/partly"), true);
    const FtpUploadResult result = job.Run();
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.localDeleted);
    // A skipped entry counts as not sent, so the local folder stays whole although index.html did
    // reach the server.
    EXPECT_TRUE(QFileInfo(local + QStringLiteral("/index.html")).isFile());
    QStringList skipped = result.skipped;
    skipped.sort();
    // The names are reported in a printable form: the line break as a backslash and n, the
    // unreadable byte as a question mark. They are sorted because the order in which a folder is
    // read is not fixed.
    EXPECT_EQ(skipped, QStringList({ "bad\\nname.txt", "caf?.txt", "outside" }));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/partly/index.html")).isFile()); // the others went up
    // QDir::System also lists broken links and special files, so an entry that arrived as one of
    // these would be noticed.
    EXPECT_EQ(
        QDir(home + QStringLiteral("/partly")).entryList(QDir::Files | QDir::System), QStringList({ "index.html" }));
    ::unlink(latin1.constData()); // a name the sandbox's clean-up could not read
}

TEST_F(FtpUploadTest, AServerGoneMidFileFailsNamingTheFileAndKeepsTheCopy)
{
    QByteArray big(3 * 1024 * 1024, 'x');
    sandbox.writeFile(QStringLiteral("book/big.bin"), big);
    // At 64 KiB a second the 3 MiB file takes 48 seconds, longer than the 30 seconds the loop
    // below waits for the first progress.
    LoopbackFtp server(home, 64 * 1024);
    ASSERT_TRUE(server.running());
    FtpClient client(account(server.port()));
    FtpUploadJob job(client, local, QStringLiteral("/slow"), true);
    // Atomic because two threads use it: the callback sets it during Run() on the worker, while
    // the loop below reads it on the test's thread.
    std::atomic<bool> started { false };
    job.onProgress = [&](int percent) {
        if (percent > 0)
            started = true;
    };
    FtpUploadResult result;
    // The job runs on a thread of its own so that this one stays free to stop the server in the
    // middle. The result is read only after join(), which makes the worker's writes visible here.
    std::thread worker([&] { result = job.Run(); });
    for (int i = 0; i < 600 && !started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // This must not become an ASSERT: returning while the thread is still joinable would end the
    // whole program through std::terminate.
    EXPECT_TRUE(started);
    server.kill();
    worker.join();
    EXPECT_FALSE(result.sent);
    // A lost connection is a failure and not a cancel, although both leave sent false.
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.failedFile, QStringLiteral("big.bin"));
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QFileInfo(local + QStringLiteral("/big.bin")).isFile());
}

TEST_F(FtpUploadTest, ACancelEndsTheTransferAndKeepsTheCopy)
{
    sandbox.writeFile(QStringLiteral("book/big.bin"), QByteArray(3 * 1024 * 1024, 'x'));
    LoopbackFtp server(home, 64 * 1024);
    ASSERT_TRUE(server.running());
    FtpClient client(account(server.port()));
    FtpUploadJob job(client, local, QStringLiteral("/cancelled"), true);
    // Cancel() is called from inside the job's own callback and on every later report too, so it
    // has to allow both and may not wait for Run() to end.
    job.onProgress = [&](int percent) {
        if (percent > 0)
            job.Cancel();
    };
    const FtpUploadResult result = job.Run();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(QFileInfo(local).isDir());
    EXPECT_TRUE(client.TestLogin()); // the client connects again afterwards
}

// A hostile server's listing that never ends, or that trickles: the call ends with an error within its
// bounds instead of filling the memory or waiting for ever.
TEST_F(FtpUploadTest, AListingThatNeverEndsOrTricklesEndsWithAnError)
{
    // The names add up to 1030 bytes, about 257 seconds at four bytes a second, so the slow case
    // cannot finish before the bound.
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(home + QStringLiteral("/folder with a long name %1").arg(i));
    // The two cases must end with different errors, so the endless listing has to be stopped by
    // something other than the time limit that catches the slow one.
    const struct {
        const char* what;
        int bytesPerSecond;
        bool endless;
        FtpError error;
    } cases[] = {
        { "endless", 0, true, FtpError::Transfer },
        { "four bytes a second", 4, false, FtpError::Timeout },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackFtp server(home, c.bytesPerSecond, c.endless);
        ASSERT_TRUE(server.running());
        FtpClient client(account(server.port()));
        QList<FtpListEntry> entries;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.List(QStringLiteral("/"), entries, 3));
        EXPECT_EQ(client.Error(), c.error) << client.ErrorText().toStdString();
        // The lines that did arrive are not handed out, so a caller cannot take part of a folder
        // for the whole.
        EXPECT_TRUE(entries.isEmpty());
        // The bound, not the server, ended the call (with room for a slow machine).
        EXPECT_LT(clock.elapsed(), 15000);
    }
}

TEST_F(FtpUploadTest, AnEncryptedAccountRefusesAPlainServer)
{
    LoopbackFtp server(home);
    ASSERT_TRUE(server.running());
    FtpAccount tls = account(server.port());
    // The ftps prefix in the host is what demands encryption; address, port and password are those
    // of a login that works.
    tls.host = QStringLiteral("ftps://127.0.0.1");
    FtpClient client(tls);
    EXPECT_FALSE(client.TestLogin());
    // The kind of error matters as well: falling back to a plain login would have succeeded, and
    // any other error would hide the reason.
    EXPECT_EQ(client.Error(), publish::ftp::FtpError::Tls);
}

} // namespace
} // namespace ftptest
