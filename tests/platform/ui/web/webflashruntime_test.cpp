/*
 * Tests the web runtime, which plays movies of the viewer role in a web page. The first tests
 * check the start address, the request filter and what the program's movies hold. The later ones
 * show a real control and wait on the event loop, because page loads, script results and clicks
 * finish after the call that started them. The host's requests go in through CallFunction, the
 * viewer's come out through OnFlashCall, and evaluate looks into the page itself. The runtime is
 * registered per role for the whole process, so these tests end by clearing it.
 */
#include "platform/ui/web/webflashruntime.h"

#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webpage.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineHistory>
#include <QWebEnginePage>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::web;

namespace {

const QString kViewer = platform::swf::BookViewerRole();

// Without arguments the element is written in its short form. The text has to match what the
// viewer sends letter for letter, because completions() compares whole strings.
QString request(const QString& name, const QString& arguments = {})
{
    const QString values = arguments.isEmpty() ? QStringLiteral("<arguments/>")
                                               : QStringLiteral("<arguments>%1</arguments>").arg(arguments);
    return QStringLiteral(R"(<invoke name="%1" returntype="xml">%2</invoke>)").arg(name, values);
}

TEST(WebRuntime, StartPageNamesTheBookFolderSoTheViewerReadsItBack)
{
    // The second and third paths hold characters with a meaning of their own in an address (space,
    // #, &, =, %, ?) and letters outside ASCII. An address built without escaping would cut the
    // path short or split it into other query items.
    for (const QString& book :
        { QStringLiteral("/tmp/books/plain/"), QStringLiteral("/tmp/a b#1&c=2%/книга"), QStringLiteral("/tmp/x?y") }) {
        SCOPED_TRACE(book.toStdString());
        const QUrl start = WebFlashRuntime::StartUrl(QStringLiteral("/opt/pw/js/"), book);
        EXPECT_EQ(start.toLocalFile(), QStringLiteral("/opt/pw/js/index.html"));
        // What URLSearchParams gives the viewer: the query value decoded once.
        const QString given = QUrlQuery(start).queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded);
        // The folder is itself an address inside the query, so it is escaped twice. Decoding the
        // query value once must leave a valid address, which strict mode checks without repairing
        // it.
        const QUrl bookUrl(given, QUrl::StrictMode);
        ASSERT_TRUE(bookUrl.isValid()) << given.toStdString();
        // Relative names are resolved against the part of an address up to its last slash, so
        // without this one the book's own folder would drop out. Two of the paths come without it.
        EXPECT_TRUE(given.endsWith(u'/'));
        // Cleaning both sides removes the closing slash, which not every path above has.
        EXPECT_EQ(QDir::cleanPath(bookUrl.toLocalFile()), QDir::cleanPath(book));
    }
}

TEST(WebRuntime, OnlyLocalAddressesAreLoaded)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        { "file:///opt/pw/js/index.html", true },
        { "qrc:///qtwebchannel/qwebchannel.js", true },
        { "data:image/png;base64,AAAA", true },
        { "blob:file:///0a1b", true },
        { "about:blank", true },
        { "http://127.0.0.1/", false },
        { "https://example.org/", false },
        { "ws://localhost/", false },
        { "ftp://example.org/", false },
        { "javascript:alert(1)", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebRequestFilter::isAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
}

TEST(WebRuntime, ProgramFolderMoviesArePlayedByTheViewer)
{
    // These are the movies in the program's folder, not ones written by the test, so a movie
    // stored there with another role, stage or label fails here.
    const QString folder = testsupport::ProgramFolder();
    const struct {
        const char* name;
        const char* look; // the loading screen the viewer draws for a preloader
    } movies[] = {
        { "other/framework.swf", "" },
        { "preloader/bookcase.swf", "bookcase" },
        { "preloader/classic.swf", "classic" },
        { "preloader/midnight.swf", "midnight" },
    };
    for (const auto& movie : movies) {
        SCOPED_TRACE(movie.name);
        const platform::swf::SwfInfo info = platform::swf::InspectSwf(folder + QString::fromLatin1(movie.name));
        EXPECT_TRUE(info.valid);
        EXPECT_EQ(info.role, kViewer);
        EXPECT_EQ(info.stage, QSize(1100, 700));
        EXPECT_EQ(info.label, QLatin1String(movie.look));
    }
}

TEST(WebRuntime, StartPageNamesThePreloaderLookWhenItIsAPlainName)
{
    // A label goes into the address only if it is a plain name. Put in as it stands,
    // "a&book=/etc/" would add a second book item, which is why the number of book items is
    // checked below as well.
    const struct {
        const char* label;
        const char* given; // what the viewer reads back; null: no preloader in the address
    } cases[] = {
        { "midnight", "midnight" },
        { "", nullptr },
        { "a&book=/etc/", nullptr },
        { "x y", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QUrl start = WebFlashRuntime::StartUrl(
            QStringLiteral("/opt/pw/js/"), QStringLiteral("/tmp/book/"), QString::fromLatin1(c.label));
        const QUrlQuery query(start);
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("preloader")), c.given != nullptr);
        if (c.given) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("preloader")), QLatin1String(c.given));
        }
        EXPECT_EQ(query.allQueryItemValues(QStringLiteral("book")).size(), 1);
    }
}

// Runs a script in the page and waits for its answer, which arrives through the event loop. The
// optional tells an answer that is an invalid value, as for undefined, from no answer yet. After
// 20 seconds the test is marked as failed and an empty value is returned.
QVariant evaluate(WebFlashRuntime* runtime, const QString& script)
{
    std::optional<QVariant> result;
    runtime->Page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000)) << script.toStdString();
    return result.value_or(QVariant());
}

// The reader's own click on an element of the page (some requests are honoured only after one).
void click(WebFlashRuntime* runtime, const QString& id)
{
    // The page works out the middle of the element in its own coordinates, which serve as widget
    // coordinates as long as the page is not zoomed.
    const QVariantList centre = evaluate(runtime,
        QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            .arg(id))
                                    .toList();
    // The web view does not handle the mouse itself; the widget that does is its focus proxy, so
    // the click has to go there.
    QTest::mouseClick(
        runtime->Widget()->focusProxy(), Qt::LeftButton, {}, QPoint(centre.value(0).toInt(), centre.value(1).toInt()));
}

// A fixture book folder (the viewer tests' recipe) with the program's preloader as book.swf and the
// framework beside it, played by the web runtime in a Flash host.
// A shown host playing `movie`, keeping the load failures and the requests it raises.
struct ShownHost {
    explicit ShownHost(const QString& movie)
    {
        // Both handlers are connected before the movie is set, so a failure or request raised
        // during the load is kept too.
        QObject::connect(
            &flash, &TShockwaveFlashEx::OnLoadFailed, [this](const QString& reason) { failures << reason; });
        QObject::connect(&flash, &TShockwaveFlashEx::OnFlashCall, [this](const QString& request) { calls << request; });
        flash.resize(400, 300);
        flash.show();
        flash.SetMovie(movie);
    }
    TShockwaveFlashEx flash;
    QStringList failures;
    QStringList calls;
};

// Plays a generated book of 4 pages from the sandbox in a shown control. The lists are declared
// before flash and so outlive it, as its handler and the link opener write to them. A test loads
// the movie itself, which lets it change files or start a spare view first.
class WebRuntimeBook : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    QString book = sandbox.root() + QStringLiteral("work/");
    QList<QUrl> opened;
    QStringList received;
    TShockwaveFlashEx flash;

    void SetUp() override
    {
        // The book is made by a Node script. If that does not end with 0, the fatal check keeps
        // the test body from running without a book.
        ASSERT_EQ(QProcess::execute(
                      QStringLiteral(PAGEWING_NODE), { QStringLiteral(PAGEWING_MAKEBOOK), book, QStringLiteral("4") }),
            0);
        const QString program = testsupport::ProgramFolder();
        // The preloader movie carries the viewer role, and that role is what brings the web
        // runtime registered below into play.
        ASSERT_TRUE(QFile::copy(program + QStringLiteral("preloader/bookcase.swf"), book + QStringLiteral("book.swf")));
        ASSERT_TRUE(
            QFile::copy(program + QStringLiteral("other/framework.swf"), book + QStringLiteral("framework.swf")));
        RegisterWebFlashRuntime(
            kViewer, { program + QStringLiteral("js/"), [this](const QUrl& url) { opened << url; } });
        QObject::connect(&flash, &TShockwaveFlashEx::OnFlashCall, [this](const QString& text) { received << text; });
        flash.resize(900, 600);
        flash.show();
    }
    void TearDown() override { RegisterFlashRuntime(kViewer, {}); }

    // Null when the control is empty or plays through another runtime.
    WebFlashRuntime* runtime() const { return dynamic_cast<WebFlashRuntime*>(flash.Runtime()); }

    // The page turns its state into JSON text and the text is parsed here. If there is no answer
    // the object is empty, so lookups give 0, false or an empty string.
    QJsonObject state()
    {
        const QString text
            = evaluate(runtime(), QStringLiteral("JSON.stringify(window.pagewingViewer.state())")).toString();
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }

    // Counts only requests equal to this exact text; any other request is left out.
    int completions() const { return received.count(request(QStringLiteral("de_complete"))); }
    // The viewer said its first spread is out (with its files in the page it may say so before the page's
    // load has ended) and the page has loaded, which hands over what the host sent before.
    bool shown() const { return completions() > 0 && runtime() && runtime()->isPageLoaded(); }
};

TEST_F(WebRuntimeBook, LoadsTheBookAnswersOnceAppliesPropertiesAndUnloads)
{
    flash.SetMovie(book + QStringLiteral("book.swf"));
    // The runtime is there and the state is 4 as soon as SetMovie returns, although the page is
    // still loading. The wait for shown() below is therefore needed before the page can be asked
    // anything.
    ASSERT_NE(runtime(), nullptr);
    EXPECT_EQ(flash.ReadyState(), 4);
    // Sent before the page is up: kept and handed over in order.
    flash.CallFunction(
        request(QStringLiteral("as_bookprop"), QStringLiteral("<string>slidedelay</string><number>5</number>")));
    // The same property is sent twice, 5 and then 7. Reading 7 later shows that both were handed
    // over in the order sent; the other way round would leave 5.
    flash.CallFunction(
        request(QStringLiteral("as_bookprop"), QStringLiteral("<string>slidedelay</string><number>7</number>")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 60000)) << received.join(u'\n').toStdString();

    QJsonObject viewer = state();
    EXPECT_EQ(viewer.value(QStringLiteral("completeSent")).toInt(), 1);
    EXPECT_EQ(viewer.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt(), 4);
    EXPECT_EQ(viewer.value(QStringLiteral("props")).toObject().value(QStringLiteral("slidedelay")).toDouble(), 7);
    EXPECT_EQ(completions(), 1);

    // The title checks two things on the way in: the &amp; must arrive as a plain &, and the
    // Cyrillic letters must arrive unchanged.
    const auto result = flash.CallFunction(request(
        QStringLiteral("as_bookprop"), QStringLiteral("<string>booktitle</string><string>Книга &amp; Co</string>")));
    EXPECT_TRUE(result.ok);
    flash.CallFunction(request(QStringLiteral("as_bookprop"), QStringLiteral("<string>hardcover</string><true/>")));
    // A call returns before the page has acted on it, so the test waits for hardcover, which was
    // sent last. The title went before it and is then in place too.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state().value(QStringLiteral("props")).toObject().contains(QStringLiteral("hardcover")); },
        20000));
    viewer = state();
    EXPECT_EQ(viewer.value(QStringLiteral("props")).toObject().value(QStringLiteral("booktitle")).toString(),
        QStringLiteral("Книга & Co"));
    EXPECT_TRUE(viewer.value(QStringLiteral("props")).toObject().value(QStringLiteral("hardcover")).toBool());

    flash.CallFunction(request(QStringLiteral("dispose")));
    // The test waits until the viewer itself reports that it is disposed, because unloading at
    // once would take away the page that has to answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().value(QStringLiteral("disposed")).toBool(); }, 20000));
    flash.SetMovie(TShockwaveFlashEx::NoMovie());
    EXPECT_TRUE(flash.isEmpty());
    EXPECT_EQ(flash.ReadyState(), 0);
    // Neither the later properties nor the unloading may bring a second completion.
    EXPECT_EQ(completions(), 1);
}

// The files read before the first spread come with the page; a file the program changes afterwards is read
// again as it is then, never from what came with the page.
TEST_F(WebRuntimeBook, TheStartFilesComeWithThePageAndAChangedFileIsReadAgain)
{
    // The title goes into the XML unescaped, so it must not hold characters such as & or a quote.
    const auto writeToc = [this](const char* title) {
        sandbox.writeFile(QStringLiteral("work/files/data/toc.xml"),
            QByteArray("<contents version=\"4.0\" page=\"0\" title=\"\"><content page=\"2\" title=\"") + title
                + "\"/></contents>\n");
    };
    // Gives an empty string while the viewer has no contents, so it can be polled.
    const auto firstTitle = [this] {
        return state()
            .value(QStringLiteral("toc"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("title"))
            .toString();
    };
    // Written before the movie is set, because the start files are read for the page at the
    // beginning.
    writeToc("Lighthouse");
    flash.SetMovie(book + QStringLiteral("book.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 60000)) << received.join(u'\n').toStdString();
    EXPECT_EQ(firstTitle(), QStringLiteral("Lighthouse"));
    // The browser lists here each resource the page fetched by address. A start file in that list
    // was requested separately and did not come with the page.
    const QStringList read = evaluate(runtime(),
        QStringLiteral("performance.getEntriesByType('resource').map(e => new URL(e.name).pathname).join('\\n')"))
                                 .toString()
                                 .split(u'\n');
    // Matches book.xml and everything below files/data; the viewer's own scripts and styles may be
    // in the list.
    const QStringList startFiles = read.filter(QRegularExpression(QStringLiteral("/(book\\.xml|files/data/.*)$")));
    EXPECT_TRUE(startFiles.isEmpty()) << startFiles.join(u' ').toStdString();

    // Only the file changes at first. The request that follows makes the viewer read it again, and
    // a copy kept from the start would still give Lighthouse.
    writeToc("Harbour");
    flash.CallFunction(
        request(QStringLiteral("as_bookprop"), QStringLiteral("<string>refreshTOC</string><string></string>")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstTitle() == QStringLiteral("Harbour"); }, 20000))
        << firstTitle().toStdString();
}

TEST_F(WebRuntimeBook, HandlerMayUnloadTheMovieWhenTold)
{
    // The fixture's handler was connected first and so runs first: the request is recorded before
    // this one unloads the movie that raised it. Unloading happens while the runtime is still
    // raising the request.
    QObject::connect(&flash, &TShockwaveFlashEx::OnFlashCall, [this] { flash.SetMovie(TShockwaveFlashEx::NoMovie()); });
    flash.SetMovie(book + QStringLiteral("book.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash.isEmpty(); }, 60000));
    EXPECT_EQ(completions(), 1);
}

// The engine started ahead with a blank page: the next book played takes it and reads its book through
// it as through a view of its own (the channel, the local files, our page with its link rules).
TEST_F(WebRuntimeBook, ASpareViewStartedAheadPlaysTheNextBook)
{
    QObject owner;
    PrepareSpareWebView({ testsupport::ProgramFolder() + QStringLiteral("js/"), {} }, &owner);
    // The spare counts only once its blank page has loaded, and the next test covers a book that
    // comes earlier.
    ASSERT_TRUE(QTest::qWaitFor([] { return HasSpareWebView(); }, 60000));
    flash.SetMovie(book + QStringLiteral("book.swf"));
    ASSERT_NE(runtime(), nullptr);
    EXPECT_FALSE(HasSpareWebView());
    // The owner holds the spare as a child object, so an empty list shows that the view has moved
    // over to the runtime.
    EXPECT_TRUE(owner.children().isEmpty()) << "taken, not kept";
    // A page of the plain engine class would load the book too, but without the rules for links.
    EXPECT_NE(dynamic_cast<WebPage*>(runtime()->Page()), nullptr);
    flash.CallFunction(
        request(QStringLiteral("as_bookprop"), QStringLiteral("<string>slidedelay</string><number>7</number>")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 60000)) << received.join(u'\n').toStdString();
    const QJsonObject viewer = state();
    EXPECT_EQ(viewer.value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt(), 4);
    EXPECT_EQ(viewer.value(QStringLiteral("props")).toObject().value(QStringLiteral("slidedelay")).toDouble(), 7);
    EXPECT_TRUE(runtime()->Page()->url().toString().contains(QStringLiteral("index.html")));
    EXPECT_FALSE(runtime()->Page()->history()->canGoBack()) << "the blank page is not behind the book";
    EXPECT_EQ(completions(), 1);
}

// A spare still starting when a book comes is dropped (its blank page must never pass for the viewer's), and
// one whose owner went goes with it.
TEST_F(WebRuntimeBook, ASpareNotReadyOrWhoseOwnerWentIsNeverUsed)
{
    {
        // The inner block ends the owner's life while its spare is still starting. The check
        // before its end makes sure there was a spare to lose.
        QObject owner;
        PrepareSpareWebView({ testsupport::ProgramFolder() + QStringLiteral("js/"), {} }, &owner);
        ASSERT_FALSE(owner.children().isEmpty());
    }
    EXPECT_FALSE(HasSpareWebView());

    QObject owner;
    PrepareSpareWebView({ testsupport::ProgramFolder() + QStringLiteral("js/"), {} }, &owner);
    flash.SetMovie(book + QStringLiteral("book.swf")); // at once: the spare's blank page has not loaded
    ASSERT_NE(runtime(), nullptr);
    EXPECT_TRUE(owner.children().isEmpty()) << "the spare still starting was dropped";
    // With the spare dropped, the book has to load through a new view and still complete once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 60000)) << received.join(u'\n').toStdString();
    EXPECT_EQ(state().value(QStringLiteral("book")).toObject().value(QStringLiteral("pageCount")).toInt(), 4);
    EXPECT_EQ(completions(), 1);
}

// A page of our own in place of the viewer shows what the view lets through: links go to the desktop's
// opener, the network is never reached, the view stays on its page and full screen returns to the host.
TEST(WebRuntimeView, LinksGoOutsideNothingComesFromTheNetworkAndFullScreenComesBack)
{
    testsupport::TestSandbox sandbox;
    // The server takes a free port and accepts nothing, so an attempt to connect would stay
    // visible as a pending connection.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The page holds one link for each way out and a button for full screen. Its script tries the
    // server at once and keeps the outcome in probe; %1 is replaced by the server's port.
    const QString page = QStringLiteral(R"x(<!DOCTYPE html><html><body>
<a id="blank" href="https://example.org/new?a=1" target="_blank">new window</a>
<a id="mail" href="mailto:reader@example.org">mail</a>
<a id="same" href="https://example.org/same">same window</a>
<button id="full" onclick="document.documentElement.requestFullscreen()">full screen</button>
<script>
window.probe = 'pending';
fetch('http://127.0.0.1:%1/probe').then(() => { probe = 'loaded'; }, () => { probe = 'blocked'; });
</script></body></html>)x")
                             .arg(server.serverPort());
    sandbox.writeFile(QStringLiteral("viewer/index.html"), page.toUtf8());
    const QString movie = sandbox.root() + QStringLiteral("movie.swf");
    ASSERT_TRUE(platform::swf::WriteRoleMovie(movie, QSize(100, 100), kViewer));
    QList<QUrl> opened;
    RegisterWebFlashRuntime(
        kViewer, { sandbox.root() + QStringLiteral("viewer/"), [&](const QUrl& url) { opened << url; } });
    TShockwaveFlashEx flash;
    flash.resize(400, 300);
    flash.show();
    flash.SetMovie(movie);
    auto* runtime = dynamic_cast<WebFlashRuntime*>(flash.Runtime());
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runtime->isPageLoaded(); }, 30000));
    const QUrl start = runtime->Page()->url();

    QString probe;
    // The fetch ends later than the page load, so the value is polled until it is no longer
    // pending.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            probe = evaluate(runtime, QStringLiteral("probe")).toString();
            return probe != QLatin1String("pending");
        },
        20000));
    EXPECT_EQ(probe, QStringLiteral("blocked"));
    // The browser also rejects a fetch whose answer it may not show to the page, so "blocked"
    // alone proves little. No pending connection shows that the request did not get as far as the
    // server.
    EXPECT_FALSE(server.hasPendingConnections());

    for (const char* link : { "blank", "mail", "same" }) {
        // Each click is waited for before the next one, so the order of the opened addresses is
        // fixed and the list can be compared whole.
        const qsizetype before = opened.size();
        click(runtime, QString::fromLatin1(link));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() > before; }, 20000)) << link;
    }
    EXPECT_EQ(opened,
        (QList<QUrl> { QUrl(QStringLiteral("https://example.org/new?a=1")),
            QUrl(QStringLiteral("mailto:reader@example.org")), QUrl(QStringLiteral("https://example.org/same")) }));
    // The link for the same window would normally replace the page, but the view must still be at
    // its start address.
    EXPECT_EQ(runtime->Page()->url(), start);

    // Full screen takes the view out of the host into a window of its own, and back.
    QWidget* view = runtime->Widget();
    click(runtime, QStringLiteral("full"));
    // The change comes later than the click, so the test waits for the view to lose its parent,
    // which makes it a window of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->parentWidget() == nullptr; }, 20000));
    EXPECT_TRUE(view->isFullScreen());
    runtime->Page()->runJavaScript(QStringLiteral("document.exitFullscreen()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->parentWidget() == &flash; }, 20000));
    EXPECT_FALSE(view->isFullScreen());
    // Having its parent back is not enough: the view must also fill the host again.
    EXPECT_EQ(view->geometry(), flash.rect());
    // The registration would otherwise stay for later tests, with an opener that refers to this
    // test's list.
    RegisterFlashRuntime(kViewer, {});
}

// A viewer whose script never starts would never say it is done: the host is told so, with the reason.
TEST(WebRuntimeView, AViewerWhoseScriptBreaksIsReportedAsFailed)
{
    struct Row {
        const char* name;
        const char* page;
    };
    // The two pages break in different places, one while its imports are loaded and one while its
    // script runs, and both must give the same reason.
    const Row rows[] = {
        { "a module that is missing", "<script type=\"module\">import './missing.js';</script>" },
        { "a script that throws", "<script>throw new Error('broken');</script>" },
    };
    testsupport::TestSandbox sandbox;
    const QString movie = sandbox.root() + QStringLiteral("movie.swf");
    ASSERT_TRUE(platform::swf::WriteRoleMovie(movie, QSize(100, 100), kViewer));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row writes its page over the one before, registers anew and uses a new host, so the
        // lists compared below hold only this row's entries.
        sandbox.writeFile(QStringLiteral("viewer/index.html"),
            QByteArray("<!DOCTYPE html><html><body>") + row.page + QByteArray("</body></html>"));
        RegisterWebFlashRuntime(kViewer, { sandbox.root() + QStringLiteral("viewer/"), {} });
        ShownHost host(movie);
        const QStringList& failures = host.failures;
        const QStringList& calls = host.calls;
        ASSERT_FALSE(host.flash.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 30000));
        // The wait above ends at the first failure. This extra time lets a second report or a late
        // request arrive before the lists are compared whole.
        QTest::qWait(200);
        EXPECT_EQ(failures, QStringList { QStringLiteral("the viewer's script did not start") });
        EXPECT_EQ(calls, QStringList());
    }
    RegisterFlashRuntime(kViewer, {});
}

// A viewer whose channel never came up still keeps what it sent: its completion reaches the host once.
TEST(WebRuntimeView, ACompletionTheChannelLostIsRaisedFromTheViewersList)
{
    testsupport::TestSandbox sandbox;
    const QString movie = sandbox.root() + QStringLiteral("movie.swf");
    ASSERT_TRUE(platform::swf::WriteRoleMovie(movie, QSize(100, 100), kViewer));
    // The page sets up a viewer that holds two sent requests but never opens the channel. Only the
    // completion may be taken from the list; de_other must not reach the host.
    sandbox.writeFile(QStringLiteral("viewer/index.html"),
        QByteArrayLiteral("<!DOCTYPE html><html><body><script>window.pagewingViewer = { call() {}, sent: "
                          "['<invoke name=\"de_other\"/>', "
                          "'<invoke name=\"de_complete\" returntype=\"xml\"><arguments/></invoke>'] };"
                          "</script></body></html>"));
    RegisterWebFlashRuntime(kViewer, { sandbox.root() + QStringLiteral("viewer/"), {} });
    ShownHost host(movie);
    const QStringList& failures = host.failures;
    const QStringList& calls = host.calls;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 30000));
    // Long enough for a second completion to show if the list were read again.
    QTest::qWait(1500);
    EXPECT_EQ(
        calls, QStringList { QStringLiteral(R"(<invoke name="de_complete" returntype="xml"><arguments/></invoke>)") });
    // The viewer's script did start, so the lost channel must not be reported as a failed load.
    EXPECT_EQ(failures, QStringList());
    RegisterFlashRuntime(kViewer, {});
}

} // namespace
