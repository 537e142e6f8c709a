/*
 * Runs the real main window from the import of a generated PDF to the book shown by the web
 * viewer, and checks the window and the viewer against each other. The fixture writes the PDF,
 * answers the dialogs and asks the viewer's page for its state through JavaScript. That state
 * arrives asynchronously, so the tests poll it with a time limit instead of reading it once. An
 * import, by contrast, has ended when the helper returns; what happens during it can be seen only
 * from a timer. Projects are marked unmodified before they are closed or the test ends.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/mainform.h"
#include "core/book/bookmarks.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/progressform.h"
#include "import/importmodule.h"
#include "import/ui/importform.h"
#include "mainformfakes.h"
#include "mainformtestkit.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"
#include "support/testpdf.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using mainformtest::WaitUntil;

// The main window with the real importer and book viewer, importing a PDF of a few pages again and again.
class DesignPreviewReliabilityTest : public ::testing::Test {
protected:
    DesignPreviewReliabilityTest() { form = mainformtest::NewMainForm(boxes, now); }
    ~DesignPreviewReliabilityTest() override
    {
        // The window goes first, while the sandbox and the recorder it was built with still exist
        // and before the viewer's registration changes.
        form.reset();
        // One test registers a broken viewer for the same role; this puts the real one back for
        // the tests that follow in the process.
        app::RegisterBookViewerRuntime();
    }

    QString fivePagePdf() const
    {
        std::vector<importtest::TestPage> pages;
        for (const char* text : { "One", "Two", "Three", "Four", "Five" })
            pages.push_back({ 612, 792, 0, QString::fromLatin1(text), false });
        return importtest::WriteFile(sandbox.root() + QStringLiteral("Five.pdf"), importtest::BuildPdf(pages));
    }
    // As long as a real manual, its pages one point apart in width: each page's thumbnail is handed to the
    // window while the import runs.
    QString longPdf(int count) const
    {
        std::vector<importtest::TestPage> pages;
        // Odd pages are 595 points wide and even ones 596, so no two neighbours have the same
        // size.
        for (int page = 1; page <= count; ++page)
            pages.push_back({ page % 2 ? 595 : 596, 842, 0, QStringLiteral("Page %1").arg(page), page % 3 == 0 });
        return importtest::WriteFile(sandbox.root() + QStringLiteral("Long.pdf"), importtest::BuildPdf(pages));
    }
    bool panelsEnabled() const
    {
        return form->tsSetting->isEnabled() && form->tsLanguage->isEnabled() && form->tsLayout->isEnabled()
            && form->rpc_design_right->isEnabled();
    }
    // What the viewer of the design preview reports of itself; empty until it answers.
    QJsonObject viewerState() const
    {
        // Looked up again on each poll, so that a runtime set or replaced during the wait is
        // noticed. The cast gives null when there is none or it is of another kind.
        const auto current
            = [this] { return dynamic_cast<platform::ui::web::WebFlashRuntime*>(form->swf_design->Runtime()); };
        // with its files in the page, the viewer may report its first spread before the page's load has ended
        if (!WaitUntil([&] { return current() && current()->isPageLoaded(); }, 10000))
            return {};
        auto* runtime = current();
        QString json;
        bool answered = false;
        // The script's answer comes back through the event loop, so json must not be read before
        // the wait below has let the callback run.
        runtime->Page()->runJavaScript(
            QStringLiteral("window.pagewingViewer ? JSON.stringify(window.pagewingViewer.state()) : ''"),
            [&](const QVariant& value) {
                json = value.toString();
                answered = true;
            });
        WaitUntil([&] { return answered; }, 10000);
        // An empty text, as when the page has no pagewingViewer, does not parse and gives an empty
        // object. Callers then see missing values, which read as false or 0.
        return QJsonDocument::fromJson(json.toUtf8()).object();
    }
    // Imports the PDF as a new project through the import dialog, as a user would.
    void importAsNewProject(const QString& pdf = {})
    {
        // The file has to be in place before the button is clicked, because the window asks for it
        // during that click.
        boxes.files = { pdf.isEmpty() ? fivePagePdf() : pdf };
        // The driver must exist before the click, as the dialog runs inside it and nothing after
        // the click could press OK.
        mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
        // Returns when the import has finished or been cancelled, so callers can check the
        // window's pages straight away.
        form->rbt_newproject->click();
        EXPECT_TRUE(start.acted()) << "the import dialog was shown";
    }
    void saveScreenshot(const char* name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/app");
        QDir().mkpath(folder);
        EXPECT_TRUE(form->grab().save(folder + u'/' + QLatin1String(name)));
    }

    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    // One day (86,400,000 ms) ahead of the real clock.
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    std::unique_ptr<app::TMainForm> form;
};

// Repeats the import in one and the same window, so that whatever a closed project leaves behind
// meets the next import.
TEST_F(DesignPreviewReliabilityTest, EveryOneOfThirtyImportsShowsTheFirstSpread)
{
    constexpr int kImports = 30;
    constexpr int kBoundMs = 45000; // a retried load included
    form->show();
    std::vector<qint64> shownAfter;
    for (int round = 1; round <= kImports; ++round) {
        SCOPED_TRACE(round);
        QElapsedTimer clock;
        clock.start();
        importAsNewProject();
        ASSERT_TRUE(form->isDesignShown());
        QJsonObject state;
        const bool shown = WaitUntil(
            [&] {
                // This check is cheap, while viewerState may itself wait up to 10 seconds for the
                // page and 10 more for the answer.
                if (!panelsEnabled())
                    return false;
                // Kept outside the poll so that the failure message and the page check below see
                // the last answer.
                state = viewerState();
                return state.value(QStringLiteral("loaded")).toBool()
                    && !state.value(QStringLiteral("firstShownMs")).isNull()
                    && state.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt() == 5;
            },
            kBoundMs);
        ASSERT_TRUE(shown) << "panels " << panelsEnabled() << ", error '"
                           << form->lb_preview_error->text().toStdString() << "', viewer "
                           << QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
        // Asks whether the label would show within the window, so a label that was never hidden
        // counts even if the window itself is not on screen.
        EXPECT_FALSE(form->lb_preview_error->isVisibleTo(form.get()));
        EXPECT_EQ(state.value(QStringLiteral("page")).toInt(), 0) << "the first spread";
        shownAfter.push_back(clock.elapsed());
        // With no changes marked, the close finds nothing unsaved, and the next round starts
        // without a project.
        form->Project()->SetModified(false);
        form->rbt_closeproject->click();
        ASSERT_EQ(form->Project(), nullptr);
    }
    // Sorted for the figures below: the first is the minimum, the last the maximum, and index 15
    // of 30 the upper of the two middle values.
    std::sort(shownAfter.begin(), shownAfter.end());
    std::printf("first spread after import start: min %lld ms, median %lld ms, max %lld ms over %d imports\n",
        static_cast<long long>(shownAfter.front()), static_cast<long long>(shownAfter[shownAfter.size() / 2]),
        static_cast<long long>(shownAfter.back()), kImports);
}

// A long import ends with the book in the window: every page has its thumbnail, the progress dialog has gone,
// the panels are usable and the preview shows the first spread of the whole book.
TEST_F(DesignPreviewReliabilityTest, ALongImportEndsWithTheWholeBookShown)
{
    constexpr int kPages = 204;
    form->show();
    importAsNewProject(longPdf(kPages));
    ASSERT_TRUE(form->isDesignShown());
    // No wait is needed here: the thumbnails must be complete when the import returns. The
    // viewer's own load may still be going on and is polled below.
    EXPECT_EQ(form->imv_display->count(), kPages);
    EXPECT_FALSE(form->ProgressForm->isVisible()) << "the progress dialog closed";
    QJsonObject state;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // While the panels are disabled the viewer is not asked, and the empty object fails
            // the page count.
            state = panelsEnabled() ? viewerState() : QJsonObject();
            // A missing value is undefined in Qt's JSON, not null, so this test alone would accept
            // an empty state. The page count, which reads as 0 there, is what turns it away.
            return !state.value(QStringLiteral("firstShownMs")).isNull()
                && state.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt() == kPages;
        },
        90000))
        << "panels " << panelsEnabled() << ", error '" << form->lb_preview_error->text().toStdString() << "', viewer "
        << QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_EQ(state.value(QStringLiteral("page")).toInt(), 0);
    // The first, middle and last rows, 0, 102 and 203, carry the captions 1, 103 and 204.
    for (int row : { 0, kPages / 2, kPages - 1 }) {
        const QListWidgetItem* item = form->imv_display->item(row);
        EXPECT_EQ(item->text(), QString::number(row + 1));
        EXPECT_FALSE(item->icon().isNull()) << "thumbnail of page " << row + 1;
    }
    saveScreenshot("design_long_import.png");
    form->Project()->SetModified(false);
}

// The first page shows in the design page while a long import runs on, the progress dialog still up; the book's
// own preview replaces it when the import has ended, and a cancel then leaves the welcome page as before.
TEST_F(DesignPreviewReliabilityTest, ALongImportShowsItsFirstPageBeforeItEnds)
{
    constexpr int kPages = 204;
    // Both cases use the same window. The completed one comes first and closes its project, so the
    // cancelled one starts without a book.
    const struct {
        const char* what;
        bool cancel;
    } cases[] = { { "completed", false }, { "cancelled once the first page shows", true } };
    form->show();
    const QString pdf = longPdf(kPages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays at -1 until the design page is first seen behind the progress dialog; the checks
        // after the import rely on that to tell "never seen" from a count.
        int thumbsWhenShown = -1;
        bool stillOnShown = false;
        // Watches the window from inside the progress dialog's loop, as the user sees it.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Records the first sighting only. Later ticks, and those before the page and the
            // dialog are both up, do nothing.
            if (thumbsWhenShown >= 0 || !form->ProgressForm->isVisible() || !form->isDesignShown())
                return;
            // Set before the click or the screenshots, so that a tick arriving while those run
            // returns at once and does not act twice.
            thumbsWhenShown = form->imv_display->count();
            stillOnShown = form->lb_import_still->isVisibleTo(form.get()) && !form->lb_import_still->pixmap().isNull();
            if (c.cancel) {
                form->ProgressForm->findChild<QAbstractButton*>(QStringLiteral("rbt_cancel"))->click();
            } else {
                saveScreenshot("design_first_page_mid_import.png");
                EXPECT_TRUE(form->ProgressForm->grab().save(
                    QCoreApplication::applicationDirPath() + QStringLiteral("/app/design_first_page_progress.png")));
            }
        });
        watch.start();
        importAsNewProject(pdf);
        // The timer has done its work once the import returns; the checks below use what it
        // recorded.
        watch.stop();
        ASSERT_GE(thumbsWhenShown, 1) << "the design page showed while the progress dialog was up";
        // A count below 204 shows that pages were still to come when the first one appeared.
        EXPECT_LT(thumbsWhenShown, kPages) << "before the import ended";
        EXPECT_TRUE(stillOnShown) << "the first page's picture is in the preview";
        if (c.cancel) {
            EXPECT_EQ(form->Project(), nullptr);
            EXPECT_FALSE(form->isDesignShown()) << "the welcome page is back";
            EXPECT_FALSE(form->lb_import_still->isVisibleTo(form.get()));
            // A cancelled import leaves no book, so there is no preview to wait for and no project
            // to close.
            continue;
        }
        ASSERT_EQ(form->imv_display->count(), kPages);
        QJsonObject state;
        ASSERT_TRUE(WaitUntil(
            [&] {
                state = panelsEnabled() ? viewerState() : QJsonObject();
                return !state.value(QStringLiteral("firstShownMs")).isNull()
                    && state.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt()
                    == kPages;
            },
            90000))
            << QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_FALSE(form->lb_import_still->isVisibleTo(form.get())) << "the book's preview took its place";
        form->Project()->SetModified(false);
        // Without this the design page would still be showing when the cancelled case starts, and
        // the timer could take it for the new import's first page.
        form->rbt_closeproject->click();
        ASSERT_EQ(form->Project(), nullptr);
    }
}

// The window starts the web engine once it has shown, and the first project's preview takes it ready.
TEST_F(DesignPreviewReliabilityTest, TheViewerStartedAheadShowsTheFirstProject)
{
    form->show();
    // The import must not start before the spare view exists, or the preview could not take it and
    // the check after the import would prove nothing.
    ASSERT_TRUE(WaitUntil([] { return platform::ui::web::HasSpareWebView(); }, 60000))
        << "the shown window started the viewer's engine";
    importAsNewProject();
    QJsonObject state;
    ASSERT_TRUE(WaitUntil(
        [&] {
            state = panelsEnabled() ? viewerState() : QJsonObject();
            return !state.value(QStringLiteral("firstShownMs")).isNull()
                && state.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt() == 5;
        },
        45000))
        << QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_FALSE(platform::ui::web::HasSpareWebView()) << "the preview took it";
    EXPECT_FALSE(form->lb_preview_error->isVisibleTo(form.get()));
    saveScreenshot("design_preview_started_ahead.png");
    form->Project()->SetModified(false);
}

// A viewer whose script cannot run (a broken file in the program folder) is tried twice, then the preview
// says why and the panels are usable, so that the work can be saved.
TEST_F(DesignPreviewReliabilityTest, ABrokenViewerEndsInAMessageAndUsablePanels)
{
    // The page itself loads, but its module imports a file that is not there, so the script never
    // runs and no pagewingViewer appears. This tells a dead script from a page that failed to
    // load.
    sandbox.writeFile(QStringLiteral("brokenjs/index.html"),
        QByteArrayLiteral("<!DOCTYPE html><html><body><script type=\"module\">import './missing.js';</script>"
                          "</body></html>"));
    // Must come before the import, whose preview uses whatever is registered for the role. The
    // fixture's destructor undoes it.
    platform::ui::web::RegisterWebFlashRuntime(
        platform::swf::BookViewerRole(), { sandbox.root() + QStringLiteral("brokenjs"), {} });
    int loads = 0;
    // Connected before the import so that the first load is counted as well as the retry; each
    // report of state 4 counts as one load.
    QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
        [&loads](int state) { loads += state == 4 ? 1 : 0; });
    form->show();
    importAsNewProject();
    ASSERT_TRUE(form->isDesignShown());
    ASSERT_TRUE(WaitUntil([&] { return form->lb_preview_error->isVisibleTo(form.get()); }, 60000));
    // Exactly two: one load would mean no retry, three or more that the preview did not give up in
    // time.
    EXPECT_EQ(loads, 2) << "loaded once more before giving up";
    EXPECT_TRUE(form->lb_preview_error->text().contains(QStringLiteral("The book preview cannot be shown")));
    EXPECT_TRUE(form->lb_preview_error->text().contains(QStringLiteral("script did not start")))
        << form->lb_preview_error->text().toStdString();
    EXPECT_TRUE(panelsEnabled());
    saveScreenshot("design_preview_failed.png");
    form->Project()->SetModified(false);
}

// A publication that leaves the book's files as they were keeps the preview's page: nothing is loaded again.
TEST_F(DesignPreviewReliabilityTest, APublicationKeepsThePreviewShown)
{
    form->show();
    importAsNewProject();
    // The first load must be over before the counter is connected further down, or it would be
    // counted as a reload.
    ASSERT_TRUE(WaitUntil([&] { return panelsEnabled(); }, 60000));
    QStringList published;
    auto publisher = std::make_unique<mainformtest::FakePublish>(published);
    // The fake reports success with no message and notes its calls in the list, so no real
    // publication takes place.
    publisher->outcome = { app::HookDone, QString() };
    form->Hooks().publish = std::move(publisher);
    // Brings the buttons in line with the new hook; a click on a disabled button would do nothing.
    form->UpdateCommandStates();
    // Kept only to compare addresses: the same runtime afterwards means that the preview was not
    // rebuilt.
    const platform::ui::FlashRuntime* before = form->swf_design->Runtime();
    int loads = 0;
    QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
        [&loads](int state) { loads += state == 4 ? 1 : 0; });
    form->rbt_publish->click();
    EXPECT_EQ(published, QStringList({ QStringLiteral("publish 0") }));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(form->swf_design->Runtime(), before) << "the same page goes on showing the book";
    EXPECT_TRUE(panelsEnabled());
    // The window's side is not enough: the page itself must still answer as loaded and not
    // disposed.
    EXPECT_TRUE(viewerState().value(QStringLiteral("loaded")).toBool());
    EXPECT_FALSE(viewerState().value(QStringLiteral("disposed")).toBool());
    form->Project()->SetModified(false);
}

// The reader turns pages inside the preview, or picks a thumbnail: a bookmark added then marks the page on view,
// in the window's list, in the project and in the viewer.
TEST_F(DesignPreviewReliabilityTest, ABookmarkMarksThePageThePreviewShows)
{
    form->resize(1280, 800); // on the offscreen screen the preview is narrow: it shows one page at a time
    form->show();
    importAsNewProject();
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QJsonObject state = viewerState();
            return panelsEnabled() && !state.value(QStringLiteral("firstShownMs")).isNull();
        },
        90000));
    QStringList heard;
    // Collects the viewer's calls to the window, among them the page reports that the steps wait
    // for.
    QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnFlashCall,
        [&heard](const QString& request) { heard << request; });
    auto* bookmarks = form->findChild<app::BookmarksPanel*>(QStringLiteral("tsBookmark"));
    ASSERT_NE(bookmarks, nullptr);
    form->rpc_design_right->setCurrentWidget(bookmarks);
    auto* runtime = dynamic_cast<platform::ui::web::WebFlashRuntime*>(form->swf_design->Runtime());
    ASSERT_NE(runtime, nullptr);
    // Clicks the page's own button, found by its data-button attribute. The script runs later, so
    // the caller has to wait for the effect.
    const auto press = [&](const char* button) {
        runtime->Page()->runJavaScript(
            QStringLiteral("document.querySelector('[data-button=\"%1\"]').click()").arg(QLatin1String(button)));
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        int page; // from 0, as the preview then shows it
    };
    // The steps build on one another: the pages shown run 2, 1, 0 and 4, so the bookmarks read 3,
    // 2, 1 and 5. Moving a step changes what the next one starts from.
    const Step steps[] = {
        { "the next button twice in the preview",
            [&] {
                press("btn_next");
                // The second click waits until the first turn has arrived, so that the two count
                // as two turns.
                WaitUntil([&] { return viewerState().value(QStringLiteral("page")).toInt() == 1; }, 20000);
                press("btn_next");
            },
            2 },
        { "the second thumbnail picked",
            [&] {
                QListWidget* grid = form->imv_display;
                // The item's rectangle is in viewport coordinates, so the click goes to the
                // viewport and not to the list. Item 1 is the second page, page 1 counted from 0.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1)).center());
            },
            1 },
        { "the previous button in the preview", [&] { press("btn_previous"); }, 0 },
        { "the last button in the preview", [&] { press("btn_last"); }, 4 },
    };
    // The number of bookmarks so far, and so the row of the next one: they stay in the order
    // added, not in page order.
    int row = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString report = QStringLiteral("<invoke name=\"de_pagechange\" returntype=\"xml\"><arguments><number>%1"
                                              "</number></arguments></invoke>")
                                   .arg(step.page);
        // Earlier reports must go. The first step passes through page 1, and its report would
        // otherwise satisfy the second step before the thumbnail had any effect.
        heard.clear();
        step.act();
        // The window learns the page from this report, so adding a bookmark before it arrives
        // could mark the previous page.
        ASSERT_TRUE(WaitUntil([&] { return heard.contains(report); }, 20000))
            << heard.join(u'\n').toStdString() << "\n"
            << QJsonDocument(viewerState()).toJson(QJsonDocument::Compact).toStdString();
        bookmarks->rbt_add_bookmark->click();
        ASSERT_EQ(bookmarks->tlv_bookmark->topLevelItemCount(), row + 1);
        EXPECT_EQ(bookmarks->tlv_bookmark->topLevelItem(row)->text(1), QString::number(step.page + 1));
        // The project counts from 0, the list and the viewer from 1: after the first step they
        // hold 2, "3" and 3.
        EXPECT_EQ(form->Project()->Bookmarks()->GetBookmark(row)->page(), step.page);
        QJsonArray shown;
        // The list and the project change within the click, but the viewer gets the bookmark
        // later, so its list is polled until it has grown by one.
        EXPECT_TRUE(WaitUntil(
            [&] {
                shown = viewerState().value(QStringLiteral("bookmarks")).toArray();
                return shown.size() == row + 1;
            },
            20000));
        EXPECT_EQ(shown.at(row).toObject().value(QStringLiteral("page")).toInt(), step.page + 1);
        ++row;
    }
    // The view shows the page's last frame once the page has drawn twice more.
    runtime->Page()->runJavaScript(QStringLiteral("window.drawnTwice = false; requestAnimationFrame(() => "
                                                  "requestAnimationFrame(() => { window.drawnTwice = true; }))"));
    // Each poll asks the page anew and waits for that answer, because the flag is set in the page
    // and not in this process.
    EXPECT_TRUE(WaitUntil(
        [&] {
            bool drawn = false, answered = false;
            runtime->Page()->runJavaScript(QStringLiteral("window.drawnTwice"), [&](const QVariant& value) {
                drawn = value.toBool();
                answered = true;
            });
            WaitUntil([&] { return answered; }, 10000);
            return drawn;
        },
        10000));
    saveScreenshot("design_bookmark_page_on_view.png");
    form->Project()->SetModified(false);
}

} // namespace
