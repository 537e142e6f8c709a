/*
 * Runs whole PDF imports with one or four converters and checks what they leave behind: the book,
 * and for each page a movie, a snapshot, a thumbnail and a text. A twelve-page PDF made in memory
 * is the source, makeJob wraps it into a job, and a TImportThread works through that job while a
 * RecordingSink collects its messages. For the failure tests a fake converter is put in front of
 * the real one before the import starts.
 */
#include "import/pageworkers.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/projectbook.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importthread.h"
#include "platform/swf/swfmovie.h"

#include "support/fakeconverter.h"
#include "support/recordingsink.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

namespace import {
namespace {

using namespace core;
using importtest::BuildPdf;
using importtest::TestPage;
using importtest::WriteFile;
using testsupport::RecordingSink;

// Twelve pages of four sizes and all four rotations, each with its own words and a dark corner mark.
QByteArray mixedPdf()
{
    std::vector<TestPage> pages;
    const QSize sizes[] = { { 612, 792 }, { 842, 595 }, { 300, 500 }, { 595, 842 } }; // turned 0, 90, 180, 270
    // The index modulo 4 picks both the size and the turn: pages 2, 6 and 10 are 842 x 595 turned
    // by 90 and so show as 595 x 842. The words differ from page to page, so a text stored under
    // the wrong page is noticed.
    for (int i = 0; i < 12; ++i)
        pages.push_back({ sizes[i % 4].width(), sizes[i % 4].height(), (i % 4) * 90,
            QStringLiteral("Sheet %1 holds word%2 here").arg(i + 1).arg(QChar(u'a' + i)), true });
    return BuildPdf(pages);
}

// One entry with the range "all" stands for the whole PDF, and the import makes twelve pages of
// it. The caller has to keep the job alive while a TImportThread works on it, because the thread
// is given a plain pointer.
std::unique_ptr<TFileBook> makeJob(const QString& pdf)
{
    auto job = std::make_unique<TFileBook>();
    TFileSheet* sheet = job->AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    TFilePage* page = sheet->AddPage();
    page->SetFileName(pdf);
    page->SetPrivateName(pdf);
    page->SetRange(QStringLiteral("all"));
    return job;
}

QString readWorkerText(const QString& path) { return QString::fromUtf8(testsupport::ReadFile(path)); }

// Splits at runs of white space and drops empty parts, so two texts that differ only in spacing or
// line breaks give the same list.
QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Every file under a folder by its relative path, with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(folder).relativeFilePath(file)] = testsupport::ReadFile(file);
    }
    return files;
}

// The processes whose parent is this one.
QStringList childProcesses()
{
    QStringList children;
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // Entries of /proc that are no process have no PPid line and drop out below. A child that
        // has ended but was not waited for is still listed, so it is found too.
        const QString status = readWorkerText(QStringLiteral("/proc/%1/status").arg(pid));
        const QRegularExpressionMatch ppid = QRegularExpression(QStringLiteral("\\nPPid:\\s*(\\d+)")).match(status);
        // The first status line holds the program's name, which tells in a failure message what
        // was left running.
        if (ppid.hasMatch() && ppid.captured(1) == self)
            children << pid + u' ' + status.section(u'\n', 0, 0);
    }
    return children;
}

// Averages the absolute difference of the three colour channels, from 0 for equal pictures to 255
// for black against white. If one pixel in a hundred turns from white to black, the result is
// 2.55. The second picture is read at the coordinates of the first, so both need the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

class PageWorkersTest : public ::testing::Test {
protected:
    // m_sandbox is constructed before this body runs, so the import module starts with the sandbox
    // in place.
    PageWorkersTest() { InitImportModule(); }
    QString work() const { return GetWorkFolder(true); }
    // Movie, snapshot and text of a page lie here; the thumbnail, which has the same name as the
    // snapshot, lies under low().
    QString high() const { return work() + QStringLiteral("files/pages/en/high/"); }
    QString low() const { return work() + QStringLiteral("files/images/en/low/"); }
    // The base name of this file begins the name of each page file, as in Mixed_5_{P}_en.swf.
    QString pdf() { return WriteFile(m_sandbox.root() + QStringLiteral("Mixed.pdf"), mixedPdf()); }
    // Imports into a new project with `workers` converters; the thread has ended on return.
    void import(TProject& project, int workers, RecordingSink& sink, const QString& source)
    {
        auto job = makeJob(source);
        TImportThread thread(&project, job.get(), QStringLiteral("{P}"), sink);
        thread.SetWorkerCount(workers);
        thread.start();
        // The thread works on the job, the project and the sink, so it must have ended before the
        // job goes out of scope.
        thread.wait();
    }
    // A converter in front of the real one that crashes on `diesOn` and hangs on `hangsOn`.
    void putFakeConverter(int diesOn, int hangsOn)
    {
        const QString folder = m_sandbox.root() + QStringLiteral("exe");
        testsupport::WriteFakeConverter(folder, diesOn, hangsOn, pidFile());
        // The variable has to be set before InitPathGetter runs, and both before the import looks
        // for its converter.
        qputenv("PAGEWING_EXE_FOLDER", folder.toUtf8());
        InitPathGetter();
    }
    // The fake converter leaves its process id here when it hangs, which shows a test that it is
    // at work and lets it check later that it is gone.
    QString pidFile() const { return m_sandbox.root() + QStringLiteral("hung.pid"); }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(PageWorkersTest, UsableCoresFollowTheAffinity)
{
    // The mask is saved first because the change would otherwise reach the tests that run after
    // this one.
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof(before), &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    // Process id 0 means the calling thread. Where core 0 is not allowed to it the call fails, and
    // the test ends here with the mask as it was.
    ASSERT_EQ(::sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(UsableCoreCount(), 1);
    ::sched_setaffinity(0, sizeof(before), &before);
    // The count has to be taken anew on each call; a number kept from the first one would still be
    // 1.
    EXPECT_EQ(UsableCoreCount(), CPU_COUNT(&before));
}

TEST_F(PageWorkersTest, FourWorkersMakeTheSameBookAndFilesAsOne)
{
    const QString source = pdf();
    std::map<QString, QByteArray> files[2];
    for (const int workers : { 1, 4 }) {
        SCOPED_TRACE(workers);
        // Both runs write to the same folder, so files left by the first would otherwise be
        // counted for the second.
        QDir(work() + QStringLiteral("files")).removeRecursively();
        TProject project;
        RecordingSink sink;
        import(project, workers, sink, source);
        ASSERT_EQ(project.GetPageCount(), 12);
        EXPECT_EQ(sink.seen({ "step" }).size(), 12);
        EXPECT_EQ(sink.seen({ "ready" }), QStringList({ "ready 0" }));
        WriteBookXml(&project);
        // The comparison serves as the index: 0 for the run with one worker, 1 for the run with
        // four.
        files[workers == 4] = filesUnder(work() + QStringLiteral("files"));
        files[workers == 4][QStringLiteral("book.xml")] = testsupport::ReadFile(work() + QStringLiteral("book.xml"));
    }
    EXPECT_GE(files[0].size(), 12 * 4 + 1) << "four files a page and book.xml";
    for (const auto& [name, bytes] : files[0]) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(files[1].count(name));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(files[1].at(name) == bytes);
    }
    // The loop looks only for files of the first run; equal counts then rule out an extra file
    // from the second.
    EXPECT_EQ(files[0].size(), files[1].size());
}

TEST_F(PageWorkersTest, EachPageIsRenderedOnceIntoMovieSnapshotThumbnailAndText)
{
    const QString source = pdf();
    TProject project;
    RecordingSink sink;
    import(project, 4, sink, source);
    ASSERT_EQ(project.GetPageCount(), 12);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const QString stem = QStringLiteral("Mixed_%1_{P}_en").arg(n);
        const QString swf = high() + stem + QStringLiteral(".swf");
        const QSize stage = platform::swf::InspectSwf(swf).stage;
        // Page 2 gives kind 1, so 842 x 595 with a quarter turn, and the stage must be 595 x 842.
        // Page 3 gives kind 2, a half turn, which leaves 300 x 500 as it is.
        const int kind = (n - 1) % 4; // the size and the quarter turns of the page
        const QSize upright = kind == 0 ? QSize(612, 792)
            : kind == 1                 ? QSize(842, 595)
            : kind == 2                 ? QSize(300, 500)
                                        : QSize(595, 842);
        EXPECT_EQ(stage, kind % 2 ? upright.transposed() : upright) << "the stage is the page as shown";
        const QImage snapshot(high() + stem + QStringLiteral(".jpg"));
        ASSERT_EQ(snapshot.size(), stage);
        const QImage drawn = platform::swf::RenderSwf(swf, stage);
        // JPEG loses detail, so the snapshot may differ slightly from the drawn movie: less than 2
        // of 255 steps on average.
        EXPECT_LT(
            meanDifference(snapshot.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32)),
            2.0)
            << "the snapshot is what the program draws of the movie";
        const QSize thumb = QImageReader(low() + stem + QStringLiteral(".jpg")).size();
        // The longer side is compared because the pages are partly upright and partly wide.
        EXPECT_EQ(std::max(thumb.width(), thumb.height()), 200);
        QProcess pdftotext;
        // The reference is a direct run of pdftotext with page n as both first and last page,
        // written to standard output.
        pdftotext.start(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-nopgbrk"), source,
                QStringLiteral("-") });
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QStringList words = wordsOf(QString::fromUtf8(pdftotext.readAllStandardOutput()));
        // Without this check two empty texts would pass as equal.
        EXPECT_FALSE(words.isEmpty());
        EXPECT_EQ(wordsOf(readWorkerText(high() + stem + QStringLiteral(".txt"))), words);
    }
}

TEST_F(PageWorkersTest, AConverterThatDiesCostsOnlyItsPage)
{
    const QString source = pdf();
    putFakeConverter(5, 0);
    TProject project;
    RecordingSink sink;
    import(project, 4, sink, source);
    ASSERT_EQ(project.GetPageCount(), 12);
    EXPECT_EQ(sink.seen({ "ready" }), QStringList({ "ready 0" }));
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const QString stem = high() + QStringLiteral("Mixed_%1_{P}_en").arg(n);
        const QImage snapshot(stem + QStringLiteral(".jpg"));
        ASSERT_FALSE(snapshot.isNull());
        // Scaling to a single pixel gives the average brightness. Pure white has lightness 255,
        // while the words and the dark corner mark must pull a drawn page down to 250 or less.
        const bool blank = snapshot.convertToFormat(QImage::Format_Grayscale8)
                               .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .pixelColor(0, 0)
                               .lightness()
            > 250;
        EXPECT_EQ(blank, n == 5) << "only the page the converter died on is a white placeholder";
        EXPECT_TRUE(platform::swf::InspectSwf(stem + QStringLiteral(".swf")).valid);
        EXPECT_TRUE(QFileInfo::exists(low() + QStringLiteral("Mixed_%1_{P}_en.jpg").arg(n)));
        // The text does not depend on the converter, so page 5 has its words too. The space after
        // the number keeps "Sheet 1 " from matching "Sheet 12 ".
        EXPECT_TRUE(readWorkerText(stem + QStringLiteral(".txt")).contains(QStringLiteral("Sheet %1 ").arg(n)));
    }
    EXPECT_TRUE(readWorkerText(GlobalLog()->fileName())
                    .contains(QStringLiteral("HighSWF: ") + high() + QStringLiteral("Mixed_5_{P}_en.swf")));
    EXPECT_TRUE(childProcesses().isEmpty()) << childProcesses().join(u';').toStdString();
}

TEST_F(PageWorkersTest, CancelDuringAFourWorkerImportLeavesOnlyThePagesMade)
{
    const QString source = pdf();
    putFakeConverter(0, 10); // one converter hangs on page 10 until it is killed
    TProject project;
    // Cleared here so that the check after the import shows that the import itself set it.
    project.SetModified(false);
    RecordingSink sink;
    auto job = makeJob(source);
    TImportThread thread(&project, job.get(), QStringLiteral("{P}"), sink);
    thread.SetWorkerCount(4);
    // Acts once the third thumbnail has arrived and holds the import there, so that exactly three
    // pages are in the book when it is cancelled.
    sink.onThumb = [&](const QString&) {
        if (sink.thumbs.size() != 3)
            return;
        // Waits at most 3000 times 10 ms, thus 30 seconds, for the fake converter to report that
        // it hangs. Cancelling earlier would not show that a running converter is stopped.
        for (int wait = 0; wait < 3000 && !QFileInfo::exists(pidFile()); ++wait)
            QThread::msleep(10);
        thread.Terminate();
    };
    thread.start();
    thread.wait();

    EXPECT_TRUE(thread.Cancelled());
    ASSERT_TRUE(QFileInfo::exists(pidFile())) << "the import was cancelled while a converter was at work";
    EXPECT_EQ(project.GetPageCount(), 3);
    EXPECT_TRUE(project.Modified());
    QStringList left = QDir(high()).entryList(QDir::Files) + QDir(low()).entryList(QDir::Files);
    // The underscore after the digit matters: without it Mixed_10_, Mixed_11_ and Mixed_12_ would
    // pass as files of page 1.
    left.removeIf(
        [](const QString& name) { return QRegularExpression(QStringLiteral("^Mixed_[123]_")).match(name).hasMatch(); });
    EXPECT_EQ(left, QStringList()) << "nothing of a page that is not in the book";
    // Three pages with a movie, a snapshot and a text each make nine files.
    EXPECT_EQ(QDir(high()).entryList(QDir::Files).size(), 9);
    EXPECT_EQ(project.book()->Count(), 2) << "three pages are arranged in a cover chapter and one more";
    // A cancelled import sends none of the messages that close a complete one.
    EXPECT_TRUE(sink.seen({ "prepare", "ready", "finish" }).isEmpty());
    EXPECT_TRUE(childProcesses().isEmpty()) << childProcesses().join(u';').toStdString();
    // Signal 0 delivers nothing and only asks whether the process exists, so a result other than 0
    // means it is gone. An unreadable id would become 0, the test's own process group, and fail
    // the check.
    EXPECT_NE(::kill(readWorkerText(pidFile()).trimmed().toInt(), 0), 0);
}

} // namespace
} // namespace import
