/*
 * Drives the FTP login and upload dialogs against a server on the loopback address: the tests fill
 * the widgets, click the buttons and catch messages through the forms' warn and inform callbacks.
 * Each form takes its account from FtpAccount.ini, and the login test also checks what is written
 * back. Work started by a click ends later, so the tests serve events with waitFor() before they
 * look at the outcome. The fixture loads the language table and makes the server's folders before
 * each test.
 */
#include "publish/ui/ftpform.h"
#include "publish/ui/ftploginform.h"

#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "loopbackftp.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ftptest {
namespace {

using publish::ftp::FtpAccount;

void saveScreenshot(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    widget.show();
    // Pending show, layout and paint events are handled first, so that the grab has the laid-out
    // widget. The widget stays shown afterwards.
    QApplication::processEvents();
    widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name);
}

// Serves the dialog's events until `done` holds or 30 s went by.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is asked once more, so one that came true during the last round of events
    // still counts.
    return done();
}

QString pathOfCurrent(const publish::ui::TFTPForm& form)
{
    // This is the item's own label, such as 2024, and not its full remote path; without a current
    // item it is empty.
    return form.vts_tree->currentItem() ? form.vts_tree->currentItem()->text(0) : QString();
}

int modeOf(const QString& file)
{
    struct stat info { };
    // Only the nine permission bits are kept. A failed stat gives -1, which no real mode can
    // equal.
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class FtpDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is global, so it is made before a test builds a form and dropped again in
        // TearDown().
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(
            testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
        home = sandbox.root() + QStringLiteral("server");
        QDir().mkpath(home + QStringLiteral("/books/2023"));
        QDir().mkpath(home + QStringLiteral("/books/2024/old"));
        QDir().mkpath(home + QStringLiteral("/music"));
        ini = sandbox.userFolder() + QStringLiteral("FtpAccount.ini");
    }
    void TearDown() override { core::GlobalUILanguage.reset(); }

    QString text(const char* key) const { return core::GetLangConstant(QLatin1String(key)); }

    testsupport::TestSandbox sandbox;
    QString home;
    QString ini;
};

TEST_F(FtpDialogTest, TheLoginIsStoredOnlyWhenTheServerTookIt)
{
    LoopbackFtp server(home);
    ASSERT_TRUE(server.running());
    const QString port = QString::number(server.port());
    ASSERT_TRUE(
        publish::ftp::SaveFtpAccount(ini, { QStringLiteral("earlier.example"), QStringLiteral("old"), {}, 21 }));
    struct Row {
        const char* what;
        QString host, user, password, port;
        const char* warning; // null: accepted
    };
    // The accepted row must stay last: it overwrites the ini file, and every round first expects
    // the form to show earlier.example from it. The rows before it have to leave the file as it
    // was.
    const Row rows[] = {
        { "blank user", QStringLiteral("127.0.0.1"), QString(), QStringLiteral("secret"), port, "LANG_VALUE_BLANK" },
        { "port not a number", QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"),
            QStringLiteral("2x"), "LANG_VALUE_BLANK" },
        { "wrong password", QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("guess"), port,
            "LANG_VALUE_INVALID" },
        { "encryption demanded of a plain server", QStringLiteral("ftps://127.0.0.1"), QStringLiteral("user"),
            QStringLiteral("secret"), port, "LANG_FTP_TLS" },
        { "right password", QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), port,
            nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Taken anew in each round and compared byte for byte, so a refused login may not even
        // rewrite the file with equal values in another layout.
        const QByteArray before = testsupport::ReadFile(ini);
        publish::ui::TFtpLoginForm form(ini);
        EXPECT_EQ(form.rdt_host->text(), QStringLiteral("earlier.example")); // filled from the file
        QStringList warnings;
        form.warn = [&](const QString& shown) { warnings << shown; };
        form.rdt_host->setText(row.host);
        form.rdt_user->setText(row.user);
        form.rdt_password->setText(row.password);
        form.rdt_port->setText(row.port);
        if (!row.warning)
            saveScreenshot(form, QStringLiteral("ftploginform.png"));
        form.rbt_ok->click();
        // Either outcome ends the wait, a warning or a closed form. The login is tried against the
        // server, so neither need be there when click() returns.
        ASSERT_TRUE(waitFor([&] { return !warnings.isEmpty() || form.result() != 0; }));
        if (row.warning) {
            EXPECT_EQ(warnings, QStringList({ text(row.warning) }));
            EXPECT_EQ(testsupport::ReadFile(ini), before);
            // isHidden() is asked because the test does not show the form for refused rows:
            // isVisible() would be false for any child of it, whether the label had been put away
            // or not.
            EXPECT_TRUE(form.lb_connect->isHidden());
            continue;
        }
        EXPECT_EQ(form.result(), core::ui::mrOk);
        const FtpAccount stored = publish::ftp::LoadFtpAccount(ini);
        EXPECT_EQ(stored.host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(stored.user, QStringLiteral("user"));
        EXPECT_EQ(stored.password, QStringLiteral("secret"));
        EXPECT_EQ(stored.port, server.port());
        // The file holds the password, so only its owner may read or write it.
        EXPECT_EQ(modeOf(ini), 0600);
        // Nothing else may remain in the folder, such as a temporary file from the saving.
        EXPECT_EQ(QDir(sandbox.userFolder()).entryList(QDir::Files), QStringList({ "FtpAccount.ini" }));
    }
}

TEST_F(FtpDialogTest, TheTreeShowsTheTypedFolderAndTheUploadGoesThere)
{
    LoopbackFtp server(home);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(publish::ftp::SaveFtpAccount(
        ini, { QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), server.port() }));
    sandbox.writeFile(QStringLiteral("book/index.html"), "<html>book</html>");
    sandbox.writeFile(QStringLiteral("book/files/data/book.xml"), "<book/>");

    publish::ui::TFTPForm form(ini, sandbox.root() + QStringLiteral("book"), false);
    QStringList messages;
    form.inform = [&](const QString& shown) { messages << shown; };
    // Typed before BuildTree(), which has to open the tree down to this folder: books is filled
    // and 2024 becomes the current item.
    form.rdt_directory->setText(QStringLiteral("/books/2024"));
    form.BuildTree();
    ASSERT_EQ(form.vts_tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = form.vts_tree->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    // Both labels are joined with a blank, so one comparison covers the names and their order.
    EXPECT_EQ(root->child(0)->text(0) + u' ' + root->child(1)->text(0), QStringLiteral("books music"));
    QTreeWidgetItem* books = root->child(0);
    ASSERT_EQ(books->childCount(), 2);
    EXPECT_EQ(form.RemoteFolder(), QStringLiteral("/books/2024"));
    EXPECT_EQ(pathOfCurrent(form), QStringLiteral("2024"));
    QTreeWidgetItem* year = books->child(1);
    EXPECT_EQ(year->childCount(), 1); // its own sub-folder, listed with it
    form.vts_tree->setCurrentItem(books->child(0));
    // Choosing an item writes its full path into the edit field, with a slash at the end, whereas
    // RemoteFolder() above gives the typed path without one.
    EXPECT_EQ(form.rdt_directory->text(), QStringLiteral("/books/2023/"));
    form.ExpandNode(books->child(0)); // Go: an empty folder lists nothing and opens
    EXPECT_EQ(books->child(0)->childCount(), 0);
    // Back to 2024, because the current folder is where the upload goes; the file check below
    // looks there.
    form.vts_tree->setCurrentItem(year);
    EXPECT_TRUE(messages.isEmpty());
    saveScreenshot(form, QStringLiteral("ftpform.png"));

    form.rbt_upload->click();
    // No events have been served since the click, so the tree must be locked by the click itself
    // and not by a later signal.
    EXPECT_FALSE(form.vts_tree->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !form.isUploading(); }));
    EXPECT_EQ(messages, QStringList({ text("LANG_UPLOAD_FINISH") }));
    EXPECT_EQ(form.result(), core::ui::mrOk);
    EXPECT_EQ(testsupport::ReadFile(home + QStringLiteral("/books/2024/files/data/book.xml")), "<book/>");
    EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("book")).isDir()); // no delete asked for
}

TEST_F(FtpDialogTest, ClosingDuringAnUploadCancelsItAndWaits)
{
    // At 32 KiB a second the 2 MiB file would need 64 seconds, so the upload is still running when
    // the form is closed.
    LoopbackFtp server(home, 32 * 1024);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(publish::ftp::SaveFtpAccount(
        ini, { QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), server.port() }));
    sandbox.writeFile(QStringLiteral("book/big.bin"), QByteArray(2 * 1024 * 1024, 'x'));
    // Deleting the local copy is asked for here, which gives the check for big.bin at the end its
    // meaning: a cancelled upload must not delete.
    publish::ui::TFTPForm form(ini, sandbox.root() + QStringLiteral("book"), true);
    form.inform = [](const QString&) { ADD_FAILURE() << "no message after a cancel"; };
    form.BuildTree();
    form.show();
    form.rbt_upload->click();
    ASSERT_TRUE(waitFor([&] { return form.rpb_upload->value() > 0; }));
    EXPECT_TRUE(form.rpb_upload->isVisible());
    EXPECT_TRUE(form.lb_status->text().endsWith(QStringLiteral("big.bin")));
    saveScreenshot(form, QStringLiteral("ftpform-uploading.png"));
    form.close();
    // No waitFor() stands between close() and this check: the upload must have ended by the time
    // close() returns.
    EXPECT_FALSE(form.isUploading());
    EXPECT_EQ(form.result(), core::ui::mrCancel);
    EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("book/big.bin")).isFile());
    // Events still queued are served while the form lives, so a message that came late would reach
    // inform and fail the test.
    QApplication::processEvents();
}

// A server that trickles its listing: the dialog lists on a worker, so it paints and takes Cancel meanwhile,
// and Cancel ends the listing at once, without a message.
TEST_F(FtpDialogTest, AListingRunsOffTheGuiThreadAndCancelEndsIt)
{
    // The forty names alone come to 1030 bytes, over four minutes at four bytes a second, so the
    // listing cannot be finished when Cancel is clicked.
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(home + QStringLiteral("/folder with a long name %1").arg(i));
    LoopbackFtp server(home, 4);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(publish::ftp::SaveFtpAccount(
        ini, { QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"), server.port() }));
    publish::ui::TFTPForm form(ini, sandbox.root() + QStringLiteral("book"), false);
    QStringList messages;
    form.inform = [&](const QString& shown) { messages << shown; };
    form.show();
    bool waiting = false;
    // This fires inside BuildTree(), and only if that call serves events while it waits. If it
    // blocked, waiting would still be false when checked below. The locked tree and Go button show
    // that the listing was under way.
    QTimer::singleShot(500, &form, [&] {
        waiting = !form.vts_tree->isEnabled() && !form.rbt_go->isEnabled();
        saveScreenshot(form, QStringLiteral("ftpform-listing.png"));
        form.rbt_cancel->click();
    });
    QElapsedTimer clock;
    clock.start();
    form.BuildTree();
    EXPECT_TRUE(waiting) << "the dialog did not paint while listing";
    // The click comes after half a second; the rest is room for a slow machine, yet far less than
    // the whole listing would take.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(form.result(), core::ui::mrCancel);
}

TEST_F(FtpDialogTest, TheUploadMessageNamesWhatWasNotSent)
{
    publish::ftp::FtpUploadResult result;
    result.failedFile = QStringLiteral("files/big.bin");
    result.error = QStringLiteral("connection lost");
    // The name holds a backslash and the letter n, not a line break; it must pass into the message
    // unchanged.
    result.skipped = QStringList({ "bad\\nname.txt" });
    const QString message = publish::ui::UploadMessage(result);
    EXPECT_TRUE(message.startsWith(text("LANG_UPLOAD_FAILED") + QStringLiteral("files/big.bin")));
    EXPECT_TRUE(message.contains(text("LANG_UPLOAD_SKIPPED")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("bad\\nname.txt")));
    // Clearing the whole result matters: the failed file and the skipped name would otherwise
    // still be set next to sent.
    result = {};
    result.sent = true;
    EXPECT_EQ(publish::ui::UploadMessage(result), text("LANG_UPLOAD_FINISH"));
}

} // namespace
} // namespace ftptest
