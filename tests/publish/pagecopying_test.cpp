/*
 * Tests CopyPublishPages for the HTML and mobile formats. The tests build a sample project, copy
 * its pages into staging and then check two things: the files on disk and the page sources in the
 * project, which the copying changes to the published paths. Small pictures are made on several
 * threads, so one test uses more pages than threads and also stops halfway. The sink records the
 * progress and triggers that stop.
 */
#include "publish/pagecopying.h"

#include "core/book/imageelems.h"
#include "core/project/project.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publishfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

namespace publishtest {
namespace {

using importtest::ReadAll;
using importtest::SampleProject;
using publish::PublishContext;
using publish::PublishFormat;

class PageCopyingTest : public PublishTest {
protected:
    // The format and the mobile flag are set apart, because an HTML publication can bring a mobile
    // version along. The context only points to the project and the sink, which must outlive it.
    PublishContext contextFor(SampleProject& sample, PublishFormat format, bool mobile)
    {
        PublishContext context;
        context.programFolder = testsupport::ProgramFolder();
        context.workFolder = sample.work;
        context.stagingRoot = path(QStringLiteral("staging/"));
        context.request.outputName = QStringLiteral("demo");
        context.request.format = format;
        context.request.mobile = mobile;
        context.project = sample.project.get();
        context.sink = &sink;
        return context;
    }
    // Reads one source of a page from the project itself; in the sample, index 0 is the English
    // one and 1 the French. It works only for pages whose element 0 is a TActionElem with that
    // many sources.
    static QString source(const SampleProject& sample, int chapter, int page, int index)
    {
        auto* content = dynamic_cast<core::TActionElem*>(
            sample.project->book()->GetChapter(chapter)->GetPage(page)->GetElement(0));
        return content->ItemAs<core::Tsrc>(index)->nodevalue();
    }

    testsupport::RecordingSink sink;
};

TEST_F(PageCopyingTest, PagesGetNumberedNamesAcrossChaptersWithAPictureBesideEachMovie)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    PublishContext context = contextFor(sample, PublishFormat::Html, false);
    // The copying covers the progress from 50 to 80. With four pages, 50 + 30 * n / 4 gives 57.5,
    // 65, 72.5 and 80 before rounding.
    publish::CopyPublishPages(context);
    const QString S = context.stagingRoot;

    // The number runs on through the book: the first page of the second chapter is 3, after two
    // pages in the first. Languages share the number and differ in the folder.
    EXPECT_EQ(source(sample, 0, 0, 0), QStringLiteral("files/pages/en/high/page0001.swf"));
    EXPECT_EQ(source(sample, 0, 0, 1), QStringLiteral("files/pages/fr/high/page0001.swf"));
    EXPECT_EQ(source(sample, 0, 1, 1), QStringLiteral("files/pages/fr/high/page0002.swf"));
    EXPECT_EQ(source(sample, 1, 0, 0), QStringLiteral("files/pages/en/high/page0003.jpg"));
    EXPECT_EQ(source(sample, 1, 1, 0), QStringLiteral("files/pages/en/high/page0004.jpg"));
    for (const char* file : { "files/pages/en/high/page0001.swf", "files/pages/en/high/page0001.jpg",
             "files/pages/fr/high/page0002.jpg", "files/pages/en/high/page0004.jpg" }) {
        SCOPED_TRACE(file);
        // The size counts only for .jpg files. A movie cannot be read as a picture, so for it only
        // the check below matters.
        EXPECT_FALSE(QImageReader(S + QLatin1String(file)).size().isEmpty() && QString(file).endsWith(".jpg"));
        EXPECT_TRUE(QFileInfo::exists(S + QLatin1String(file)));
    }
    // each page's small picture for the thumbnail panel, a movie's made from the picture beside it
    for (const char* file :
        { "files/pages/en/low/page0001.jpg", "files/pages/fr/low/page0002.jpg", "files/pages/en/low/page0004.jpg" }) {
        SCOPED_TRACE(file);
        const QSize size = QImageReader(S + QLatin1String(file)).size();
        // The validity check is needed because a missing file gives -1 x -1, which would pass as
        // no larger than 200.
        EXPECT_TRUE(size.isValid() && size.width() <= 200 && size.height() <= 200) << size.width();
    }
    EXPECT_EQ(ReadAll(S + QStringLiteral("demo.jpg")),
        ReadAll(sample.work + QStringLiteral("files/images/en/low/page_1.jpg")));
    EXPECT_FALSE(QFileInfo::exists(S + QStringLiteral("mobile")));
    // Halves go to the even neighbour: 7.5 gives 8, 22.5 gives 22.
    EXPECT_EQ(sink.steps, QStringList({ "58/100", "65/100", "72/100", "80/100" }));
}

TEST_F(PageCopyingTest, AMobileVersionGetsAPageForEveryPageAndItsTexts)
{
    SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
    PublishContext context = contextFor(sample, PublishFormat::Html, true);
    publish::CopyPublishPages(context);
    const QString S = context.stagingRoot;

    // With a mobile version the number is written without leading zeros, page1 where the test
    // above gets page0001.
    EXPECT_EQ(source(sample, 0, 0, 0), QStringLiteral("files/pages/en/high/page1.swf"));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/pages/en/high/page1.swf")));
    const QByteArray pages = ReadAll(S + QStringLiteral("mobile/data/pages.xml"));
    // Two languages of scale 0 on the first pages: their first source still gives the mobile page.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(pages.contains(QStringLiteral("content/pages/page%1.jpg").arg(n).toUtf8()));
        for (const auto& [folder, box] :
            { std::pair { "pages", 1600 }, std::pair { "medium", 800 }, std::pair { "thumbs", 200 } }) {
            const QSize size
                = QImageReader(S + QStringLiteral("mobile/content/%1/page%2.jpg").arg(QLatin1String(folder)).arg(n))
                      .size();
            // The longer side has to fill the box exactly, whether the page is tall or wide: 1236
            // x 1600 and 1600 x 1200 both give 1600.
            EXPECT_EQ(qMax(size.width(), size.height()), box) << folder;
        }
    }
    // The space after the name keeps a tag such as <pages> from being counted.
    EXPECT_EQ(pages.count("<page "), 4);
    const QByteArray search = ReadAll(S + QStringLiteral("mobile/data/search.xml"));
    EXPECT_TRUE(search.contains("First page"));
    EXPECT_TRUE(search.contains("Second page"));
    // Nothing was drawn into the work folder, and no drawing is left in the staging root.
    EXPECT_EQ(QDir(S + QStringLiteral("mobile/content")).entryList(QDir::Files), QStringList());

    // A second project is built because the copying has already changed the page sources of the
    // first.
    SampleProject mobileOnly = importtest::BuildSampleProject(path(QStringLiteral("outside2/")), QString());
    PublishContext only = contextFor(mobileOnly, PublishFormat::Mobile, true);
    only.stagingRoot = path(QStringLiteral("staging2/"));
    publish::CopyPublishPages(only);
    // With the mobile format alone, the files folder of the HTML version must not appear at all.
    EXPECT_FALSE(QFileInfo::exists(only.stagingRoot + QStringLiteral("files")));
    EXPECT_TRUE(QFileInfo::exists(only.stagingRoot + QStringLiteral("mobile/content/pages/page1.jpg")));
}

TEST_F(PageCopyingTest, SmallPicturesMadeSideBySideAreAllThereOrStopWithTheCopying)
{
    // More pages than the threads can take at once, so a stop finds work still waiting: 8 threads
    // give 29 pages.
    const int pages = 3 * QThread::idealThreadCount() + 5;
    struct {
        const char* what;
        int stopAfter;
    } rows[] = { { "no stop", -1 }, { "stopped after a few pages", 3 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Adding 1 turns the stop values -1 and 3 into the folder endings 0 and 4, so the rounds
        // do not share files.
        SampleProject sample = importtest::BuildPlainProject(
            path(QStringLiteral("outside-%1/").arg(row.stopAfter + 1)), QString(), pages);
        PublishContext context = contextFor(sample, PublishFormat::Html, false);
        context.stagingRoot = path(QStringLiteral("staging-%1/").arg(row.stopAfter + 1));
        // Both rounds use the same sink. Without the reset, calls from the first round would count
        // towards the stop in the second.
        sink.calls = 0;
        sink.stopAfter = row.stopAfter;
        if (row.stopAfter < 0) {
            publish::CopyPublishPages(context);
        } else {
            EXPECT_THROW(publish::CopyPublishPages(context), publish::PublishCancelled);
        }
        // The staging folder may be deleted as soon as the copying returns: nothing may still be writing into it.
        const auto copied = TreeOf(context.stagingRoot);
        // Long enough for a thread left running to write something, which the second snapshot
        // would then show.
        QThread::msleep(300);
        EXPECT_EQ(TreeOf(context.stagingRoot), copied);
        // Folders are listed without a closing slash, so the filter counts the pictures and not
        // the folder "low" itself.
        const qsizetype small = copied.keys().filter(QStringLiteral("files/pages/en/low/")).size();
        if (row.stopAfter < 0) {
            EXPECT_EQ(small, pages);
            // Looks at the last page, with its number filled up to four digits: 29 gives
            // page0029.jpg.
            EXPECT_EQ(QImageReader(context.stagingRoot
                          + QStringLiteral("files/pages/en/low/page%1.jpg").arg(pages, 4, 10, QLatin1Char('0')))
                          .size(),
                QSize(150, 200));
        } else {
            // The stop has to reach the small pictures too: a full set would mean that the work
            // went on to the end regardless.
            EXPECT_LT(small, pages);
        }
    }
}

} // namespace
} // namespace publishtest
