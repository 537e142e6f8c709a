/*
 * Checks how links, folders, mails and downloads are handed to the desktop, without opening
 * anything real. DesktopStubs places small scripts ahead of the system's programs on PATH; the
 * code under test runs them, and the tests read back the arguments they recorded. Mail results
 * come from exit codes the test chooses. Downloads use file addresses, so they need no network.
 */
#include "core/downloadurl.h"
#include "core/mailmessage.h"
#include "core/orllog.h"
#include "core/shellopen.h"

#include "support/testsandbox.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Puts stand-ins for xdg-open and xdg-email first on PATH. Each writes its arguments, each ended by a zero byte, to
// <name>.args in the sandbox and exits with the code in <name>.exit (0 when missing).
class DesktopStubs {
public:
    // The old PATH is saved before the body changes it. The scripts have the sandbox path written
    // into them, so the sandbox must exist for as long as they may run.
    explicit DesktopStubs(const testsupport::TestSandbox& sandbox)
        : m_root(sandbox.root())
        , m_oldPath(qgetenv("PATH"))
    {
        for (const char* name : { "xdg-open", "xdg-email" }) {
            const QString n = QString::fromLatin1(name);
            // Arguments go to a temporary name first and are then renamed, so a waiting reader
            // never sees a half-written list. Quoting "$@" keeps an argument with spaces whole,
            // and the zero byte marks its end, since no argument can contain one.
            const QString script = QStringLiteral("#!/bin/sh\n"
                                                  "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.args.tmp'\n"
                                                  "mv '%1.args.tmp' '%1.args'\n"
                                                  "[ -f '%1.exit' ] && exit $(cat '%1.exit')\n"
                                                  "exit 0\n")
                                       .arg(m_root + n);
            const QString path = sandbox.writeFile(QStringLiteral("bin/") + n, script.toUtf8());
            // A file needs the execute permission to be found as a program on PATH; merely writing
            // the script does not give it.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The old PATH stays behind the stub folder because the scripts themselves need cat and mv
        // from it.
        qputenv("PATH", (m_root + QStringLiteral("bin:")).toUtf8() + m_oldPath);
    }
    ~DesktopStubs() { qputenv("PATH", m_oldPath); }

    // The arguments of the stub's last run, waiting for a detached one to write them.
    QStringList arguments(const QString& name) const
    {
        // Polls every 10 ms for up to 10 seconds, as the opener may still be running when the call
        // under test returns. If nothing appears the result is "<not run>", which makes the
        // comparison fail with a readable message.
        const QString file = m_root + name + QStringLiteral(".args");
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(file) && !deadline.hasExpired())
            QThread::msleep(10);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return { QStringLiteral("<not run>") };
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        // Removed after reading, so that the next call waits for a new run instead of returning
        // the old arguments.
        QFile::remove(file);
        // Drops the final zero byte, which would otherwise add an empty argument: "a", zero, "b",
        // zero becomes two entries and not three.
        text.chop(1);
        return text.split(QChar(0));
    }
    // The code stays in force for later runs of that stub until it is set again.
    void setExitCode(const QString& name, int code) const
    {
        QFile f(m_root + name + QStringLiteral(".exit"));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(code));
    }

private:
    QString m_root;
    QByteArray m_oldPath;
};

} // namespace

TEST(ShellOpen, AddressesAndPathsGoToTheOpenerAsOneArgument)
{
    testsupport::TestSandbox sandbox;
    // Declared after the sandbox and so destroyed before it, which restores PATH while the stub
    // folder still exists.
    DesktopStubs stubs(sandbox);
    // The space, quote, semicolon and hash would split the address or start a second command if it
    // passed through a shell. Getting it back as one unchanged argument shows that it did not.
    const QString tricky = QStringLiteral("https://example.org/a b\"; rm -rf ~ #");
    EXPECT_TRUE(OpenUrlInBrowser(tricky));
    EXPECT_EQ(stubs.arguments(QStringLiteral("xdg-open")), QStringList { tricky });

    // A published program is handed to the opener, never started.
    const QString program = sandbox.writeFile(QStringLiteral("pub/My Book.exe"), "#!/bin/sh\ntouch ran\n");
    OpenPath(program, true);
    EXPECT_EQ(stubs.arguments(QStringLiteral("xdg-open")), QStringList { program });
    OpenInExplorer(program, true);
    // The explorer call passes the folder holding the program, without a trailing slash, and not
    // the program itself.
    EXPECT_EQ(stubs.arguments(QStringLiteral("xdg-open")), QStringList { sandbox.root() + QStringLiteral("pub") });

    // Something that would read as an option is refused.
    EXPECT_FALSE(OpenUrlInBrowser(QStringLiteral("--help")));
}

TEST(ShellOpen, MailGoesToTheMailProgramWithItsAttachments)
{
    testsupport::TestSandbox sandbox;
    DesktopStubs stubs(sandbox);
    const QStringList files { sandbox.writeFile(QStringLiteral("book.zip"), "z"),
        sandbox.writeFile(QStringLiteral("a b.jpg"), "j") };
    EXPECT_EQ(SendMail(files), 0);
    const QStringList args = stubs.arguments(QStringLiteral("xdg-email"));
    // Nine is five fixed arguments, namely --utf8, --subject and --body with the texts of the last
    // two, plus a pair for each of the two attachments. The assertion protects the indexing below.
    ASSERT_EQ(args.size(), 9) << args.join(u'|').toStdString();
    EXPECT_EQ(args.mid(0, 3), QStringList({ "--utf8", "--subject", "Pagewing" }));
    EXPECT_EQ(args[3], QStringLiteral("--body"));
    EXPECT_TRUE(args[4].contains(QStringLiteral("Created by Orlanta Leafwright4")));
    EXPECT_EQ(args.mid(5), QStringList({ "--attach", files[0], "--attach", files[1] }));

    // SendMail has to wait for the mail program, since its result follows the exit code: 2 gives
    // 11, and the other failures tried give 2. The call above ran with no exit file and so
    // returned 0.
    const struct {
        int exitCode;
        int result;
    } codes[] = { { 2, 11 }, { 1, 2 }, { 3, 2 }, { 4, 2 } };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.exitCode);
        stubs.setExitCode(QStringLiteral("xdg-email"), c.exitCode);
        EXPECT_EQ(SendMail(files), c.result);
    }
}

TEST(Download, FetchesIntoTheFileAndLogsFailures)
{
    testsupport::TestSandbox sandbox;
    const QString source = sandbox.writeFile(QStringLiteral("remote/update.xml"), QByteArray(100000, 'u'));
    const QString target = sandbox.root() + QStringLiteral("update.xml");
    // Starts at -1, a value no progress report gives, so a callback that is never called is told
    // apart from one that reports zero bytes.
    qint64 lastDone = -1;
    EXPECT_TRUE(DownloadUrlToFile(
        QUrl::fromLocalFile(source).toString(), target, true, [&](qint64 done, qint64) { lastDone = done; }));
    EXPECT_EQ(QFileInfo(target).size(), 100000);
    EXPECT_EQ(lastDone, 100000);

    // A failed download leaves the earlier file alone and says why in the log.
    EXPECT_FALSE(DownloadUrlToFile(
        QUrl::fromLocalFile(sandbox.root() + QStringLiteral("remote/missing.xml")).toString(), target, true));
    // The target still has the size from the first download, so the failed one neither emptied nor
    // removed it.
    EXPECT_EQ(QFileInfo(target).size(), 100000);
    QFile log(LogFolder() + QStringLiteral("log1.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Please check the validity of URL and try again."));
}
