/*
 * Checks how pasted addresses become ids, how a size list is read and a picture chosen from it,
 * and how requests to the photo service succeed, fail or are dropped. The parsing tests work on
 * literal text; the service tests run against a small loopback server that gives one fixed reply
 * and records what it was asked. Control passes through the Qt event loop there, so a test has to
 * let a loop run before it looks at an asynchronous result. Log entries are counted inside a
 * sandbox made for each failing case.
 */
#include "core/onlinemedia.h"
#include "core/onlinemedia/flickrclient.h"
#include "core/onlinemedia/flickrsizes.h"
#include "core/onlinemedia/videoaddress.h"
#include "core/orllog.h"

#include "support/testsandbox.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Answers every request on loopback with one canned reply (or none), remembering the request lines.
class CannedServer {
public:
    explicit CannedServer(QByteArray reply)
        : m_reply(std::move(reply))
    {
        // No port is given, so the system picks a free one; endpoint() reads it back afterwards.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The socket is also the context object, so the connection ends when the socket is
                // destroyed.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // Keeps just the request line, the text before the first CRLF, which is what
                    // the query test compares.
                    requests.append(request.left(request.indexOf("\r\n")));
                    // An empty reply sends nothing and leaves the connection open, which plays a
                    // service that never answers.
                    if (!m_reply.isEmpty())
                        socket->write(m_reply);
                });
            }
        });
    }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    QByteArray m_reply;
};

// Content-Length is taken from the body, so a body of broken XML still arrives as a complete HTTP
// answer and fails in the parser, not in the transfer.
QByteArray httpReply(const QByteArray& body, const char* status = "200 OK")
{
    return "HTTP/1.1 " + QByteArray(status) + "\r\nContent-Type: text/xml\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Writes the sizes in the order given, which matters where a label occurs twice. The height is the
// text "x" on purpose, to show how a value that is no number is read.
QByteArray sizesAnswer(std::initializer_list<std::pair<const char*, const char*>> sizes)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rsp stat=\"ok\"><sizes>";
    for (const auto& [label, source] : sizes)
        xml += "<size label=\"" + QByteArray(label) + "\" width=\"640\" height=\"x\" source=\"" + source
            + "\" url=\"u\"/>";
    return xml + "</sizes></rsp>";
}

// Counts occurrences of the marker in the log file, not lines. With no log, or one that cannot be
// opened, the count is 0, so a test expecting 1 fails rather than passing by accident.
int logLines()
{
    QFile log(GlobalLog() ? GlobalLog()->fileName() : QString());
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(log.readAll().count("Flickr:"));
}

TEST(FlickrAnswers, PreferredSizeAndFailureMarkers)
{
    struct Row {
        const char* what;
        QByteArray answer;
        bool ok;
        const char* source;
    };
    // Choice goes by label, not by position: Large wins over Medium although it comes second, and
    // of two Large entries the later one counts. A list without a preferred label still parses,
    // but gives an empty source.
    const Row rows[] = {
        { "Large beats Medium", sizesAnswer({ { "Medium", "m.jpg" }, { "Large", "l.jpg" } }), true, "l.jpg" },
        { "the last Large", sizesAnswer({ { "Large", "l1.jpg" }, { "Large", "l2.jpg" } }), true, "l2.jpg" },
        { "Medium 640 before Medium", sizesAnswer({ { "Medium", "m.jpg" }, { "Medium 640", "m6.jpg" } }), true,
            "m6.jpg" },
        { "no preferred label", sizesAnswer({ { "Thumbnail", "t.jpg" } }), true, "" },
        { "stat fail", "<rsp stat=\"fail\"><err code=\"1\" msg=\"Photo not found\"/></rsp>", false, "" },
        { "status fail", "<r><status>fail</status><error verbose=\"down\"/></r>", false, "" },
        { "malformed", "<rsp stat=\"ok\"><sizes><size label=\"Large\" source=\"l.jpg\">", false, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TFlickrSizeList sizes;
        QString error;
        EXPECT_EQ(ParseFlickrSizes(row.answer, sizes, error), row.ok);
        // Checked for failed answers too. The malformed row names a Large picture before it breaks
        // off, yet "l.jpg" must not come out of it.
        EXPECT_EQ(PickFlickrSource(sizes), QLatin1String(row.source));
        // first() needs a filled list; the rows that parse have at least one size each.
        if (row.ok)
            EXPECT_EQ(sizes.first().height, -1); // "x" is no number
        else
            EXPECT_FALSE(error.isEmpty());
    }
}

TEST(OnlineAddresses, IdsOfPastedAddresses)
{
    struct Row {
        const char* pasted;
        const char* flickr;
        const char* youtubeEmbed;
        const char* vimeo;
    };
    // Each address is put to all three functions, and an empty text means not recognised. From
    // "123_abc_b.jpg" the photo id is the part before the first underscore, 123. A bare 76979871
    // suits all three services, while the twenty-digit number is taken by Flickr and YouTube but
    // not by Vimeo. For YouTube, what follows the id from & or # on is dropped, whereas the Flickr
    // page address with "?x=1" is refused outright.
    const Row rows[] = {
        { "https://www.flickr.com/photos/someone/5318309498/", "5318309498", "", "" },
        { "https://farm6.staticflickr.com/5/123_abc_b.jpg", "123", "", "" },
        { "123&method=x", "", "", "" },
        { "https://www.flickr.com/photos/someone/12?x=1", "", "", "" },
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "", "https://www.youtube.com/v/dQw4w9WgXcQ", "" },
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ#t=10", "", "https://www.youtube.com/v/dQw4w9WgXcQ", "" },
        { "http://www.youtube.com/v/abc_-1", "", "https://www.youtube.com/v/abc_-1", "" },
        { "https://www.youtube.com/channel/abc", "", "", "" },
        { "https://youtu.be/dQw4w9WgXcQ", "", "", "" },
        { "https://www.youtube.com/watch?v=<script>", "", "", "" },
        { "https://example.com/watch?v=abc", "", "", "" },
        { "dQw4w9WgXcQ", "", "https://www.youtube.com/v/dQw4w9WgXcQ", "" },
        { "76979871", "76979871", "https://www.youtube.com/v/76979871", "76979871" },
        { "https://vimeo.com/channels/staff/76979871", "76979871", "", "76979871" },
        { "https://vimeo.com/about", "", "", "" },
        { "12345678901234567890", "12345678901234567890", "https://www.youtube.com/v/12345678901234567890", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        EXPECT_EQ(FlickrPhotoId(QLatin1String(row.pasted)), QLatin1String(row.flickr));
        EXPECT_EQ(GetYouTubeEmbedUrl(QLatin1String(row.pasted)), QLatin1String(row.youtubeEmbed));
        EXPECT_EQ(GetVimeoVideo(QLatin1String(row.pasted)), QLatin1String(row.vimeo));
    }
}

TEST(FlickrService, SendsTheExactEncodedQuery)
{
    testsupport::TestSandbox sandbox;
    CannedServer server(httpReply(sizesAnswer({ { "Medium", "m.jpg" }, { "Large", "l.jpg" } })));
    // A marker value: the call has to replace it on success, and the failure test below uses the
    // same text to see that it is left alone.
    QString url = QStringLiteral("unchanged");
    ASSERT_TRUE(ResolveFlickrPhoto(QStringLiteral("5318309498"), url, server.endpoint(), 5000));
    EXPECT_EQ(url, QLatin1String("l.jpg"));
    ASSERT_EQ(server.requests.size(), 1);
    // The whole request line is compared, so the order of the parameters is fixed as well as their
    // values.
    EXPECT_EQ(server.requests.first(),
        QByteArray("GET /services/rest/?method=flickr.photos.getSizes&api_key=5e3bfdbc4723db089ee1731ca821be61"
                   "&photo_id=5318309498 HTTP/1.1"));
}

TEST(FlickrService, FailuresLeaveTheAddressAndLogOnce)
{
    struct Row {
        const char* what;
        QByteArray reply;
    };
    const Row rows[] = {
        { "stat fail", httpReply("<rsp stat=\"fail\"><err code=\"1\" msg=\"Photo not found\"/></rsp>") },
        { "status fail", httpReply("<x><status>fail</status><error verbose=\"v\"/></x>") },
        { "malformed", httpReply("<rsp stat=\"ok\"><sizes><size label=\"Large\"") },
        { "two MiB", httpReply(QByteArray(2 * 1024 * 1024, 'a')) },
        { "not found", httpReply("gone", "404 Not Found") },
        { "never answers", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row, so that the log count below belongs to this row alone.
        testsupport::TestSandbox sandbox;
        CannedServer server(row.reply);
        QString url = QStringLiteral("unchanged");
        // The row without a reply can end only when the client itself gives up waiting.
        EXPECT_FALSE(ResolveFlickrPhoto(QStringLiteral("42"), url, server.endpoint(), 500));
        EXPECT_EQ(url, QLatin1String("unchanged"));
        EXPECT_EQ(logLines(), 1);
        // One request per call: a failure is not followed by a second try.
        EXPECT_EQ(server.requests.size(), 1);
    }
}

// The dialog says "could not be reached" for these, "not recognised" for the rest.
TEST(FlickrService, TellsAServiceOutOfReachFromARefusal)
{
    testsupport::TestSandbox sandbox;
    // Listening for a moment yields a port number that was free; once closed, nothing answers
    // there and the connection is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString nothingListens = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    struct Row {
        const char* what;
        QByteArray reply;
        bool listening;
        bool unreachable;
    };
    // What counts is whether a working service gave its verdict. A 404, a "fail" answer or a list
    // without a usable size is a refusal; a 503, silence or a refused connection means out of
    // reach.
    const Row rows[] = {
        { "stat fail", httpReply("<rsp stat=\"fail\"><err code=\"1\" msg=\"Photo not found\"/></rsp>"), true, false },
        { "not found", httpReply("gone", "404 Not Found"), true, false },
        { "no usable size", httpReply(sizesAnswer({ { "Thumbnail", "t.jpg" } })), true, false },
        { "server fault", httpReply("busy", "503 Service Unavailable"), true, true },
        { "never answers", {}, true, true },
        { "nothing listens", {}, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CannedServer server(row.reply);
        TFlickrRequest request(row.listening ? server.endpoint() : nothingListens, 500);
        QEventLoop loop;
        // Starts as true, so the check for false below proves that the signal arrived and carried
        // a failure.
        bool ok = true;
        QObject::connect(&request, &TFlickrRequest::finished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        // The signal is connected before the start so that it cannot be missed. A failed start
        // must end the test here: no signal would follow to stop the loop, and exec() would never
        // return.
        ASSERT_TRUE(request.Start(QStringLiteral("42")));
        loop.exec();
        EXPECT_FALSE(ok);
        EXPECT_EQ(request.isUnreachable(), row.unreachable) << request.lastError().toStdString();
    }
    // Offline (the sandbox sets PAGEWING_OFFLINE) the program has no service to ask, and asks nothing.
    EXPECT_TRUE(DefaultFlickrEndpoint().isEmpty());
    TFlickrRequest offline;
    EXPECT_FALSE(offline.Start(QStringLiteral("42")));
    EXPECT_FALSE(offline.isRunning());
    EXPECT_TRUE(offline.isUnreachable());
}

TEST(FlickrService, RefusesANonIdBeforeAnyRequest)
{
    // The server would answer with a usable picture, so a failure here is due to the id alone. Put
    // into the query as it stands, "123&method=x" would add a parameter of its own.
    CannedServer server(httpReply(sizesAnswer({ { "Large", "l.jpg" } })));
    TFlickrRequest request(server.endpoint(), 500);
    EXPECT_FALSE(request.Start(QStringLiteral("123&method=x")));
    EXPECT_FALSE(request.isRunning());
    QString url;
    EXPECT_FALSE(ResolveFlickrPhoto(QStringLiteral("123&method=x"), url, server.endpoint(), 500));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(FlickrService, DeletingTheRequestAbandonsIt)
{
    CannedServer server({});
    bool finished = false;
    {
        // The limit is far above the 100 ms waited below, so the request is still open when the
        // inner scope destroys it.
        TFlickrRequest request(server.endpoint(), 60000);
        QObject::connect(&request, &TFlickrRequest::finished, [&] { finished = true; });
        ASSERT_TRUE(request.Start(QStringLiteral("42")));
        EXPECT_TRUE(request.isRunning());
    }
    // Runs the event loop a little longer, so that a late signal from the deleted request would
    // have its chance to arrive and set the flag.
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(finished);
}

} // namespace
