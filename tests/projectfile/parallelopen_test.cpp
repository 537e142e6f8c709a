#include "projectfile/packageerror.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"

#include "core/book/imageelems.h"
#include "core/folderzip.h"
#include "core/pathgetter.h"
#include "platform/swf/swfmovie.h"
#include "projectfixture.h"
#include "support/pagemovie.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QThread>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;

const QSize kStage(600, 800);

// Every file under the work folder by its relative name, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        files.insert(file.mid(folder.size()), ReadAll(file));
    }
    return files;
}

// The threads of this process that Qt names after their class: the page workers, not Qt's own pools.
int workerThreads()
{
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (ReadAll(QStringLiteral("/proc/self/task/%1/comm").arg(task)).trimmed() == "QThread")
            ++count;
    }
    return count;
}

void setPicture(core::Tpage& page, int filetype, const QString& file)
{
    auto* picture = page.ItemAs<core::Timg>(0);
    picture->Setfiletype(filetype);
    picture->GetSrc(0)->Setnodevalue(file);
}

void touch(const QString& file, const QDateTime& when)
{
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(when, QFileDevice::FileModificationTime));
}

class ParallelOpenTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_sandbox.root() + name; }

    void save(const core::TProject& project)
    {
        RecordingSink sink;
        PackageWriter(project, core::GetWorkFolder(true), sink).WritePackage();
    }
    // Opens into a fresh work folder on `workers` page workers.
    std::unique_ptr<core::TProject> open(const QString& package, int workers, RecordingSink& sink)
    {
        core::ResetWorkFolder();
        auto project = std::make_unique<core::TProject>();
        PackageReader reader(*project, core::GetWorkFolder(true), sink);
        reader.SetWorkerCount(workers);
        reader.OpenPackage(package, false);
        return project;
    }

    testsupport::TestSandbox m_sandbox;
};

// Pages of every kind the open draws: bitmap page movies (the converter's), a movie whose picture is twice the
// stage, a movie without a bitmap, a JPEG and a PNG picture page and a missing picture.
TEST_F(ParallelOpenTest, OneAndFourWorkersGiveTheSameFilesAndModel)
{
    const QString package = path(QStringLiteral("saved/p/p.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 12);
    const QString high = sample.work + QStringLiteral("files/pages/en/high/");
    core::Tchapter* chapter = sample.project->book()->GetChapter(0);
    {
        QImage big(kStage * 2, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "JPEG", 90);
        ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(high + QStringLiteral("page_2.swf"), kStage, jpeg));
    }
    ASSERT_TRUE(platform::swf::WriteRoleMovie(
        high + QStringLiteral("page_3.swf"), kStage, QStringLiteral("pageeditor"), Qt::red));
    setPicture(*chapter->GetPage(3), 0, WritePicture(high + QStringLiteral("photo_4.jpg"), 640, 480, Qt::red));
    QImage png(50, 400, QImage::Format_ARGB32);
    png.fill(Qt::cyan);
    ASSERT_TRUE(png.save(high + QStringLiteral("drawing_5.png")));
    setPicture(*chapter->GetPage(4), 4, high + QStringLiteral("drawing_5.png"));
    setPicture(*chapter->GetPage(5), 0, path(QStringLiteral("nowhere/lost.jpg")));
    save(*sample.project);

    RecordingSink one, four;
    const auto byOne = open(package, 1, one);
    const QString oneWork = core::GetWorkFolder(true);
    const QMap<QString, QByteArray> oneFiles = filesUnder(oneWork);
    const QString oneXml = byOne->GetXml().replace(oneWork, QStringLiteral("W/"));
    const auto byFour = open(package, 4, four);
    const QString W = core::GetWorkFolder(true);
    ASSERT_NE(W, oneWork);

    EXPECT_EQ(byFour->GetXml().replace(W, QStringLiteral("W/")).toStdString(), oneXml.toStdString());
    const QMap<QString, QByteArray> fourFiles = filesUnder(W);
    EXPECT_EQ(fourFiles.keys(), oneFiles.keys());
    for (auto it = oneFiles.cbegin(); it != oneFiles.cend(); ++it)
        EXPECT_TRUE(fourFiles.value(it.key()) == it.value()) << it.key().toStdString();
    ASSERT_EQ(four.thumbs.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(four.thumbs[i].mid(W.size()), one.thumbs[i].mid(oneWork.size()));
    EXPECT_EQ(four.pages.last(), QStringLiteral("12/12"));

    // What each page kind gives: a snapshot of the stage size for a movie, a thumbnail within 200 pixels.
    const QString low = W + QStringLiteral("files/images/en/low/");
    const QString shots = W + QStringLiteral("files/pages/en/high/");
    struct Case {
        const char* page;
        const char* snapshot; // empty: a picture page
        QColor left, right; // the thumbnail's colours at a quarter and three quarters of its width
        QSize thumb;
    } cases[] = {
        { "page_1", "page_1.jpg", Qt::green, Qt::yellow, { 150, 200 } },
        { "page_2", "page_2.jpg", Qt::blue, Qt::blue, { 150, 200 } },
        { "page_3", "page_3.jpg", Qt::red, Qt::red, { 150, 200 } },
        { "photo_4", "", Qt::red, Qt::red, { 200, 150 } },
        { "drawing_5", "", Qt::cyan, Qt::cyan, { 25, 200 } },
        { "page_12", "page_12.jpg", Qt::green, Qt::yellow, { 150, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        if (*c.snapshot) {
            EXPECT_EQ(QImageReader(shots + QLatin1String(c.snapshot)).size(), kStage);
        }
        const QImage thumb(low + QLatin1String(c.page) + QStringLiteral(".jpg"));
        ASSERT_EQ(thumb.size(), c.thumb);
        EXPECT_TRUE(NearColour(thumb.pixelColor(thumb.width() / 4, thumb.height() / 2), c.left));
        EXPECT_TRUE(NearColour(thumb.pixelColor(thumb.width() * 3 / 4, thumb.height() / 2), c.right));
    }
    EXPECT_FALSE(QFileInfo::exists(low + QStringLiteral("lost.jpg")));
}

// A snapshot the package brings is kept only when it is at least as new as its movie and of the stage size.
TEST_F(ParallelOpenTest, ASnapshotInThePackageIsKeptOnlyWhenFreshAndOfTheStageSize)
{
    const QString package = path(QStringLiteral("saved/s/s.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 3);
    save(*sample.project);
    const QString unpacked = path(QStringLiteral("unpacked/"));
    ASSERT_TRUE(core::UnzipToFolder(package, unpacked));
    const QString high = unpacked + QStringLiteral("files/pages/en/high/");
    const QDateTime made = QDateTime::currentDateTime().addDays(-1);
    struct Case {
        const char* snapshot;
        QSize size;
        int secondsAfterMovie;
        bool kept;
    } cases[] = {
        { "page_1.jpg", kStage, 60, true },
        { "page_2.jpg", kStage, -60, false },
        { "page_3.jpg", kStage / 2, 60, false },
    };
    for (const Case& c : cases) {
        const QString movie
            = high + QString::fromLatin1(c.snapshot).replace(QStringLiteral(".jpg"), QStringLiteral(".swf"));
        WritePicture(high + QLatin1String(c.snapshot), c.size.width(), c.size.height(), Qt::magenta);
        touch(movie, made);
        touch(high + QLatin1String(c.snapshot), made.addSecs(c.secondsAfterMovie));
    }
    const QString repacked = path(QStringLiteral("saved/s/with-snapshots.pw"));
    ASSERT_TRUE(core::ZipFolder(1, unpacked, repacked, 9));

    RecordingSink sink;
    const auto opened = open(repacked, 4, sink);
    const QString W = core::GetWorkFolder(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snapshot);
        const QString shot = W + QStringLiteral("files/pages/en/high/") + QLatin1String(c.snapshot);
        EXPECT_EQ(ReadAll(shot) == ReadAll(high + QLatin1String(c.snapshot)), c.kept);
        const QImage snapshot(shot);
        EXPECT_EQ(snapshot.size(), kStage);
        EXPECT_EQ(NearColour(snapshot.pixelColor(10, 10), Qt::magenta), c.kept);
        // The thumbnail always follows the snapshot the page ends up with.
        const QImage thumb(W + QStringLiteral("files/images/en/low/") + QLatin1String(c.snapshot));
        EXPECT_EQ(NearColour(thumb.pixelColor(10, 10), Qt::magenta), c.kept);
    }
}

TEST_F(ParallelOpenTest, CancelDuringAParallelOpenEndsEveryWorker)
{
    const QString package = path(QStringLiteral("saved/c/c.pw"));
    constexpr int pages = 40;
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, pages);
    save(*sample.project);
    const int before = workerThreads();
    for (int stopAt : { 0, 2, 9 }) {
        SCOPED_TRACE(stopAt);
        RecordingSink sink;
        // One question after the unpacking and one per page while the references are restored, then the
        // drawing asks before each page.
        sink.stopAfter = 1 + pages + stopAt;
        core::ResetWorkFolder();
        core::TProject project;
        PackageReader reader(project, core::GetWorkFolder(true), sink);
        reader.SetWorkerCount(4);
        EXPECT_THROW(reader.OpenPackage(package, false), PackageCancelled);
        // Qt's threads are detached: an ended worker may linger in the process's list for a moment.
        for (int wait = 0; wait < 100 && workerThreads() != before; ++wait)
            QThread::msleep(10);
        EXPECT_EQ(workerThreads(), before);
        EXPECT_LT(sink.thumbs.size(), pages);
        EXPECT_LE(sink.thumbs.size(), stopAt);
        // Nothing is written once the open has returned.
        const QMap<QString, QByteArray> left = filesUnder(core::GetWorkFolder(true));
        QThread::msleep(100);
        EXPECT_EQ(filesUnder(core::GetWorkFolder(true)).keys(), left.keys());
    }
}

} // namespace
} // namespace projectfile
