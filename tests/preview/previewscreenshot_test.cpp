/*
 * Runs the whole preview on a four-page book and saves a screenshot of each of its three views.
 * The language and the web runtime for the book viewer are set up first, then ShowPreview calls
 * runForm, where the window is shown and switched from view to view. The contents load
 * asynchronously, so each view is grabbed only after its own sign of readiness: the viewer's
 * de_complete call for the desktop, a loaded page picture for phone and tablet.
 */
#include "preview/ui/previewform.h"
#include "preview/ui/showpreview.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/progressform.h"
#include "core/uilanguage.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"
#include "previewbook.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using View = preview::ui::TPreviewForm::View;

// Keeps events running and asks about every 50 ms. The condition is asked once more at the end, so
// it must bear repeated calls; a slow one can overrun the limit.
bool waitFor(const std::function<bool()>& condition, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms)
        QTest::qWait(50);
    return condition();
}

// Whether the mobile viewer in the view has drawn its first page picture.
bool pictureShown(QWebEngineView& view)
{
    // The script's answer comes through a callback, hence the inner wait. A naturalWidth above 0
    // means that the picture's data has loaded, where the element alone would not. No answer
    // within five seconds counts as not shown, and the caller's waitFor asks again.
    bool shown = false;
    bool answered = false;
    view.page()->runJavaScript(QStringLiteral("!!document.querySelector('.page img') && "
                                              "document.querySelector('.page img').naturalWidth > 0"),
        [&](const QVariant& result) {
            shown = result.toBool();
            answered = true;
        });
    waitFor([&] { return answered; }, 5000);
    return shown;
}

// Takes the pixels from the screen, so the window must be exposed. Pending events run first to let
// outstanding repaints through, and the conversion drops the alpha channel.
QImage screenshot(QWidget& window)
{
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The preview window as it shows the book in its three kinds; leaves preview-html.png, preview-phone.png and
// preview-pad.png in the build's tests/preview.
TEST(PreviewScreenshots, TheBookOnTheDesktopOnAPhoneAndOnATablet)
{
    testsupport::TestSandbox sandbox;
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    // Registered before ShowPreview, so that the HTML view has its runtime when it loads the book.
    platform::ui::web::RegisterWebFlashRuntime(
        platform::swf::BookViewerRole(), { testsupport::ProgramFolder() + QStringLiteral("js/"), {} });
    core::TProject project;
    previewtest::MakePreviewBook(project, 4);
    core::ui::TProgressForm progress;
    QStringList warnings;
    preview::ui::PreviewHost host = previewtest::MakeTestHost(progress, warnings);
    // Documentation addresses stand in for the machine's network, so the lists look as on a real desk.
    host.interfaces = { { QStringLiteral("eth0"), true, false, true, { QStringLiteral("192.0.2.15") } },
        { QStringLiteral("wlan0"), true, false, false, { QStringLiteral("198.51.100.20") } } };
    host.runForm = [](preview::ui::TPreviewForm& form) {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
        bool viewerDone = false;
        // Connected before ShowView, so an early call is not missed. The |= keeps the flag set
        // when calls with other names follow.
        QObject::connect(form.htmlView(), &platform::ui::TShockwaveFlashEx::OnFlashCall, &form,
            [&](const QString& request) { viewerDone |= request.contains(QStringLiteral("de_complete")); });
        form.ShowView(View::Html);
        EXPECT_TRUE(waitFor([&] { return viewerDone; })) << "the viewer loaded the book";
        // The call reports the book as loaded; the extra time lets the drawing settle before the
        // grab.
        QTest::qWait(1500);
        EXPECT_TRUE(screenshot(form).save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/preview-html.png")));
        const std::pair<View, const char*> devices[]
            = { { View::Phone, "/preview-phone.png" }, { View::Pad, "/preview-pad.png" } };
        for (const auto& [view, file] : devices) {
            form.ShowView(view);
            QWebEngineView& web = view == View::Phone ? *form.phoneView() : *form.padView();
            EXPECT_TRUE(waitFor([&] { return pictureShown(web); })) << file;
            QTest::qWait(800);
            EXPECT_TRUE(screenshot(form).save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER) + QLatin1String(file)));
        }
        return 2;
    };
    // The 2 comes from runForm and shows that the screenshots were really attempted.
    EXPECT_EQ(preview::ui::ShowPreview(project, host), 2);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    // The language object is global to the process and would otherwise stay for the tests that
    // follow.
    core::GlobalUILanguage.reset();
}

} // namespace
