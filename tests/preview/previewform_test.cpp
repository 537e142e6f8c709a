/*
 * Checks the preview window by itself, then the whole run of ShowPreview around it. The window
 * tests build TPreviewForm over a sandboxed work folder with a tiny mobile/index.html, giving it a
 * running server's port or -1 for a server that failed. ShowPreviewTest reuses that fixture but
 * leaves starting the server to ShowPreview, and its host records whether a window would have
 * opened and on which port. The HTTP server and the interface language are shared by the whole
 * process, so TearDown ends both after each fixture test.
 */
#include "preview/ui/previewform.h"
#include "preview/ui/showpreview.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/progressform.h"
#include "core/uilanguage.h"
#include "platform/http/httpserver.h"
#include "platform/ui/shockwaveflashex.h"
#include "previewbook.h"
#include "support/testsandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

using preview::ui::TPreviewForm;
using View = TPreviewForm::View;

// Whether this process's server stopped: another test process may take the freed port at once, so asking
// the port would not tell.
bool serverStopped() { return platform::GlobalHttpServer().listeningAddresses().isEmpty(); }

// Makes a real TCP connection over loopback and gives up after two seconds.
bool portAnswers(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    return socket.waitForConnected(2000);
}

// The page hands over its text through a callback, so this keeps events running until the callback
// has come or ten seconds have passed. Without an answer the result is empty, and a search in it
// fails.
QString pageText(QWebEnginePage& page)
{
    QString text;
    bool done = false;
    page.toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000)
        QTest::qWait(20);
    return text;
}

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before a test builds its window, since the tests compare captions and the port
        // warning with the language file's texts.
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(
            testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
        m_work = core::GetWorkFolder(true);
        // writeFile takes a path relative to the sandbox, so the root's length is cut from the
        // front of the absolute folder: with the root "/tmp/a/", "/tmp/a/work/" becomes "work/".
        m_sandbox.writeFile(
            core::GetWorkFolder(true).mid(m_sandbox.root().size()) + QStringLiteral("mobile/index.html"),
            "<html><body><p>Phone book</p></body></html>");
    }
    void TearDown() override
    {
        // Also covers a test that stopped at a failed ASSERT with its server still running.
        platform::FinalHttpServer();
        core::GlobalUILanguage.reset();
    }

    // Returns the port in use, or a value that is not positive on failure. The tests go by this
    // value and do not assume 8000.
    int startServer()
    {
        return platform::InitHttpServer(m_work + QStringLiteral("mobile/"), QStringLiteral("index.html"), 8000);
    }

    testsupport::TestSandbox m_sandbox;
    QString m_work;
    QStringList m_warnings;
};

TEST_F(PreviewWindowTest, AServerThatFailedWarnsForTheDeviceViewsOnly)
{
    // Port -1 tells the window that there is no server. The address comes from a range reserved
    // for documentation.
    TPreviewForm form(m_work, -1, { QStringLiteral("192.0.2.7") });
    form.Warn = [this](const QString& text, const QString& title) { m_warnings << title + u':' + text; };
    const struct {
        View view;
        bool warned;
    } cases[] = { { View::Html, false }, { View::Phone, true }, { View::Pad, true } };
    // The three cases share one window, so the list is cleared before each; otherwise the phone's
    // warning would be counted again for the tablet.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.view));
        m_warnings.clear();
        form.ShowView(c.view);
        EXPECT_EQ(m_warnings.size(), c.warned ? 1 : 0);
        if (c.warned)
            EXPECT_EQ(m_warnings.value(0),
                QStringLiteral("Orlanta Leafwright:") + core::GetLangConstant(QStringLiteral("LANG_ERROR_PORT")));
        EXPECT_EQ(form.CurrentView(), View::Html) << "the HTML view stays";
    }
    EXPECT_EQ(form.htmlView()->Movie(), m_work + QStringLiteral("book.swf"));
    EXPECT_NE(form.phoneView()->url().scheme(), QStringLiteral("http")) << "nothing was asked of a server";
    EXPECT_FALSE(form.shareBox()->isEnabled());
    // Guards the text comparison in the loop: a missing constant would be empty on both sides
    // there and still match.
    EXPECT_FALSE(core::GetLangConstant(QStringLiteral("LANG_ERROR_PORT")).isEmpty());
}

TEST_F(PreviewWindowTest, ThePhoneViewShowsTheServedPageAndClosingStopsTheServer)
{
    const int port = startServer();
    ASSERT_GT(port, 0);
    {
        TPreviewForm form(m_work, port, { QStringLiteral("192.0.2.7"), QStringLiteral("198.51.100.3") });
        // The spy is attached before ShowView starts the load, so the signal cannot be missed.
        QSignalSpy loaded(form.phoneView(), &QWebEngineView::loadFinished);
        form.ShowView(View::Phone);
        ASSERT_TRUE(loaded.wait(20000));
        EXPECT_EQ(form.phoneView()->url(), QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)))
            << "our own view asks over loopback";
        EXPECT_TRUE(pageText(*form.phoneView()->page()).contains(QStringLiteral("Phone book")));
        EXPECT_EQ(form.htmlView()->Movie(), platform::ui::TShockwaveFlashEx::NoMovie()) << "the other views empty";
        for (QComboBox* list : { form.phoneAddresses(), form.padAddresses() }) {
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(list->currentText(), QStringLiteral("http://192.0.2.7:%1").arg(port));
            EXPECT_TRUE(list->isEnabled());
        }
        EXPECT_TRUE(portAnswers(port));
    }
    // The window has gone out of scope, so its destructor has run. The connection made just before
    // the closing brace shows that the server was still up until then.
    EXPECT_TRUE(serverStopped()) << "the window stops the server";
}

TEST_F(PreviewWindowTest, SharingListensOnTheListedAddressesOnlyWhileChecked)
{
    const int port = startServer();
    ASSERT_GT(port, 0);
    // 127.0.0.2 stands in for the machine's network address: it is on this machine, and not the loopback one.
    TPreviewForm form(m_work, port, { QStringLiteral("127.0.0.2") });
    EXPECT_FALSE(form.phoneAddresses()->isEnabled()) << "one address leaves nothing to choose";
    EXPECT_EQ(form.phoneAddresses()->currentText(), QStringLiteral("http://127.0.0.2:%1").arg(port));
    EXPECT_FALSE(form.shareBox()->isChecked()) << "off at each start";
    EXPECT_EQ(form.shareBox()->text(), QStringLiteral("Let phones on this network open the book"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lb_port"))->text(), QStringLiteral("Port: %1").arg(port))
        << "the language file's captions leave this run's port";
    // The whole list is compared in all three states, which shows that loopback stays open while
    // sharing is switched on and off; the window's own view depends on it.
    EXPECT_EQ(platform::GlobalHttpServer().listeningAddresses(), QStringList { "127.0.0.1" });
    form.shareBox()->setChecked(true);
    EXPECT_EQ(platform::GlobalHttpServer().listeningAddresses(), QStringList({ "127.0.0.1", "127.0.0.2" }));
    form.shareBox()->setChecked(false);
    EXPECT_EQ(platform::GlobalHttpServer().listeningAddresses(), QStringList { "127.0.0.1" });
}

TEST_F(PreviewWindowTest, OnlyTheViewersOwnCloseRequestClosesTheWindow)
{
    TPreviewForm form(m_work, -1, {});
    form.show();
    QTest::qWaitForWindowExposed(&form);
    // The viewer's calls are raised by hand on the view's signal, so no viewer has to load. The
    // first one, de_complete, must leave the window open.
    emit form.htmlView()->OnFlashCall(
        QStringLiteral("<invoke name=\"de_complete\" returntype=\"xml\"><arguments/></invoke>"));
    EXPECT_TRUE(form.isVisible());
    emit form.htmlView()->OnFlashCall(
        QStringLiteral("<invoke name=\"de_quit\" returntype=\"xml\"><arguments/></invoke>"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), core::ui::mrCancel);
}

TEST(PreviewWindowSize, FitsTheDesignIntoSeventyPercentOfTheLargerScreenSide)
{
    // The larger screen side is 1600 and 70 percent of it is 1120. The design is 1000 wide, so the
    // scale is 1.12 and the height is 720 * 1.12 = 806.4, cut to 806. Turning the screen upright
    // leaves the larger side, and so the result, the same.
    EXPECT_EQ(preview::ui::PreviewWindowSize({ 1000, 720 }, { 1600, 1000 }), QSize(1120, 806));
    EXPECT_EQ(preview::ui::PreviewWindowSize({ 1000, 720 }, { 1000, 1600 }), QSize(1120, 806));
}

// The whole run: the server, the worker under the progress dialog, then the window, or no window.
class ShowPreviewTest : public PreviewWindowTest {
protected:
    // Puts a recorder in place of the window's own loop: it notes the port while the server is up,
    // counts the call and returns m_onShow's result, or 1 if a test sets none. The host points
    // into this fixture and must not outlive it.
    preview::ui::PreviewHost host()
    {
        preview::ui::PreviewHost host = previewtest::MakeTestHost(m_progress, m_warnings);
        host.runForm = [this](TPreviewForm& form) {
            m_port = platform::GlobalHttpServer().port();
            ++m_shown;
            return m_onShow ? m_onShow(form) : 1;
        };
        return host;
    }

    core::TProject m_project;
    core::ui::TProgressForm m_progress;
    int m_shown = 0;
    // Stays -1 until a callback has read the port, so a positive value proves that the server was
    // running at that time.
    int m_port = -1;
    std::function<int(TPreviewForm&)> m_onShow;
};

TEST_F(ShowPreviewTest, ACancelledPreparationShowsNoWindowAndStopsTheServer)
{
    previewtest::MakePreviewBook(m_project, 3);
    preview::ui::PreviewHost cancelling = host();
    // Answers as a cancelled progress dialog would. The port is noted here because runForm is not
    // reached in this run.
    cancelling.runProgress = [this] {
        m_port = platform::GlobalHttpServer().port();
        return core::ui::mrCancel;
    };
    EXPECT_EQ(preview::ui::ShowPreview(m_project, cancelling), 0);
    EXPECT_EQ(m_shown, 0);
    // Without this check the next one would also pass if the server had never started.
    ASSERT_GT(m_port, 0);
    EXPECT_TRUE(serverStopped());
}

TEST_F(ShowPreviewTest, AFinishedPreparationShowsTheWindowOnThePreparedBook)
{
    previewtest::MakePreviewBook(m_project, 3);
    preview::ui::PreviewHost run = host();
    m_onShow = [this, work = run.workFolder](TPreviewForm& form) {
        EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("mobile/data/bookinfo.xml")));
        EXPECT_TRUE(portAnswers(m_port));
        EXPECT_EQ(form.phoneAddresses()->count(), 0) << "no interfaces were given";
        // Differs from the recorder's default 1 and from the 0 of a run without a window, so
        // getting 7 back shows that the window's own result is passed through.
        return 7;
    };
    EXPECT_EQ(preview::ui::ShowPreview(m_project, run), 7);
    EXPECT_EQ(m_shown, 1);
    EXPECT_TRUE(serverStopped());
    EXPECT_TRUE(m_warnings.isEmpty()) << m_warnings.join(u'\n').toStdString();
}

} // namespace
