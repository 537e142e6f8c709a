/*
 * Runs the book player as a separate process and calls its screen saver parts directly, checking
 * what a user would see. Program files are assembled here byte by byte, or published from an
 * imported six-page PDF, then started from a sandbox. Exit code, standard error and standard
 * output tell how a run went, and the private folders in the sandbox's temp folder tell whether it
 * tidied up. The published case depends on order: import, publish, wait for "shown", count the
 * folders, then terminate and count again.
 */
#include "core/bookpayload.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importthread.h"
#include "playerkit.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "support/recordingsink.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"
#include "tools/player/playerbook.h"
#include "tools/player/screensaverfilter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString Player = playertest::PlayerProgram();

// The program file's own lengths are little-endian, so le32(4) gives 04 00 00 00. The archive
// length inside the book block is big-endian and goes through be32 instead; swapping the two would
// spoil the well-formed parts of the rows below.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

using playertest::be32;

// A program file around `movie` (a single book file): the real player, a title and an icon.
QByteArray programAround(const QByteArray& movie)
{
    QFile player(Player);
    player.open(QIODevice::ReadOnly);
    // Each block is followed by its length, so the file can be taken apart from its end: the
    // movie's length, the movie, 3, "ico", 4, "demo", and what remains is the player. A length
    // must match the bytes just before it.
    return player.readAll() + "demo" + le32(4) + QByteArray("ico") + le32(3) + movie + le32(quint32(movie.size()));
}

// Gives bare names, not paths. A folder that doesn't exist also lists as empty, so an empty result
// alone doesn't prove that a player ever ran.
QStringList privateFoldersIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("LwmPlayer-*") }, QDir::AllEntries | QDir::Hidden);
}

// The first key ends the screen saver even when a window declines to close, as the web view now and then does.
TEST(ScreenSaver, TheFirstKeyEndsItThoughAWindowDeclinesToClose)
{
    class Stubborn : public QWidget {
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    Stubborn window;
    window.show();
    // Built without a callback, so the filter's own way of ending the application is what gets
    // tested.
    player::ScreenSaverFilter exitOnInput;
    QCoreApplication::instance()->installEventFilter(&exitOnInput);
    // The zero timer fires once exec() is running; a key sent before that would try to end a loop
    // that hasn't started.
    QTimer::singleShot(0, &window, [&window] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &key);
    });
    // Still running this long after the key: the key was not enough.
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(1); });
    // The exit code tells the two endings apart: 0 comes from the key, 1 from the five-second
    // timer. Both timers have the window as context, so a pending one dies with it and can't end a
    // later test's loop.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    QCoreApplication::instance()->removeEventFilter(&exitOnInput);
}

TEST(Player, DamagedOrHostileBooksAreRefusedWithTheirReason)
{
    testsupport::TestSandbox sandbox;
    const QByteArray good = playertest::PythonZip(sandbox, "z.writestr('index.html', '<p>')");
    const QByteArray climbing = playertest::PythonZip(sandbox, "z.writestr('../x', 'escaped')");
    const QByteArray absolute = playertest::PythonZip(sandbox, "z.writestr('/tmp/pagewing-player-x', 'escaped')");
    // The upper 16 bits of external_attr hold the Unix mode, and 0o120777 marks a symbolic link
    // whose content is its target. The entry is called index.html so that a missing start page
    // can't be the reason for the refusal.
    const QByteArray link = playertest::PythonZip(
        sandbox, "i=zipfile.ZipInfo('index.html'); i.external_attr=(0o120777<<16); z.writestr(i, '/etc/passwd')");
    const QByteArray noStart = playertest::PythonZip(sandbox, "z.writestr('book.xml', '<book/>')");
    // The book block as the player expects it: a movie beginning with FWS, the ZIP, then the ZIP's
    // length in big-endian.
    const auto movie
        = [](const QByteArray& zip) { return QByteArray("FWS-preloader") + zip + be32(quint32(zip.size())); };
    QFile player(Player);
    ASSERT_TRUE(player.open(QIODevice::ReadOnly));
    const QByteArray bare = player.readAll();
    struct Row {
        const char* what;
        QByteArray bytes;
    };
    // Each row spoils one thing and keeps the rest plausible. The 70 KiB title states its true
    // length, 71680, so its size is what is wrong. The archive length past its block claims size +
    // 100 where only size + 3 bytes precede it, 97 too many. In "no archive" the length 30 fits
    // within the 64 bytes, but they hold no ZIP.
    const Row rows[] = {
        { "the bare player", bare },
        { "a book length past the start", bare + le32(0x7fffffff) },
        { "a book length of 0", bare + movie(good) + le32(0) },
        { "a title of 70 KiB",
            bare + QByteArray(70 * 1024, 't') + le32(70 * 1024) + "ico" + le32(3) + movie(good)
                + le32(quint32(movie(good).size())) },
        { "an archive length past its block",
            programAround(QByteArray("FWS") + good + be32(quint32(good.size() + 100))) },
        { "no archive", programAround(QByteArray(64, 'x') + be32(30)) },
        { "a climbing name", programAround(movie(climbing)) },
        { "an absolute name", programAround(movie(absolute)) },
        { "a link", programAround(movie(link)) },
        { "no start page", programAround(movie(noStart)) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The same book.exe is overwritten for each row, and it needs the execute bit before
        // QProcess can start it.
        const QString file = sandbox.writeFile(QStringLiteral("book.exe"), row.bytes);
        ::chmod(QFile::encodeName(file).constData(), 0755);
        QProcess process;
        process.start(file, {});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().contains("LwmPlayer: "));
        // Checked after the process has ended, so a refusal that comes once unpacking has begun
        // must clean up as well.
        EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());
        EXPECT_FALSE(QFile::exists(sandbox.root() + QStringLiteral("x")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/pagewing-player-x")));
    }
}

// A 6-page PDF imported as the program imports it: converted page movies, snapshots and texts.
std::unique_ptr<core::TProject> ImportSixPages(const QString& folder)
{
    import::InitImportModule();
    std::vector<importtest::TestPage> pages;
    for (int n = 1; n <= 6; ++n)
        pages.push_back({ 612, 792, 0, QStringLiteral("Page %1").arg(n) });
    const QString pdf = importtest::WriteFile(folder + QStringLiteral("Six.pdf"), importtest::BuildPdf(pages));
    import::TFileBook job;
    import::TFileSheet* sheet = job.AddSheet();
    // One sheet with one page entry is enough for the whole PDF: the import turns it into the six
    // project pages counted below.
    sheet->SetLanguage(QStringLiteral("en"));
    import::TFilePage* page = sheet->AddPage();
    page->SetFileName(pdf);
    page->SetPrivateName(pdf);
    page->SetFormat(QStringLiteral("SWF"));
    auto project = std::make_unique<core::TProject>();
    testsupport::RecordingSink sink;
    import::TImportThread thread(project.get(), &job, QStringLiteral("{P}"), sink);
    thread.start();
    // The thread works on raw pointers to the project and the job, and on the local sink, so it
    // must be finished before this function returns and the locals go.
    thread.wait();
    // EXPECT rather than ASSERT, since a fatal googletest assertion can't be used in a function
    // that returns a value.
    EXPECT_TRUE(thread.Completed());
    EXPECT_EQ(project->GetPageCount(), 6);
    return project;
}

TEST(Player, APublishedProgramShowsItsBookAndLeavesNothingBehind)
{
    testsupport::TestSandbox sandbox;
    const std::unique_ptr<core::TProject> project = ImportSixPages(sandbox.root());
    testsupport::RecordingSink sink;
    publish::PublishContext context = playertest::StagedPublication(
        *project, core::GetWorkFolder(true), sandbox.root() + QStringLiteral("staging/"), sink, QStringLiteral("demo"));
    publish::ProgramRoutines().EXEPublishFiles(context, QStringLiteral(".exe"));
    const QString program = context.stagingRoot + QStringLiteral("demo.exe");

    QProcess process;
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    // Output is gathered across reads because "shown" may arrive in pieces. The loop also ends
    // after 120 seconds or when the player exits, and the check after it then fails with the
    // player's error text.
    while (!output.contains("shown") && clock.elapsed() < 120000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    EXPECT_TRUE(output.contains("shown")) << process.readAllStandardError().toStdString();
    // Must be counted while the player runs: it shows that a private folder really existed, which
    // gives the empty list after termination its meaning.
    EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()).size(), 1);
    process.terminate(); // SIGTERM: the player ends as on a close
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());

    // On a real X server (Xvfb) the window is captured once the book shows.
    const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/player-first-spread.png");
    QDir().mkpath(QFileInfo(shot).path());
    // A picture left by an earlier run would otherwise pass for this one if the capture failed.
    QFile::remove(shot);
    // With sh -c, the first argument after the script becomes $0, the program, and the second $1,
    // the picture. The script polls for "shown" up to 600 times at 0.1 seconds, about a minute,
    // then grabs one frame. The final wait lets the player finish its clean-up before the folders
    // are checked again.
    const char* script = R"(QT_QPA_PLATFORM=xcb "$0" > "$1.out" 2> /dev/null & pid=$!
i=0; while ! grep -q shown "$1.out" && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$1"
kill -TERM $pid; wait $pid; rm -f "$1.out")";
    QProcess xvfb;
    xvfb.start(QStringLiteral("xvfb-run"),
        { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"),
            QStringLiteral("-c"), QLatin1String(script), program, shot });
    ASSERT_TRUE(xvfb.waitForFinished(180000));
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << xvfb.readAllStandardError().toStdString();
    // Every eighth pixel in both directions is sampled, 160 × 100 points on a 1280x800 screen. A
    // blank window gives a handful of colours; at least 21 are required.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "the window shows next to nothing";
    EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());
}

TEST(ScreenSaver, EndsOnAKeyAClickOrALargeMoveButNotOnAJitter)
{
    struct Row {
        const char* what;
        QPoint second; // the pointer's second place, after (100, 100)
        bool key, click;
        bool quits;
    };
    // The jitter moves 2 and 1 pixels and must be ignored, the large move 40; the filter's
    // threshold has to lie between them. The key and click rows keep the pointer still, so
    // movement can't be what ends them.
    const Row rows[] = {
        { "a 2-pixel jitter", QPoint(102, 99), false, false, false },
        { "a large move", QPoint(140, 100), false, false, true },
        { "a key", QPoint(100, 100), true, false, true },
        { "a click", QPoint(100, 100), false, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bool quit = false;
        // The callback records the quit instead of ending the application, so no event loop is
        // needed. A fresh filter per row keeps one row's pointer position out of the next.
        player::ScreenSaverFilter filter([&quit] { quit = true; });
        QWidget target;
        for (const QPoint at : { QPoint(100, 100), row.second }) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            filter.eventFilter(&target, &move);
        }
        if (row.key) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
            filter.eventFilter(&target, &key);
        }
        if (row.click) {
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
            filter.eventFilter(&target, &click);
        }
        EXPECT_EQ(quit, row.quits);
    }
    // The extension counts whatever its case, and the switch works under any program name.
    EXPECT_TRUE(player::IsScreenSaverStart(QStringLiteral("/x/Demo.SCR"), {}));
    EXPECT_TRUE(player::IsScreenSaverStart(QStringLiteral("/x/demo.exe"), { QStringLiteral("--screensaver") }));
    EXPECT_FALSE(player::IsScreenSaverStart(QStringLiteral("/x/demo.exe"), {}));
    // The book file named on the command line, past options and screen saver switches.
    EXPECT_EQ(player::BookFileArgument({ QStringLiteral("--screensaver"), QStringLiteral("/b/book.swf") }),
        QStringLiteral("/b/book.swf"));
    EXPECT_EQ(player::BookFileArgument({ QStringLiteral("/S") }), QString());
    // A switch and an absolute path can both begin with a slash: "/p:1234" is skipped here while
    // "/b/book.swf" above is taken as the book, so the slash alone can't decide.
    EXPECT_EQ(
        player::BookFileArgument({ QStringLiteral("/p:1234"), QStringLiteral("s.swf") }), QStringLiteral("s.swf"));
    EXPECT_EQ(player::BookFileArgument({}), QString());
}

} // namespace
