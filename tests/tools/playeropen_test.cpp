/*
 * Runs the real player as a separate process and judges it from outside, by exit code, output,
 * leftover files and screenshots. The refusal test feeds it hand-made bytes; the other tests
 * publish a sample project into one demo.swf through the fixture, then drive the player with a
 * shell script on a virtual X server. Each script waits for the word "shown" in the player's
 * output before it takes a picture or sends input, and waits for the player to end before it
 * returns, so the C++ checks see finished results.
 */
#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/project/project.h"
#include "playerkit.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace playeropentest {

namespace {

const QString Player = playertest::PlayerProgram();

using playertest::be32;

// Hidden entries count too. A folder that does not exist also gives an empty list.
QStringList privateFoldersIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("LwmPlayer-*") }, QDir::AllEntries | QDir::Hidden);
}

// Runs `script` with sh under a fresh Xvfb of 1280 x 800 and no window manager; $0 is the player, $1.. the
// arguments. Returns the script's standard output and error.
QString underXvfb(const char* script, const QStringList& arguments)
{
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::MergedChannels);
    xvfb.start(QStringLiteral("xvfb-run"),
        QStringList { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
            QStringLiteral("sh"), QStringLiteral("-c"), QLatin1String(script), Player }
            + arguments);
    // Four minutes have to cover the 90 seconds a script may wait for the player, plus its pauses
    // and screenshots. After a timeout the text read so far is returned, and the callers' checks
    // decide on it.
    xvfb.waitForFinished(240000);
    return QString::fromUtf8(xvfb.readAll());
}

// How many different colours a coarse grid of the picture shows.
int coloursOf(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    // QRect::bottom() and right() are the last row and column inside the area, and < leaves them
    // out. For 1100 x 700 at the origin, x runs from 0 to 1096 and y from 0 to 696: 138 x 88 =
    // 12144 samples.
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left(); x < area.right(); x += 8)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

class PlayerOpenTest : public ::testing::Test {
protected:
    // `pages` plain pages published as the single book file `<staging>/demo.swf`; `decorate` sees the project.
    QString publishSingleFile(int pages, const std::function<void(core::TProject&)>& decorate = {})
    {
        importtest::SampleProject sample
            = importtest::BuildPlainProject(sandbox.root() + QStringLiteral("outside/"), QString(), pages);
        // Changes must be made before the publication context is built and published; an empty
        // std::function tests false and leaves the pages plain.
        if (decorate)
            decorate(*sample.project);
        testsupport::RecordingSink sink;
        publish::PublishContext context = playertest::StagedPublication(
            *sample.project, sample.work, sandbox.root() + QStringLiteral("staging/"), sink, QStringLiteral("demo"));
        publish::ProgramRoutines().SWFPublishFiles(context);
        return context.stagingRoot + QStringLiteral("demo.swf");
    }

    testsupport::TestSandbox sandbox;
};

TEST_F(PlayerOpenTest, ADamagedOrHostileSingleFileIsRefusedAndNothingIsWritten)
{
    const auto zipOf = [this](const char* python) { return playertest::PythonZip(sandbox, python); };
    const QByteArray good = zipOf("z.writestr('index.html', '<p>')");
    const QByteArray climbing = zipOf("z.writestr('index.html', '<p>'); z.writestr('../../x', 'escaped')");
    // The upper 16 bits of external_attr hold the Unix mode: 0o120000 marks a symbolic link, 0o777
    // its permissions. The entry's content is then the link's target.
    const QByteArray link
        = zipOf("i=zipfile.ZipInfo('index.html'); i.external_attr=(0o120777<<16); z.writestr(i, '/etc/passwd')");
    const QByteArray absolute = zipOf("z.writestr('index.html', '<p>'); z.writestr('/tmp/pagewing-single-x', 'x')");
    // The frame is right here: a prefix, the archive, then its true length. Rows built this way
    // can be refused only for what the archive holds.
    const auto single = [](const QByteArray& zip) { return QByteArray("FWS-preloader") + zip + be32(zip.size()); };
    struct Row {
        const char* what;
        QByteArray bytes;
    };
    // The first four rows break the frame, the last four the archive inside a correct frame. In
    // the first, "FWS" adds only three bytes in front of the archive, so a length seven too large
    // cannot be met. In the fourth, 30 fits within the 64 bytes before it, so the length is
    // plausible and only the missing archive is left to notice.
    const Row rows[] = {
        { "a length that lies (the archive is shorter)", QByteArray("FWS") + good + be32(good.size() + 7) },
        { "a length past the start of the file", good + be32(0x7fffffff) },
        { "no length at all", QByteArray("FW") },
        { "no archive in front of the length", QByteArray(64, 'x') + be32(30) },
        { "an entry climbing out with ../", single(climbing) },
        { "an absolute entry", single(absolute) },
        { "a symbolic link", single(link) },
        { "no start page", single(zipOf("z.writestr('book.xml', '<book/>')")) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = sandbox.writeFile(QStringLiteral("books/book.swf"), row.bytes);
        QProcess process;
        // With this working directory, a file written to a relative path would show up in the
        // folder listing below.
        process.setWorkingDirectory(sandbox.root() + QStringLiteral("books"));
        process.start(Player, { file });
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().contains("LwmPlayer: "));
        EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());
        EXPECT_EQ(QDir(sandbox.root() + QStringLiteral("books")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "book.swf" }));
        EXPECT_FALSE(QFile::exists(sandbox.root() + QStringLiteral("x")));
        EXPECT_FALSE(QFile::exists(sandbox.tempFolder() + QStringLiteral("x")));
        // This path lies outside the sandbox, so a file that is already there fails the check for
        // every row.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/pagewing-single-x")));
    }
    QProcess missing;
    missing.start(Player, { sandbox.root() + QStringLiteral("nothing.swf") });
    ASSERT_TRUE(missing.waitForFinished(60000));
    EXPECT_EQ(missing.exitCode(), 2);
}

// The publication the output dialog's "View it" hands to the player: 20 pages, shown from spread 1 on a real
// X server, the private folder gone afterwards.
TEST_F(PlayerOpenTest, ASingleFilePublicationOpensInThePlayerAtItsFirstSpread)
{
    const QString book = publishSingleFile(20);
    ASSERT_TRUE(QFileInfo(book).isFile());
    const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/player-single-file.png");
    QDir().mkpath(QFileInfo(shot).path());
    // A picture from an earlier run would satisfy the checks below even if ffmpeg took none this
    // time.
    QFile::remove(shot);
    // $1 is the book, $2 the first picture and $3 the second, taken after a click and read by no
    // check here. The loop gives up after 900 x 0.1 s = 90 s and the script goes on, so a player
    // that never reports is caught by the checks. The wait after kill matters: without it the
    // private folder could be looked for while the player is still closing.
    const char* script = R"sh(QT_QPA_PLATFORM=xcb "$0" "$1" > "$2.out" 2> "$2.err" & pid=$!
i=0; while ! grep -q shown "$2.out" && [ $i -lt 900 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$2"
xdotool mousemove 791 678 click 1; sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$3"
kill -TERM $pid; wait $pid; cat "$2.out" "$2.err"; rm -f "$2.out" "$2.err")sh";
    const QString about = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/player-about.png");
    const QString output = underXvfb(script, { book, shot, about });
    EXPECT_TRUE(output.contains(QStringLiteral("shown"))) << output.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    // The window (1100 x 700 at the top left) shows the cover page, not an empty view.
    EXPECT_GT(coloursOf(image, QRect(0, 0, 1100, 700)), 20) << "the window shows next to nothing";
    EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());
}

// A web link and a mail link on the cover, clicked by the reader, reach the desktop's opener (a stand-in
// xdg-open first on the PATH, which writes down what it was given).
TEST_F(PlayerOpenTest, LinksTheReaderClicksGoToTheDesktopOpener)
{
    const QString book = publishSingleFile(4, [](core::TProject& project) {
        // On a page of 600 x 800 the two 600 x 400 texts, at top 0 and 400, fill the upper and
        // lower half without overlapping.
        project.book()->Setpagewidth(600);
        project.book()->Setpageheight(800);
        core::Tpage* cover = project.book()->GetChapter(0)->GetPage(0);
        const struct {
            int actionid, top;
        } links[] = { { 2, 0 }, { 3, 400 } };
        for (const auto& link : links) {
            auto text = std::make_unique<core::Ttxt>();
            text->Setcontent(QStringLiteral("link"));
            text->Setleft(0);
            text->Settop(link.top);
            text->Setwidth(600);
            text->Setheight(400);
            // Both texts get the same address and mail address, so the action id alone decides
            // which is opened: 2 the web link, 3 the mail link.
            text->action()->Setactionid(link.actionid);
            text->action()->Seturl(QStringLiteral("https://example.com/more?from=book"));
            text->action()->Setemail(QStringLiteral("reader@example.com"));
            cover->AddElement(std::move(text));
        }
    });
    const QString bin = sandbox.root() + QStringLiteral("bin/");
    const QString opened = sandbox.root() + QStringLiteral("opened.txt");
    // Each call appends one line with all its arguments, so two clicks leave two lines in click
    // order. The chmod matters because a PATH lookup runs only executable files.
    const QString opener = sandbox.writeFile(
        QStringLiteral("bin/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + QFile::encodeName(opened) + "\"\n");
    ::chmod(QFile::encodeName(opener).constData(), 0755);
    const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/player-links.png");
    QFile::remove(shot);
    // The cover lies right of the middle of the 1100 x 700 window: its upper half is the web link, its lower
    // half the mail link.
    const char* script = R"sh(PATH="$2:$PATH" QT_QPA_PLATFORM=xcb "$0" "$1" > "$3.out" 2>&1 & pid=$!
i=0; while ! grep -q shown "$3.out" && [ $i -lt 900 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$3"
xdotool mousemove 720 250 click 1; sleep 1.5
xdotool mousemove 720 470 click 1; sleep 1.5
kill -TERM $pid; wait $pid; cat "$3.out"; rm -f "$3.out")sh";
    // The script pauses 1.5 s after each click, which gives the opener time to write before the
    // next click or the kill. The comparison is exact: a missing, extra or swapped call fails it.
    const QString output = underXvfb(script, { book, bin, shot });
    const QStringList lines = QString::fromUtf8(testsupport::ReadFile(opened)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({ "https://example.com/more?from=book", "mailto:reader@example.com" }))
        << output.toStdString();
}

// The screen saver on an X server without a window manager: it covers the whole screen, a second start
// while it shows ends at once, and a key ends it (one process, gone).
TEST_F(PlayerOpenTest, TheScreenSaverCoversTheScreenWithoutAWindowManagerAndAKeyEndsIt)
{
    const QString book = publishSingleFile(4);
    const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/screensaver-full-screen.png");
    QFile::remove(shot);
    // The second start runs under timeout, which exits with 124 when its 30 s run out, so "second:
    // 0" means the player ended by itself. pgrep -f matches whole command lines; the shell's own
    // holds the script with $1 unexpanded and is not counted. After the key the player has 100 x
    // 0.1 s = 10 s to go; if it stays, it is killed and no "ended" line appears.
    const char* script = R"sh(QT_QPA_PLATFORM=xcb "$0" --screensaver "$1" > "$2.out" 2>&1 & pid=$!
i=0; while ! grep -q shown "$2.out" && [ $i -lt 900 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$2"
QT_QPA_PLATFORM=xcb timeout 30 "$0" --screensaver "$1" > /dev/null 2>&1; echo "second: $?"
echo "copies: $(pgrep -c -f -- "--screensaver $1")"
xdotool key a
i=0; while kill -0 $pid 2> /dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $pid 2> /dev/null; then echo "still running"; kill -KILL $pid; else wait $pid; echo "ended: $?"; fi
echo "copies after: $(pgrep -c -f -- "--screensaver $1")"
cat "$2.out"; rm -f "$2.out")sh";
    const QString output = underXvfb(script, { book, shot });
    EXPECT_TRUE(output.contains(QStringLiteral("second: 0"))) << output.toStdString();
    // The line break keeps a count such as 12 from passing as 1.
    EXPECT_TRUE(output.contains(QStringLiteral("copies: 1\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("ended: 0"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("copies after: 0"))) << output.toStdString();
    // Taken before the second start and the key. The last column is 1279 and the last row 799, so
    // the corner points below lie two pixels inside the screen.
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    // Xvfb's root window is black: every corner and the middle show the book's stage instead.
    for (const QPoint at : { QPoint(2, 2), QPoint(1277, 2), QPoint(2, 797), QPoint(1277, 797), QPoint(640, 400) })
        EXPECT_NE(image.pixel(at), qRgb(0, 0, 0)) << at.x() << "," << at.y();
    EXPECT_GT(coloursOf(image, image.rect()), 20);
    EXPECT_EQ(privateFoldersIn(sandbox.tempFolder()), QStringList());
}

} // namespace

} // namespace playeropentest
