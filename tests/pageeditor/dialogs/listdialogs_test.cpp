/*
 * Drives the gallery, music and online media dialogs by clicking their buttons and checks the
 * result code, the warnings and the files left behind. For the two list dialogs a step is queued
 * with WhenModal before the blocking Run call, then acts on the form while it is open. Each step
 * has to end with the dialog closed, or the call would not return. The online media dialog is
 * shown without blocking, and the tests turn the event loop themselves while a small loopback
 * server answers late or not at all.
 */
#include "dialogtestkit.h"

#include "core/onlinemedia/flickrclient.h"
#include "core/ui/bitmapbutton.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/ui/dialogs/addgalleryfrm.h"
#include "pageeditor/ui/dialogs/addmusicfrm.h"
#include "pageeditor/ui/dialogs/addolmediafrm.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include "support/testsandbox.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pageeditor;
using namespace pageeditor::ui;
using dialogtest::Hooked;

namespace {

// The member order matters: work, a and b are initialised from sandbox, and a and b are real files
// by the time a test body starts. The pictures are truly encoded, because the gallery dialog
// refuses files that do not read as images. The work folder is just a path here; nothing in this
// struct creates it.
struct WorkFolder {
    testsupport::TestSandbox sandbox;
    QString work = sandbox.root() + QStringLiteral("work/");
    QString a = picture(QStringLiteral("a.png"));
    QString b = picture(QStringLiteral("b.png"));
    QString picture(const QString& name)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(sandbox.root() + name);
        return sandbox.root() + name;
    }
};

using Step = std::function<void(Hooked<TAddGalleryFrm>&)>;

TEST(GalleryDialog, RowsResultsAndTheFileWritten)
{
    WorkFolder f;
    const QString fake = f.sandbox.writeFile(QStringLiteral("fake.png"), "not a picture");
    const QString galleryFile = f.work + QStringLiteral("gal/g.xml");
    ASSERT_TRUE(WriteGalleryFile(f.work, galleryFile, { f.a, f.b }));
    // Kept as bytes, so rows that must not write are held to the whole file and not just to its
    // list of pictures.
    const QByteArray original = testsupport::ReadFile(galleryFile);
    struct Row {
        const char* what;
        QString path;
        int mode;
        Step step;
        int result;
        QStringList written; // empty: the file keeps its content
        QStringList warnings;
    };
    const Row rows[] = {
        { "edit untouched", galleryFile, 1, [](auto& d) { d.rbt_ok->click(); }, kResultUnchanged, {}, {} },
        { "reordered back", galleryFile, 1,
            [](auto& d) {
                // The selection has to travel with the row: b moves up to 0, and the same row then
                // moves down to 1. The list ends as a, b, equal to what was given, so OK reports
                // no change and writes nothing.
                d.lvGal->select(1);
                d.lvGal->btnUp->click();
                d.lvGal->btnDown->click();
                d.rbt_ok->click();
            },
            kResultUnchanged, {}, {} },
        { "reordered", galleryFile, 1,
            [](auto& d) {
                d.lvGal->select(1);
                d.lvGal->btnUp->click();
                d.rbt_ok->click();
            },
            kResultChanged, { f.b, f.a }, {} },
        { "cancel after edits", galleryFile, 1,
            [](auto& d) {
                // The list in the dialog is already shorter when Cancel comes, so this shows that
                // edits live in the form until OK.
                d.lvGal->select(0);
                d.lvGal->btnDelete->click();
                d.rbt_cancel->click();
            },
            kResultUnchanged, {}, {} },
        { "emptied, then cancelled", galleryFile, 1,
            [](auto& d) {
                // OK on an empty list just warns and leaves the dialog open. The Cancel after it
                // is what ends the modal run.
                d.lvGal->setRows({});
                d.rbt_ok->click();
                d.rbt_cancel->click();
            },
            kResultUnchanged, {}, { "CONST_PE_EMPTY_GAL" } },
        { "add refuses what is no picture", galleryFile, 1,
            [&](auto& d) {
                // btnAdd takes its paths from d.files. The fake is dropped with a warning, yet the
                // rest of the same choice is still added. f.a is in the list already and goes in a
                // second time, so duplicates are allowed: a, b, a.
                d.files = QStringList { fake, f.a };
                d.lvGal->btnAdd->click();
                d.rbt_ok->click();
            },
            kResultChanged, { f.a, f.b, f.a }, { "CONST_PE_ERROR_IMG" } },
        { "outside the work folder", f.sandbox.root() + QStringLiteral("g.xml"), 0,
            [&](auto& d) {
                // The picture itself is good, so OK closes the dialog and the refusal comes at
                // writing, because g.xml lies beside the work folder and not inside it. The step
                // queues a second action for the reopened dialog; without it the run would wait
                // for a click that never comes.
                d.files = QStringList { f.a };
                d.lvGal->btnAdd->click();
                d.rbt_ok->click();
                // refused: the dialog opens again
                dialogtest::WhenModal([&d](QWidget&) { d.rbt_cancel->click(); });
            },
            kResultUnchanged, {}, { "CONST_PE_ERROR_IMG" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows that change the list overwrite this file, so it is put back to a, b before each
        // row, whatever the row before did.
        ASSERT_TRUE(WriteGalleryFile(f.work, galleryFile, { f.a, f.b }));
        Hooked<TAddGalleryFrm> form;
        const Step step = row.step;
        // Queued before the call below, which blocks until the dialog is closed. The step is
        // captured by value and the form by reference, as the form outlives the call.
        dialogtest::WhenModal([&form, step](QWidget&) { step(form); });
        // A copy, because the function takes a variable it could alter; the check after the run
        // shows that the path comes back as it went in.
        QString path = row.path;
        EXPECT_EQ(RunGalleryDialog(form, path, row.mode, f.work), row.result);
        EXPECT_EQ(form.warnings, row.warnings);
        EXPECT_EQ(path, row.path);
        if (row.written.isEmpty()) {
            // A row without expected content demands two things: the gallery file is the same byte
            // for byte, and no file has appeared outside the work folder.
            EXPECT_EQ(testsupport::ReadFile(galleryFile), original);
            EXPECT_FALSE(QFileInfo::exists(f.sandbox.root() + QStringLiteral("g.xml")));
        } else {
            QStringList read;
            ASSERT_TRUE(ReadGalleryFile(path, read));
            EXPECT_EQ(read, row.written);
        }
    }
}

TEST(GalleryDialog, ButtonsFollowTheSelection)
{
    TAddGalleryFrm form;
    TListEditor& list = *form.lvGal;
    list.setRows({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    struct Row {
        int selected;
        bool del, up, down;
    };
    // No selection disables all three buttons. Row 0 has nothing above it and row 2 nothing below
    // it, so each loses one direction, and row 1 has both.
    const Row rows[]
        = { { -1, false, false, false }, { 0, true, false, true }, { 1, true, true, true }, { 2, true, true, false } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        list.select(row.selected);
        EXPECT_EQ(list.btnDelete->isEnabled(), row.del);
        EXPECT_EQ(list.btnUp->isEnabled(), row.up);
        EXPECT_EQ(list.btnDown->isEnabled(), row.down);
    }
}

TEST(MusicDialog, PlaylistWrittenOnlyOnAChange)
{
    WorkFolder f;
    const QString list = f.work + QStringLiteral("music.xml");
    const QString skin = QStringLiteral("/e/snds/Basic/dark.swf");
    struct Row {
        const char* what;
        int mode;
        std::function<void(Hooked<Taddmusicfrm>&)> step;
        int result;
        QStringList rows; // empty: no file written
        QStringList warnings;
    };
    const Row rows[] = {
        { "file and address", 0,
            [&](auto& d) {
                // Neither file is created here, so adding music goes by the ending alone: the mp3
                // is taken and notes.txt is left out without a warning.
                d.files = QStringList { f.sandbox.root() + QStringLiteral("Song One.mp3"),
                    f.sandbox.root() + QStringLiteral("notes.txt") };
                d.lvMusic->btnAdd->click();
                d.olMusic->Toggle(d.btnAddOL);
                // Three tries on one open address panel. Blanks count as empty and give the first
                // warning, "a.p" has no music ending and gives the second. The last is accepted
                // with its outer spaces removed and its query kept. A refused entry must leave the
                // panel usable for the next.
                d.olMusic->edtOL->setText(QStringLiteral("  "));
                d.olMusic->btnOK->click();
                d.olMusic->edtOL->setText(QStringLiteral("https://h/a.p"));
                d.olMusic->btnOK->click();
                d.olMusic->edtOL->setText(QStringLiteral(" https://h/tunes/two.mp3?x=1 "));
                d.olMusic->btnOK->click();
                d.rbt_ok->click();
            },
            kResultChanged,
            { f.sandbox.root() + QStringLiteral("Song One.mp3"), QStringLiteral("https://h/tunes/two.mp3?x=1") },
            { "CONST_PE_EMPTY_OLMUSIC", "CONST_PE_ERROROL_IMG" } },
        { "nothing added", 0,
            [](auto& d) {
                // OK with an empty list warns and keeps the dialog open, so Cancel is needed to
                // end the run.
                d.rbt_ok->click();
                d.rbt_cancel->click();
            },
            kResultUnchanged, {}, { "CONST_PE_EMPTY_GAL" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Removes the playlist of the row before; otherwise "nothing added" would find an old file
        // and seem to have written one.
        QFile::remove(list);
        Hooked<Taddmusicfrm> form;
        auto step = row.step;
        dialogtest::WhenModal([&form, step](QWidget&) { step(form); });
        QString path = list;
        EXPECT_EQ(RunMusicDialog(form, path, row.mode, skin, f.work), row.result);
        EXPECT_EQ(path, list); // the caller's path stays
        EXPECT_EQ(form.warnings, row.warnings);
        QStringList read;
        TPlaylistSettings settings;
        // Reading fails when the file is missing, so the return value tells whether the dialog
        // wrote one at all. The list read then stays empty, which matches the row's empty
        // expectation.
        EXPECT_EQ(ReadPlaylistFile(list, read, settings), !row.rows.isEmpty());
        EXPECT_EQ(read, row.rows);
        if (!row.rows.isEmpty()) {
            // The dialog was given just the skin dark.swf; the mini skin is derived from it by
            // putting _mini before the ending.
            EXPECT_EQ(settings.miniskin, QLatin1String("/e/snds/Basic/dark_mini.swf"));
            const QByteArray xml = testsupport::ReadFile(list);
            EXPECT_TRUE(xml.contains("Song One")) << xml.constData();
            EXPECT_TRUE(xml.contains("two")) << xml.constData();
        }
    }
    {
        SCOPED_TRACE("edit untouched and cancel write nothing");
        ASSERT_TRUE(WritePlaylistFile(f.work, list, { QStringLiteral("/m/a.mp3") }, { skin, {} }));
        const QByteArray before = testsupport::ReadFile(list);
        // Both ways of closing run against the same file, and the one comparison after the loop
        // covers them together. The rows are checked as well, so an unchanged result cannot come
        // from a list that failed to load.
        for (bool ok : { true, false }) {
            Hooked<Taddmusicfrm> form;
            dialogtest::WhenModal([&form, ok](QWidget&) { (ok ? form.rbt_ok : form.rbt_cancel)->click(); });
            QString path = list;
            EXPECT_EQ(RunMusicDialog(form, path, 1, skin, f.work), kResultUnchanged);
            EXPECT_EQ(path, list);
            EXPECT_EQ(form.lvMusic->rows(), QStringList { QStringLiteral("/m/a.mp3") });
        }
        EXPECT_EQ(testsupport::ReadFile(list), before);
    }
}

// Flickr on loopback: answers after a delay, or never.
class SlowFlickr {
public:
    // Listens on a port the system picks, which endpoint() then reads back, so parallel test runs
    // do not collide. A negative delay accepts the connection and never answers, which keeps the
    // client waiting until it gives up.
    SlowFlickr(QByteArray body, int delayMs)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, body, delayMs] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            // Counts connections as they are accepted, before a byte of the request is read, and
            // includes those that get no answer.
            ++requests;
            if (delayMs < 0)
                return;
            // The socket is also the timer's context object: if it is destroyed before the delay
            // is over, the timer does not fire and nothing is written to a dead socket.
            QTimer::singleShot(delayMs, socket, [socket, body] {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                    + "\r\nConnection: close\r\n\r\n" + body);
            });
        });
    }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
};

// Waits while events keep flowing. The server and the dialog live in the same thread as the test,
// so a plain sleep would stall both and the answer would never arrive.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(OnlineMediaDialog, FlickrWaitsWithoutFreezing)
{
    testsupport::TestSandbox sandbox;
    // The 150 ms leave the dialog busy during the checks that follow the click directly. No event
    // loop runs between the click and those checks, so the answer cannot slip in earlier.
    SlowFlickr flickr(
        "<rsp stat=\"ok\"><sizes><size label=\"Large\" source=\"https://live/l.jpg\"/></sizes></rsp>", 150);
    Hooked<TAddOLMediafrm> form(0, flickr.endpoint());
    form.show();
    form.edtValue->setText(QStringLiteral("https://www.flickr.com/photos/someone/5318309498/"));
    form.rbt_ok->click();
    EXPECT_TRUE(form.isBusy());
    EXPECT_FALSE(form.rbt_ok->isEnabled());
    EXPECT_TRUE(form.lblBusy->isVisibleTo(&form));
    // Ends as soon as the dialog closes itself and gives up after 100 turns of 20 ms, about two
    // seconds, so a lost answer fails the checks below instead of hanging the test.
    for (int i = 0; i < 100 && form.isVisible(); ++i)
        spin(20);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), core::ui::mrOk);
    EXPECT_EQ(form.value(), QLatin1String("https://live/l.jpg"));
    EXPECT_TRUE(form.warnings.isEmpty());
}

TEST(OnlineMediaDialog, CancelAbandonsAndRefusalsWarn)
{
    // One silent server for the whole test, so its counter at the end also covers every row of the
    // table.
    SlowFlickr silent({}, -1);
    {
        Hooked<TAddOLMediafrm> form(0, silent.endpoint());
        form.show();
        form.edtValue->setText(QStringLiteral("42"));
        form.rbt_ok->click();
        // Cancel once the request is really out; on a loaded machine that takes more than a moment.
        for (int i = 0; i < 250 && silent.requests == 0; ++i)
            spin(20);
        ASSERT_TRUE(form.isBusy());
        // No answer will ever come, so the dialog can leave the busy state just through this
        // click. Cancel has to drop the request and close with mrCancel at once.
        form.rbt_cancel->click();
        EXPECT_FALSE(form.isBusy());
        EXPECT_EQ(form.result(), core::ui::mrCancel);
    }
    struct Row {
        int kind;
        const char* text;
        const char* warning;
        const char* value;
    };
    // These rows are settled from the text alone. Kind 0 refuses "123&method=x", which would add a
    // parameter of its own to the request. Kind 1 takes a bare id and builds an address from it,
    // but refuses a full youtu.be address. Kind 2 returns the number as typed and refuses an
    // address without one.
    const Row rows[] = {
        { 0, "", "CONST_PE_EMPTY_OLMEDIA", "" },
        { 0, "123&method=x", "CONST_PE_ERROR_OLMEDIA", "" },
        { 1, "https://youtu.be/dQw4w9WgXcQ", "CONST_PE_ERROR_OLMEDIA", "" },
        { 1, "dQw4w9WgXcQ", "", "https://www.youtube.com/v/dQw4w9WgXcQ" },
        { 2, "12345", "", "12345" },
        { 2, "https://vimeo.com/about", "CONST_PE_ERROR_OLMEDIA", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Hooked<TAddOLMediafrm> form(row.kind, silent.endpoint());
        form.show();
        form.edtValue->setText(QLatin1String(row.text));
        form.rbt_ok->click();
        // value(0) gives an empty string when there was no warning, which matches the rows that
        // expect none.
        EXPECT_EQ(form.warnings.value(0), QLatin1String(row.warning));
        EXPECT_EQ(form.value(), QLatin1String(row.value));
    }
    EXPECT_EQ(silent.requests, 1); // only the abandoned one
}

} // namespace

namespace {

// A loopback address where nothing listens.
QString closedEndpoint()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // Read before close(), since a server that no longer listens reports port 0. The port was free
    // a moment ago, so a connection to it is refused quickly instead of timing out.
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

// A valid address the service cannot be asked about is not called unrecognised; offline (PAGEWING_OFFLINE,
// which the sandbox sets) nothing is asked at all.
TEST(OnlineMediaDialog, AServiceOutOfReachIsSaidSo)
{
    testsupport::TestSandbox sandbox;
    const struct {
        const char* what;
        QString endpoint;
    } rows[] = {
        { "nothing listens", closedEndpoint() },
        { "offline", core::DefaultFlickrEndpoint() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Hooked<TAddOLMediafrm> form(0, row.endpoint);
        form.show();
        form.edtValue->setText(QStringLiteral("https://www.flickr.com/photos/someone/5318309498/"));
        form.rbt_ok->click();
        // At most 250 turns of 20 ms, about five seconds. The loop ends at once if the dialog is
        // not busy, as when nothing is asked.
        for (int i = 0; i < 250 && form.isBusy(); ++i)
            spin(20);
        EXPECT_FALSE(form.isBusy());
        EXPECT_EQ(form.warnings, QStringList { QStringLiteral("CONST_PE_UNREACHABLE_OLMEDIA") });
        // The dialog stays open and OK works again, so the user can retry the same address.
        EXPECT_TRUE(form.rbt_ok->isEnabled());
    }
}
