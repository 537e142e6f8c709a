/*
 * Opens a prepared three-page book in a real headless browser through the preview's own HTTP
 * server, then requests the pictures that pages.xml lists. The checks sit inside host.runForm,
 * which ShowPreview calls where the window would run, because the server is up at that moment and
 * is stopped by the time ShowPreview returns. Where the browser's binary is missing, the test is
 * skipped.
 */
#include "preview/ui/previewform.h"
#include "preview/ui/showpreview.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/progressform.h"
#include "core/viewer/mobilelists.h"
#include "platform/http/httpserver.h"
#include "platform/processrunner.h"
#include "previewbook.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const Chromium = "/usr/bin/chromium";

// Headless Chromium at phone size; nothing reaches out of the machine.
platform::ProcessOutcome runChromium(const QStringList& what, const QString& address)
{
    // The virtual time budget lets the page's scripts and timers run for up to ten seconds of page
    // time before the output is taken, so content added by script gets into the dump. The real
    // limit for the process is the 90 seconds below. The profile lies in the temporary folder,
    // apart from a user's own.
    platform::ProcessRun run;
    run.program = QLatin1String(Chromium);
    run.arguments = QStringList { "--headless", "--no-sandbox", "--disable-gpu", "--no-proxy-server", "--disable-quic",
        "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--hide-scrollbars", "--window-size=390,844", "--virtual-time-budget=10000",
        QStringLiteral("--user-data-dir=") + QDir::tempPath() + QStringLiteral("/chromium-profile") }
        + what + QStringList { address };
    run.timeLimitMs = 90000;
    run.plainLineEnds = true;
    return platform::RunAndCapture(run);
}

// The network manager answers asynchronously, so a local event loop waits for the reply. Without
// an answer the status attribute is unset and toInt() gives 0, which fails a comparison with 200.
int statusOf(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after ten seconds. The loop is the timer's context object, so a timer still
    // pending when the reply comes first is dropped along with the loop.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// A phone's browser opens the prepared book from the preview server: its pages show, and every picture
// pages.xml names is there.
TEST(PreviewInChromium, APhoneBrowserOpensTheServedBookAndEveryPagePictureAnswers)
{
    if (!QFileInfo::exists(QLatin1String(Chromium)))
        GTEST_SKIP() << "no Chromium";
    testsupport::TestSandbox sandbox;
    core::TProject project;
    previewtest::MakePreviewBook(project, 3);
    core::ui::TProgressForm progress;
    QStringList warnings;
    preview::ui::PreviewHost host = previewtest::MakeTestHost(progress, warnings);
    host.runForm = [&](preview::ui::TPreviewForm&) {
        // The port is read here, inside the callback, because ShowPreview starts the server.
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(platform::GlobalHttpServer().port());
        const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/chromium-phone.png");
        QDir().mkpath(QFileInfo(shot).path());
        // A picture left by an earlier run would let the existence check below pass even if the
        // browser wrote nothing.
        QFile::remove(shot);
        const platform::ProcessOutcome dom = runChromium({ "--dump-dom" }, origin + u'/');
        EXPECT_TRUE(dom.succeeded()) << dom.error.toStdString();
        const QString text = QString::fromUtf8(dom.output);
        EXPECT_TRUE(text.contains(QStringLiteral("page1.jpg"))) << "the first page's picture is in the page\n"
                                                                << text.left(3000).toStdString();
        runChromium({ QStringLiteral("--screenshot=") + shot }, origin + u'/');
        EXPECT_TRUE(QFileInfo::exists(shot));

        core::TMpages pages;
        pages.LoadFromFile(host.workFolder + QStringLiteral("mobile/data/pages.xml"));
        EXPECT_EQ(pages.Count(), 3);
        QNetworkAccessManager network;
        for (int i = 0; i < pages.Count(); ++i) {
            const auto* page = pages.ItemAs<core::TMpage>(i);
            for (const QString& picture : { page->source, page->medium, page->thumb }) {
                QUrl address(origin);
                address.setPath(picture); // encoded once, as the viewer does
                EXPECT_EQ(statusOf(network, address), 200) << picture.toStdString();
            }
        }
        return 1;
    };
    // ShowPreview hands back what runForm returned, so 1 also proves that the callback ran; had it
    // been skipped, none of the checks inside it would have been made.
    EXPECT_EQ(preview::ui::ShowPreview(project, host), 1);
    EXPECT_TRUE(warnings.isEmpty());
}

} // namespace
