/*
 * Exercises the preview's HTTP server over real sockets, and the listing of addresses it can be
 * reached at. A fixture lays out a work folder with files inside and outside the served area and
 * starts the server on it; small blocking clients then send raw requests and split the answers
 * into status, headers and body. Tests that need other time limits start the fixture's server
 * again and ask it for its port. The address test works on made-up network cards, so its results
 * don't depend on the machine.
 */
#include "platform/http/httppaths.h"
#include "platform/http/httpserver.h"
#include "platform/http/localaddresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;

namespace {

struct Reply {
    // Stays 0 when the connection failed or no complete header block came, which no expected
    // status equals.
    int status = 0;
    QByteArray headers;
    QByteArray body;
    // Looks the name up without regard to case. The status line has no colon and is passed over,
    // and trimming takes off the carriage return that splitting at the newline leaves. A missing
    // header gives an empty value, which the range test relies on for answers without
    // Content-Range.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : headers.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// Sends the request text as written (no client-side normalisation of the path) and reads until closed.
Reply send(const QString& host, int port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    socket.waitForBytesWritten(3000);
    QByteArray all;
    // Ends when the server closes the connection or sends nothing for three seconds. These waits
    // don't run the thread's event loop, so the server has to answer without its help.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(3000))
        all += socket.readAll();
    // Picks up bytes that arrived together with the close, after which the loop no longer runs.
    all += socket.readAll();
    Reply reply;
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    reply.headers = all.left(end);
    reply.body = all.mid(end + 4);
    // The second word of the status line: "HTTP/1.1 206 Partial Content" gives 206, and a line
    // without a second word gives 0.
    reply.status = reply.headers.split(' ').value(1).toInt();
    return reply;
}

// Each line in `extra` must bring its own CRLF, because the empty line that ends the request
// follows it directly.
Reply get(int port, const QByteArray& target, const QByteArray& extra = {}, const QByteArray& method = "GET")
{
    return send(
        QStringLiteral("127.0.0.1"), port, method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n");
}

bool canConnect(const QString& host, int port)
{
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    return socket.waitForConnected(1000);
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A work folder named like the program's (a GUID in braces) with its mobile folder, a picture outside the
// mobile folder, and a secret beside the work folder with links to it from inside.
class PreviewServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resolves links in the temporary folder's own path, so the absolute paths the tests build
        // name the real location.
        base = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        work = base + QStringLiteral("{0A1B-C2D3}/");
        write(work + "mobile/index.html", "<html>start</html>");
        write(work + "mobile/data/pages.xml", "<pages/>");
        write(work + "mobile/mobile.js", "var x;");
        write(work + "mobile/mobile.css", "body{}");
        // Exactly 20 bytes, each different, so the range test can tell from the body which offsets
        // were sent.
        write(work + QStringLiteral("files/images/en/Seite ü.jpg"), "0123456789abcdefghij");
        write(base + "secret.txt", "secret");
        // This folder's name begins with the work folder's whole name, so comparing paths as plain
        // text without the closing slash would let it through.
        write(base + "{0A1B-C2D3}x/secret.txt", "secret");
        // Both links lie inside the served folder but lead out of it, one to a file and one to a
        // whole folder.
        QFile::link(base + "secret.txt", work + "mobile/leak.txt");
        QFile::link(base, work + "mobile/outside");
        port = server.start(work + "mobile/", QStringLiteral("index.html"), 0);
        ASSERT_GT(port, 0);
    }

    // The absolute path as the data files write it: once, each segment percent-encoded.
    QByteArray encodedPath(const QString& path) const
    {
        // Encodes segment by segment so that the slashes stay: "{0A1B-C2D3}" becomes
        // "%7B0A1B-C2D3%7D" and "Seite ü.jpg" becomes "Seite%20%C3%BC.jpg". Empty parts are
        // skipped, so a closing slash is lost and callers that need one add it.
        QByteArray out;
        for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            out += '/' + QUrl::toPercentEncoding(segment);
        return out;
    }

    // Declared before the server and therefore destroyed after it, so the files outlast the server
    // that reads them.
    QTemporaryDir dir;
    QString base;
    QString work;
    StaticHttpServer server;
    int port = -1;
};

} // namespace

TEST_F(PreviewServer, ServesTheMobileFolderAndTheWorkFolderOnly)
{
    // Targets go out exactly as written. Those that climb get 404 even where the path would lead
    // back to a served file, as "/data/../index.html" does; a target without a leading slash is a
    // malformed request and gets 400.
    const struct {
        const char* what;
        QByteArray target;
        int status;
        QByteArray type;
        QByteArray body;
    } cases[] = {
        { "root gives the default document", "/", 200, "text/html; charset=utf-8", "<html>start</html>" },
        { "query ignored", "/index.html?v=2", 200, "text/html; charset=utf-8", "<html>start</html>" },
        { "xml", "/data/pages.xml", 200, "application/xml", "<pages/>" },
        { "script", "/mobile.js", 200, "text/javascript; charset=utf-8", "var x;" },
        { "style", "/mobile.css", 200, "text/css; charset=utf-8", "body{}" },
        { "work-folder path, braces and non-ASCII encoded",
            encodedPath(work + QStringLiteral("files/images/en/Seite ü.jpg")), 200, "image/jpeg",
            "0123456789abcdefghij" },
        { "folder without a default document", "/data/", 404, {}, {} },
        { "other absolute path", "/etc/passwd", 404, {}, {} },
        { "climb", "/../secret.txt", 404, {}, {} },
        { "climb inside", "/data/../index.html", 404, {}, {} },
        { "encoded climb", "/%2e%2e/secret.txt", 404, {}, {} },
        { "encoded slash", "/data%2f..%2f..%2fsecret.txt", 404, {}, {} },
        { "backslash", "/data%5cpages.xml", 404, {}, {} },
        { "NUL", "/index.html%00.jpg", 404, {}, {} },
        { "link to a file outside", "/leak.txt", 404, {}, {} },
        { "link to a folder outside", "/outside/secret.txt", 404, {}, {} },
        { "work path that climbs", encodedPath(work) + "/../secret.txt", 404, {}, {} },
        { "sibling sharing the work folder's prefix", encodedPath(base + "{0A1B-C2D3}x/secret.txt"), 404, {}, {} },
        { "not a path", "index.html", 400, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = get(port, c.target);
        EXPECT_EQ(reply.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(reply.header("Content-Type"), c.type);
            EXPECT_EQ(reply.body, c.body);
        }
        // Checked for every answer, so an error page may not carry the file's content either.
        EXPECT_FALSE(reply.body.contains("secret"));
    }
}

TEST_F(PreviewServer, AnswersRangesHeadAndRefusesOtherMethods)
{
    const QByteArray picture = encodedPath(work + QStringLiteral("files/images/en/Seite ü.jpg"));
    // Both ends of a range are inclusive and the file's offsets run from 0 to 19. "15-" gives the
    // five bytes 15 to 19, "-3" starts at 20 - 3 = 17, and "18-99" is cut to 18-19. Offset 20 is
    // already past the last byte, so "20-30" gets 416 with only the size in Content-Range.
    const struct {
        const char* what;
        QByteArray method;
        QByteArray range;
        int status;
        QByteArray contentRange;
        QByteArray body;
    } cases[] = {
        { "first ten bytes", "GET", "bytes=0-9", 206, "bytes 0-9/20", "0123456789" },
        { "open end", "GET", "bytes=15-", 206, "bytes 15-19/20", "fghij" },
        { "suffix", "GET", "bytes=-3", 206, "bytes 17-19/20", "hij" },
        { "end beyond the file is cut", "GET", "bytes=18-99", 206, "bytes 18-19/20", "ij" },
        { "past the end", "GET", "bytes=20-30", 416, "bytes */20", {} },
        { "malformed", "GET", "bytes=x-y", 416, "bytes */20", {} },
        { "several ranges give the whole file", "GET", "bytes=0-1,4-5", 200, {}, "0123456789abcdefghij" },
        { "HEAD has headers only", "HEAD", {}, 200, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply
            = get(port, picture, c.range.isEmpty() ? QByteArray() : "Range: " + c.range + "\r\n", c.method);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.header("Content-Range"), c.contentRange);
        // A 416 answer may have any body; its status and Content-Range are what count.
        if (c.status != 416) {
            EXPECT_EQ(reply.body, c.body);
        }
    }
    // HEAD sends no body but still has to state the length a GET would deliver.
    EXPECT_EQ(get(port, picture, {}, "HEAD").header("Content-Length"), "20");
    EXPECT_EQ(get(port, "/", {}, "POST").status, 405);
    // A header line of 20000 bytes is more than the server accepts, so it refuses the request
    // instead of collecting it.
    EXPECT_EQ(get(port, "/", "X-Long: " + QByteArray(20000, 'a') + "\r\n").status, 431);
}

TEST_F(PreviewServer, ClosesAnIdleConnection)
{
    // Starts the fixture's server anew with a 200 ms idle limit. The `port` member still holds the
    // number from SetUp, so the client asks the server for the current one.
    server.start(work + "mobile/", QStringLiteral("index.html"), 0, {}, 200);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write("GET / HTTP/1.1\r\n"); // never finished
    EXPECT_TRUE(socket.waitForDisconnected(3000));
}

// A connection that says nothing is closed within the request time, however long the reader's pause may be.
TEST_F(PreviewServer, ClosesAConnectionWhoseRequestDoesNotArriveInTime)
{
    // The idle limit of 15 seconds is longer than the three-second wait below, so a close within
    // that wait has to come from the 200 ms request time.
    server.start(work + "mobile/", QStringLiteral("index.html"), 0, {}, 15000, 200);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    ASSERT_TRUE(socket.waitForConnected(2000));
    EXPECT_TRUE(socket.waitForDisconnected(3000));
}

// A full table of silent connections: a new client takes the place of the oldest silent one, so every plain
// request is answered, and the other silent ones stay (a request time far off, so that only the table closes
// them).
TEST_F(PreviewServer, SilentConnectionsGiveWayToRequests)
{
    server.start(work + "mobile/", QStringLiteral("index.html"), 0, {}, 60000, 60000);
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    // Fills the table exactly to its cap. The sockets are kept in the order they connected, so
    // index 0 is the oldest.
    for (int i = 0; i < MaxHttpConnections; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
        ASSERT_TRUE(socket->waitForConnected(2000)) << i;
        silent.push_back(std::move(socket));
    }
    constexpr int requests = 40;
    int answered = 0;
    for (int i = 0; i < requests; ++i)
        answered += get(server.port(), "/").status == 200 ? 1 : 0;
    EXPECT_EQ(answered, requests);
    // An answered request's place is free again, so one silent connection made room for all of them.
    EXPECT_TRUE(silent[0]->state() == QAbstractSocket::UnconnectedState || silent[0]->waitForDisconnected(3000));
    // Starts at 1 because number 0 is the one that gave up its place.
    for (int i = 1; i < MaxHttpConnections; ++i) {
        // Lets the socket take notice of a close by the server; without it the state would still
        // be the one from connecting.
        silent[i]->waitForReadyRead(0);
        EXPECT_EQ(silent[i]->state(), QAbstractSocket::ConnectedState) << "silent connection " << i;
    }
}

// 200 clients that drip a header line now and then: those beyond the cap are closed at once, the others
// when their request's time is up however often they send, and then a plain request is answered.
TEST_F(PreviewServer, SlowClientsCannotHoldTheServer)
{
    server.start(work + "mobile/", QStringLiteral("index.html"), 0, {}, 1000);
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 200; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
        ASSERT_TRUE(socket->waitForConnected(2000)) << i;
        socket->write("GET / HTTP/1.1\r\n");
        socket->flush();
        clients.push_back(std::move(socket));
    }
    // Pending events are handled first so that closes already received show in the count.
    const auto connected = [&clients] {
        QCoreApplication::processEvents();
        return std::count_if(clients.begin(), clients.end(),
            [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; });
    };
    // Keeps sending one header line per pass on every connection still open, and never the empty
    // line that would complete a request. The zero wait updates each socket's state, so closed
    // clients drop out of the next pass.
    const auto drip = [&clients](int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            for (const auto& socket : clients) {
                if (socket->state() == QAbstractSocket::ConnectedState) {
                    socket->write("X: y\r\n");
                    socket->flush();
                }
                socket->waitForReadyRead(0);
            }
            QThread::msleep(50);
        }
    };
    // Each client sends well within the timeout, so only a total time closes it.
    drip(300);
    EXPECT_LE(connected(), MaxHttpConnections);
    // With the first 300 ms this makes at least 2800 ms of dripping, well past the 1000 ms given
    // to start.
    drip(2500);
    EXPECT_EQ(connected(), 0);
    // Shows that the places of the closed clients can be used again.
    EXPECT_EQ(get(server.port(), "/").status, 200);
}

TEST_F(PreviewServer, TakesAnotherPortWhenThePreferredOneIsTaken)
{
    // Holds a loopback port for the whole test, so the number passed as the preferred one below is
    // certain to be in use.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    StaticHttpServer second;
    // The return value is the port really taken, which callers must use in place of the one they
    // asked for.
    const int other = second.start(work + "mobile/", QStringLiteral("index.html"), occupant.serverPort());
    ASSERT_GT(other, 0);
    EXPECT_NE(other, int(occupant.serverPort()));
    EXPECT_EQ(get(other, "/").status, 200);
    second.stop();
    EXPECT_FALSE(canConnect(QStringLiteral("127.0.0.1"), other)) << "the port stays open after stop";
}

TEST_F(PreviewServer, ListensOnLoopbackOnlyUntilSharingIsAllowed)
{
    EXPECT_EQ(server.listeningAddresses(), QStringList { QStringLiteral("127.0.0.1") });
    const QStringList local = GetLocalAddresses(SystemNetInterfaces());
    // Skips only the sharing part; the loopback check above has already run.
    if (local.isEmpty())
        GTEST_SKIP() << "this machine has no network address besides loopback";
    EXPECT_FALSE(canConnect(local.first(), port));
    // Each call replaces the shared addresses: naming one opens it on the same port, and the empty
    // list further down closes it again while loopback goes on answering.
    ASSERT_TRUE(server.shareOn({ local.first() }));
    // Uses send directly because get is tied to 127.0.0.1.
    EXPECT_EQ(send(local.first(), port, "GET / HTTP/1.1\r\n\r\n").status, 200);
    ASSERT_TRUE(server.shareOn({}));
    EXPECT_FALSE(canConnect(local.first(), port));
    EXPECT_EQ(get(port, "/").status, 200);
}

TEST(LocalAddresses, OrdersPhysicalCardsFirstAndWritesThePort)
{
    // The three flags say whether the card is up, is loopback, and is a PCI device. docker0 stands
    // before wlp2s0 here, so the expected order shows that cards are really sorted; enp3s0 is PCI
    // but down, so its address must not appear.
    const QList<NetInterfaceInfo> interfaces {
        { QStringLiteral("lo"), true, true, false, { QStringLiteral("127.0.0.1") } },
        { QStringLiteral("docker0"), true, false, false, { QStringLiteral("172.17.0.1") } },
        { QStringLiteral("wlp2s0"), true, false, true, { QStringLiteral("192.168.1.20") } },
        { QStringLiteral("enp3s0"), false, false, true, { QStringLiteral("10.0.0.5") } },
    };
    // Port 80 is the default for http, so the address is written without it; any other port, such
    // as 8000, follows a colon.
    const struct {
        const char* what;
        QList<NetInterfaceInfo> interfaces;
        int port;
        QStringList texts;
    } cases[] = {
        { "PCI first, down and loopback left out, port 8000", interfaces, 8000,
            { QStringLiteral("http://192.168.1.20:8000"), QStringLiteral("http://172.17.0.1:8000") } },
        { "port 80 unwritten", interfaces, 80,
            { QStringLiteral("http://192.168.1.20"), QStringLiteral("http://172.17.0.1") } },
        { "only loopback gives none", { interfaces.first() }, 8000, {} },
        { "none", {}, 8000, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreviewAddressTexts(GetLocalAddresses(c.interfaces), c.port), c.texts);
    }
}
