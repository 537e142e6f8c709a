/*
 * Covers the update check in three stages: comparing a downloaded release list with the local one,
 * replacing the local file, and downloading the list on a thread that reports to a window. The
 * download tests run against servers on the local machine, and Window collects the messages in
 * order of arrival. The test's thread has to serve messages while it waits, since they are handled
 * there. Success or failure of a download is told by the finish message, not by the file-done
 * message that comes before it.
 */
#include "core/config/updatecheck.h"
#include "core/workermessages.h"
#include "platform/http/httpserver.h"
#include "platform/messages.h"

#include "support/testsandbox.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The root carries the version of the list itself, and each release becomes one UpdateItem. An
// empty list of releases still gives a well-formed document.
QByteArray updateList(const char* rootVersion, std::initializer_list<const char*> releases)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<TUpdate version=\"" + QByteArray(rootVersion) + "\">";
    for (const char* release : releases)
        xml += "<UpdateItem version=\"" + QByteArray(release) + "\" whatsnew=\"Faster\"/>";
    return xml + "</TUpdate>";
}

struct Received {
    unsigned msg;
    platform::WParam wParam;
    platform::LParam lParam;
    QString file;
};

// Records the download thread's messages on the test's thread.
class Window {
public:
    Window()
        : m_receiver([this](unsigned msg, platform::WParam w, platform::LParam l) -> platform::LResult {
            Received r { msg, w, l, {} };
            // Only for this message is lParam the address of a QString. The text is copied while
            // the message is being handled, so the record does not depend on how long the sender
            // keeps its string.
            if (msg == CM_DOWNLOAD_FILE_DONE)
                r.file = *reinterpret_cast<const QString*>(l);
            messages.push_back(r);
            return 0;
        })
    {
    }
    platform::WindowHandle handle() const { return m_receiver.handle(); }
    std::vector<unsigned> kinds() const
    {
        std::vector<unsigned> list;
        for (const Received& r : messages) {
            // Only neighbouring repeats are merged, so the order of the phases stays visible
            // however many steps a transfer reports.
            if (list.empty() || list.back() != r.msg)
                list.push_back(r.msg); // steps collapse into one
        }
        return list;
    }
    // Needs at least one recorded message, because back() on an empty vector is undefined.
    const Received& last() const { return messages.back(); }
    // Declared before the receiver, so it exists before the first message can arrive and is
    // destroyed only after the receiver is gone.
    std::vector<Received> messages;

private:
    platform::MessageReceiver m_receiver;
};

} // namespace

TEST(UpdateCheck, ComparesTheDownloadedListWithTheLocalOne)
{
    testsupport::TestSandbox sandbox;
    const QString none = sandbox.root() + QStringLiteral("none.xml");
    const QString later = sandbox.writeFile("later.xml", updateList("20250101", { "20260101", "20240101" }));
    const QString local = sandbox.writeFile("local.xml", updateList("4.2.0", { "4.3.0", "4.4.0", "4.1.0" }));
    const QString same = sandbox.writeFile("same.xml", updateList("4.2.0", { "9.0" }));
    const QString newer = sandbox.writeFile("newer.xml", updateList("4.3.0", { "4.4.0", "5.0", "4.2.0" }));
    const QString damaged = sandbox.writeFile("damaged.xml", "<TUpdate version=\"5.0\"><TUpdateItem");
    const QString page = sandbox.writeFile("page.xml", "<html><body>Sign in to the network</body></html>");
    // The count is the number of releases newer than the version of the list they stand in. In the
    // first row 20260101 is above 20250101 and 20240101 is not, which gives 1. The downloaded list
    // is used only when its own version is higher; otherwise the local one is counted, so the
    // second row gives 2 for 4.3.0 and 4.4.0 and ignores 9.0.
    const struct {
        const char* what;
        QString local;
        QString downloaded;
        bool result;
        int count;
    } cases[] = {
        { "no local list, a later date", none, later, true, 1 },
        { "equal versions count the local list", local, same, false, 2 },
        { "a newer version counts the downloaded list", local, newer, true, 2 },
        { "older download counts the local list", newer, local, false, 2 },
        { "missing download", local, none, false, 0 },
        { "damaged download", local, damaged, false, 0 },
        { "a page that is no list", local, page, false, 0 },
        { "damaged local list counts as none", damaged, later, true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 is not a possible count, so the rows expecting 0 show that the function really wrote
        // the value.
        int count = -1;
        EXPECT_EQ(CompareUpdateFiles(c.local, c.downloaded, count), c.result);
        EXPECT_EQ(count, c.count);
    }
}

TEST(UpdateCheck, ReplacesTheLocalListOnlyWithAnUpdateList)
{
    testsupport::TestSandbox sandbox;
    const QByteArray mine = updateList("4.2.0", {});
    const QString local = sandbox.writeFile("user/update.xml", mine);
    // A list cut off midway, a well-formed document of another kind and an empty file: each must
    // leave the local list byte for byte as it was.
    for (const QByteArray& bad : { QByteArray("<TUpdate version=\"5"), QByteArray("<html/>"), QByteArray() }) {
        const QString downloaded = sandbox.writeFile("tmp/update.xml", bad);
        EXPECT_FALSE(ReplaceUpdateFile(downloaded, local)) << bad.constData();
        EXPECT_EQ(testsupport::ReadFile(local), mine);
    }
    const QString good = sandbox.writeFile("tmp/update.xml", updateList("5.0", { "5.0" }));
    EXPECT_TRUE(ReplaceUpdateFile(good, local));
    EXPECT_EQ(testsupport::ReadFile(local), updateList("5.0", { "5.0" }));
}

TEST(UpdateCheck, DownloadThreadReportsEachStepToTheWindow)
{
    testsupport::TestSandbox sandbox;
    sandbox.writeFile("site/files/update.xml", updateList("5.0", { "5.0" }));
    sandbox.writeFile("site/files/empty.xml", "");
    platform::StaticHttpServer server;
    // Port 0 lets the system choose a free port, and the address is built from the one that
    // start() returns.
    const int port = server.start(sandbox.root() + "site/files", "index.html", 0);
    ASSERT_GT(port, 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    using V = std::vector<unsigned>;
    // The file-done message comes even for a file that was not found; only the finish value, 1 or
    // 0, tells whether the download worked. An empty file counts as a success, but without a size
    // there is no percentage to report.
    const struct {
        const char* what;
        QString name;
        V kinds;
        platform::WParam finish;
    } cases[] = {
        { "a list", "update.xml", V { CM_PROGRESS_START, CM_PROGRESS_STEP, CM_DOWNLOAD_FILE_DONE, CM_PUBLISH_FINISH },
            1 },
        { "nothing to count gives no step", "empty.xml",
            V { CM_PROGRESS_START, CM_DOWNLOAD_FILE_DONE, CM_PUBLISH_FINISH }, 1 },
        { "not found", "missing.xml", V { CM_PROGRESS_START, CM_DOWNLOAD_FILE_DONE, CM_PUBLISH_FINISH }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        // The test never creates user/new, so the file can appear there only if the download makes
        // the folder itself.
        const QString target = sandbox.root() + QStringLiteral("user/new/") + c.name;
        auto thread = StartUpdateDownload(base + c.name, target, window.handle());
        ASSERT_TRUE(thread);
        // The window's handler runs on this thread, so the wait has to keep serving messages until
        // the thread ends.
        platform::WaitServingMessages(*thread);
        EXPECT_EQ(window.kinds(), c.kinds);
        EXPECT_EQ(window.last().wParam, c.finish);
        EXPECT_EQ(window.last().lParam, TDownloadThread::UpdateTag);
        for (const Received& r : window.messages) {
            if (r.msg == CM_PROGRESS_STEP) {
                // The list is so small that a step reports the full 100 percent.
                EXPECT_EQ(r.wParam, 100u);
            }
            if (r.msg == CM_DOWNLOAD_FILE_DONE) {
                EXPECT_EQ(r.file, target);
            }
        }
        // A failed download must not leave a file at the target that could be taken for a list.
        EXPECT_EQ(QFileInfo::exists(target), c.finish == 1);
    }
    Window window;
    EXPECT_FALSE(StartUpdateDownload({}, sandbox.root() + "x.xml", window.handle())) << "no address, no request";
}

TEST(UpdateCheck, StoppingEndsADownloadThatNeverAnswers)
{
    testsupport::TestSandbox sandbox;
    // Connecting succeeds but no reply follows, so the transfer can end only by being stopped or
    // by its own time limit.
    QTcpServer silent; // accepts connections and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    Window window;
    auto thread = StartUpdateDownload(QStringLiteral("http://127.0.0.1:%1/update.xml").arg(silent.serverPort()),
        sandbox.root() + "update.xml", window.handle());
    ASSERT_TRUE(thread);
    // Gives the thread time to connect and wait for the answer, so that the stop meets a transfer
    // in progress.
    QThread::msleep(200);
    QElapsedTimer timer;
    timer.start();
    thread->stopAndWait();
    // Well before the transfer's own stall limit would have ended it.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_TRUE(thread->isFinished());
    // No messages are served here after stopAndWait(), so the finish message must already have
    // been handled when that call returns. Stopping counts as a failure, hence the 0 below.
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.last().msg, CM_PUBLISH_FINISH);
    EXPECT_EQ(window.last().wParam, 0u);
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + "update.xml"));
}
