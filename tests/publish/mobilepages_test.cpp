/*
 * Runs the making of mobile page pictures into a staging folder and reads the results back from
 * disk. One test calls the picture making alone; the others go through CopyPublishPages, which
 * fills mobile/content with three sizes of the pages, writes mobile/data/pages.xml and reports its
 * steps to a sink. The fixture's sink records those steps and can ask for a stop, which the
 * copying answers with PublishCancelled.
 */
#include "publish/mobilepages.h"

#include "core/project/project.h"
#include "projectfixture.h"
#include "publish/pagecopying.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publishfixture.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThread>

namespace publishtest {
namespace {

using importtest::ReadAll;
using importtest::SampleProject;
using publish::PublishContext;

class MobilePagesTest : public PublishTest {
protected:
    // The context keeps plain pointers to the sample's project and to the sink, so the sample must
    // outlive the context.
    PublishContext contextFor(SampleProject& sample)
    {
        PublishContext context;
        context.programFolder = testsupport::ProgramFolder();
        context.workFolder = sample.work;
        context.stagingRoot = path(QStringLiteral("staging/"));
        context.request.outputName = QStringLiteral("demo");
        context.request.format = publish::PublishFormat::Mobile;
        context.request.mobile = true;
        context.project = sample.project.get();
        context.sink = &sink;
        return context;
    }
    // A missing or unreadable file gives an invalid size, which fails the comparisons in the
    // tests.
    QSize sizeOf(const QString& folder, int page) const
    {
        return QImageReader(path(QStringLiteral("staging/mobile/content/%1/page%2.jpg").arg(folder).arg(page))).size();
    }

    testsupport::RecordingSink sink;
};

// Movie pages are drawn at the 1600 box; every size is fitted into its square with whole-number division.
TEST_F(MobilePagesTest, PicturesAreFittedIntoTheirSquares)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    PublishContext context = contextFor(sample);
    publish::CopyPublishPages(context);
    // For the movie page, 1600 * 612 / 792 = 1236.4 gives 1236 and 200 * 612 / 792 = 154.5 gives
    // 154. For the 50 x 60 picture, 800 * 50 / 60 = 666.7 gives 666, where rounding would give
    // 667. Small pictures are enlarged too.
    struct Row {
        const char* what;
        int page;
        QSize pages, medium, thumbs;
    };
    // The PDF pages are 612 x 792 points; the pictures 400 x 300 and 50 x 60 pixels.
    const Row rows[] = {
        { "movie page of two languages", 1, QSize(1236, 1600), QSize(618, 800), QSize(154, 200) },
        { "wide picture", 3, QSize(1600, 1200), QSize(800, 600), QSize(200, 150) },
        { "tall picture, fractions cut", 4, QSize(1333, 1600), QSize(666, 800), QSize(166, 200) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(sizeOf(QStringLiteral("pages"), row.page), row.pages);
        EXPECT_EQ(sizeOf(QStringLiteral("medium"), row.page), row.medium);
        EXPECT_EQ(sizeOf(QStringLiteral("thumbs"), row.page), row.thumbs);
    }
}

TEST_F(MobilePagesTest, TransparentPartsBecomeWhiteNotBlack)
{
    // JPEG has no alpha channel, and a fully transparent pixel has 0 in its colours as well, so
    // merely dropping the alpha would give black.
    QImage clear(40, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString page = path(QStringLiteral("outside/clear.png"));
    QDir().mkpath(QFileInfo(page).path());
    ASSERT_TRUE(clear.save(page));
    PublishContext context;
    context.stagingRoot = path(QStringLiteral("staging/"));
    ASSERT_TRUE(publish::MakeMobilePageImages(context, page, QStringLiteral("page7.png")));
    const QImage thumb(context.stagingRoot + QStringLiteral("mobile/content/thumbs/page7.jpg"));
    // 40 x 20 enlarged five times fills the 200 box. The check is fatal because the pixel read
    // next must lie inside the picture.
    ASSERT_EQ(thumb.size(), QSize(200, 100));
    EXPECT_GT(qGray(thumb.pixel(100, 50)), 245);
}

TEST_F(MobilePagesTest, PagesMadeSideBySideKeepTheBooksOrder)
{
    // More pages than threads, so some have to wait for others: 8 threads give 29 pages.
    const int pages = 3 * QThread::idealThreadCount() + 5;
    SampleProject sample = importtest::BuildPlainProject(path(QStringLiteral("outside/")), QString(), pages);
    PublishContext context = contextFor(sample);
    publish::CopyPublishPages(context);

    QDomDocument document;
    document.setContent(ReadAll(context.stagingRoot + QStringLiteral("mobile/data/pages.xml")));
    const QDomNodeList records = document.documentElement().elementsByTagName(QStringLiteral("page"));
    ASSERT_EQ(records.size(), pages);
    for (int i = 0; i < pages; ++i) {
        const QDomElement record = records.at(i).toElement();
        EXPECT_EQ(record.attribute(QStringLiteral("id")).toInt(), i + 1);
        EXPECT_EQ(record.attribute(QStringLiteral("source")), QStringLiteral("content/pages/page%1.jpg").arg(i + 1));
        EXPECT_EQ(sizeOf(QStringLiteral("thumbs"), i + 1), QSize(150, 200)) << i;
    }
    ASSERT_EQ(sink.steps.size(), pages);
    // The part before the slash is compared as a number. Equal neighbours are allowed, since many
    // pages share few whole percentages.
    for (int i = 1; i < pages; ++i)
        EXPECT_LE(sink.steps[i - 1].section(u'/', 0, 0).toInt(), sink.steps[i].section(u'/', 0, 0).toInt());
    EXPECT_EQ(sink.steps.last(), QStringLiteral("80/100"));
}

TEST_F(MobilePagesTest, AStopLeavesNoPictureBeingMade)
{
    SampleProject sample = importtest::BuildPlainProject(path(QStringLiteral("outside/")), QString(), 40);
    PublishContext context = contextFor(sample);
    sink.stopAfter = 3;
    EXPECT_THROW(publish::CopyPublishPages(context), publish::PublishCancelled);
    // The staging folder is deleted right after a stop: nothing may still be writing into it.
    const auto stopped = TreeOf(context.stagingRoot);
    // Gives a picture still being made time to land. The snapshots hold contents as well as names,
    // so a file that only grew shows too.
    QThread::msleep(300);
    EXPECT_EQ(TreeOf(context.stagingRoot), stopped);
    EXPECT_FALSE(stopped.contains(QStringLiteral("mobile/data/pages.xml")));
    EXPECT_LT(stopped.keys().filter(QStringLiteral("thumbs/")).size(), 40);
}

} // namespace
} // namespace publishtest
