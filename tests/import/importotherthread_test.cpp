/*
 * Imports pictures, movies and a metafile through TImportOtherThread, where each file of the first
 * sheet can become one book page and files of further sheets join those pages as extra sources.
 * The fixture makes the input files in a sandbox, builds the job and runs the thread to its end.
 * The tests then look at the pages of the project, the copies and thumbnails in the work folder,
 * the contents file, and the events a RecordingSink took down. Cancelling, unreadable files and
 * transparency have tests of their own.
 */
#include "import/importotherthread.h"

#include "core/book/imageelems.h"
#include "core/gifwriter.h"
#include "core/libreoffice.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "import/bookarrangement.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "platform/swf/swfmovie.h"

#include "support/contentsshape.h"
#include "support/metafiles.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QDir>
#include <QThread>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace import {
namespace {

using namespace core;
using testsupport::RecordingSink;

// Null if the page is missing, has no elements, or starts with an element other than a Timg. Tests
// that use the result unchecked assert the page count first.
const Timg* pictureOf(const TProject& project, int index)
{
    const Tpage* page = GetPageAt(project, index);
    return page && page->Count() > 0 ? dynamic_cast<const Timg*>(page->GetElement(0)) : nullptr;
}

class ImportOtherThreadTest : public ::testing::Test {
protected:
    // The sandbox member is built before this body runs, so the module starts up with the sandbox
    // in place.
    ImportOtherThreadTest() { InitImportModule(); }
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    QString work() const { return GetWorkFolder(true); }
    QString picture(const QString& name, const QSize& size, const char* format, QColor colour = Qt::blue)
    {
        // A new QImage has undefined pixels; fill gives each of them the colour, alpha included.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        // Qt reads GIF but does not write it.
        const bool written
            = qstrcmp(format, "GIF") == 0 ? WriteGifFile(image, path(name)) : image.save(path(name), format);
        EXPECT_TRUE(written) << name.toStdString();
        return path(name);
    }
    // The JPEG inside is 20 x 10 and differs from the stage, so a page that reports the stage's
    // size shows that the movie's own size was read.
    QString movie(const QString& name, const QSize& stage)
    {
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        QImage(20, 10, QImage::Format_RGB32).save(&jpeg, "JPEG");
        EXPECT_TRUE(platform::swf::WriteBitmapPageSwf(path(name), stage, jpeg.data()));
        return path(name);
    }
    // Each pair becomes a sheet, with its files as pages in the given order. The thread gets the
    // bare pointer, so the caller keeps the returned book alive until the run is over.
    std::unique_ptr<TFileBook> job(const std::vector<std::pair<QString, QStringList>>& sheets)
    {
        auto book = std::make_unique<TFileBook>();
        for (const auto& [lang, files] : sheets) {
            TFileSheet* sheet = book->AddSheet();
            sheet->SetLanguage(lang);
            for (const QString& file : files) {
                TFilePage* page = sheet->AddPage();
                page->SetFileName(file);
                page->SetPrivateName(file);
            }
        }
        return book;
    }
    // Blocks without handling events, which suits a sink but would leave window receivers
    // unserved.
    void run(TImportOtherThread& thread)
    {
        thread.start();
        thread.wait();
    }
    // The shape is a list of title:page pairs, with one-based page numbers.
    std::string contents() const
    {
        return testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml"));
    }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(ImportOtherThreadTest, EachKindBecomesAPageOfItsOwnKind)
{
    // The shortcut is a path without a file behind it. It yields no page, no step and no entry in
    // FailedFiles, so five entries give four pages.
    auto files = job({ { "en",
        { picture("a.png", { 80, 60 }, "PNG"), picture("b.gif", { 40, 30 }, "GIF"), movie("c.swf", { 640, 480 }),
            picture("d.bmp", { 50, 50 }, "BMP"), path("shortcut.lnk") } } });
    TProject project;
    RecordingSink sink;
    TImportOtherThread thread(&project, files.get(), sink);
    run(thread);
    EXPECT_TRUE(thread.Completed());
    ASSERT_EQ(project.GetPageCount(), 4);
    // This constructor takes no id for the file names, unlike that of TImportThread, so the test
    // asks the thread for the one it used.
    const QString id = thread.Id();
    const QString high = work() + QStringLiteral("files/pages/en/high/");
    // "copy" is the file the page refers to and "shown" the picture that stands for it; they
    // differ for the movie alone. With id X the third row expects c_X.swf as the source, c_X.jpg
    // beside it, and c_X.jpg again in the low folder as the thumbnail.
    const struct {
        const char* copy;
        const char* shown;
        int filetype;
        QSize size;
    } rows[] = {
        { "a_%1.png", "a_%1.png", 0, { 80, 60 } }, { "b_%1.gif", "b_%1.gif", 4, { 40, 30 } },
        { "c_%1.swf", "c_%1.jpg", 1, { 640, 480 } }, // the movie shows its snapshot
        { "d_%1.jpg", "d_%1.jpg", 0, { 50, 50 } }, // other pictures become JPEG
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Timg* img = pictureOf(project, i);
        ASSERT_TRUE(img && img->GetSrc(0));
        EXPECT_EQ(img->GetSrc(0)->nodevalue(), high + QString::fromLatin1(rows[i].copy).arg(id));
        EXPECT_EQ(img->filetype(), rows[i].filetype);
        EXPECT_EQ(QSize(img->widthorg(), img->heightorg()), rows[i].size);
        EXPECT_TRUE(QImageReader(high + QString::fromLatin1(rows[i].shown).arg(id)).canRead());
        // completeBaseName cuts at the last dot, so b_X.gif leads to b_X.jpg: thumbnails are JPEG
        // whatever the page's own format is.
        const QString thumb = work() + QStringLiteral("files/images/en/low/")
            + QFileInfo(QString::fromLatin1(rows[i].shown).arg(id)).completeBaseName() + QStringLiteral(".jpg");
        EXPECT_TRUE(QImageReader(thumb).canRead()) << thumb.toStdString();
    }
    EXPECT_EQ(contents(), "a:1 b:2 c:3 d:4");
    EXPECT_EQ(sink.steps, QStringList({ "0/4", "1/4", "2/4", "3/4" })) << "the link makes no step";
    EXPECT_EQ(sink.seen({ "ready", "finish" }), QStringList({ "ready 0", "finish" }));
    EXPECT_TRUE(thread.FailedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("a_") + id + QStringLiteral(".png"))) << "copies go only into the work folder";
}

TEST_F(ImportOtherThreadTest, CancelOnFourWorkersKeepsOnlyTheEntriesInTheBook)
{
    QStringList files;
    // Two digits with a leading zero, p00 to p11, give each name a prefix of the same length.
    for (int i = 0; i < 12; ++i)
        files << picture(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), { 400, 300 }, "JPEG");
    auto pictures = job({ { "en", files } });
    TProject project;
    RecordingSink sink;
    TImportOtherThread thread(&project, pictures.get(), sink);
    thread.SetWorkerCount(4);
    const QString high = work() + QStringLiteral("files/pages/en/high/");
    // Acts when the list holds three thumbs, which fits the three pages expected below. Six files
    // in the high folder, at one copy per picture, mean that at least three belong to entries not
    // yet in the book, so the cancel has something to clean up. The wait ends after 500 rounds of
    // 10 ms, about 5 seconds, and cancels in any case.
    sink.onThumb = [&](const QString&) {
        if (sink.thumbs.size() != 3)
            return;
        // Let the workers run ahead of the book before the cancel.
        for (int wait = 0; wait < 500 && QDir(high).entryList(QDir::Files).size() < 6; ++wait)
            QThread::msleep(10);
        thread.Terminate();
    };
    run(thread);
    EXPECT_FALSE(thread.Completed());
    ASSERT_EQ(project.GetPageCount(), 3);
    const QString low = work() + QStringLiteral("files/images/en/low/");
    for (const QString& folder : { high, low }) {
        QStringList names = QDir(folder).entryList(QDir::Files);
        // Takes out the three entries that stay; whatever remains in the list, half-made files
        // included, makes the check fail.
        names.removeIf([](const QString& name) {
            return name.startsWith(QLatin1String("p00_")) || name.startsWith(QLatin1String("p01_"))
                || name.startsWith(QLatin1String("p02_"));
        });
        EXPECT_EQ(names, QStringList()) << "nothing of an entry that is not in the book";
    }
    // The contents are written for the pages kept even though the import was cancelled. A
    // cancelled PDF import leaves no toc.xml.
    EXPECT_EQ(contents(), "p00:1 p01:2 p02:3");
    EXPECT_TRUE(sink.seen({ "ready", "finish" }).isEmpty());
}

TEST_F(ImportOtherThreadTest, TransparentAreasBecomeWhiteInJpegCopies)
{
    auto files = job({ { "en", { picture("clear.ico", { 32, 32 }, "ICO", Qt::transparent) } } });
    TProject project;
    RecordingSink sink;
    TImportOtherThread thread(&project, files.get(), sink);
    run(thread);
    ASSERT_EQ(project.GetPageCount(), 1);
    const QImage copy(pictureOf(project, 0)->GetSrc(0)->nodevalue());
    ASSERT_FALSE(copy.isNull());
    // JPEG has no alpha channel. Dropping the alpha of a transparent black pixel would leave grey
    // 0, while white gives 255; the limit of 240 allows for compression loss.
    EXPECT_GT(qGray(copy.pixel(16, 16)), 240);
}

TEST_F(ImportOtherThreadTest, FurtherSheetsJoinTheirPagesAndABadFileShiftsNothing)
{
    // The bytes start with the PNG signature and then break off into text, so the file looks like
    // a PNG until it is decoded.
    const QString bad = m_sandbox.writeFile(QStringLiteral("bad.png"), "\x89PNG\r\n\x1a\n broken");
    auto files
        = job({ { "en", { picture("one.png", { 30, 20 }, "PNG"), bad, picture("three.png", { 30, 20 }, "PNG") } },
            { "de",
                { picture("eins.png", { 30, 20 }, "PNG"), picture("zwei.png", { 30, 20 }, "PNG"),
                    picture("drei.png", { 30, 20 }, "PNG") } } });
    TProject project;
    RecordingSink sink;
    TImportOtherThread thread(&project, files.get(), sink);
    run(thread);
    // Entries one and three of the first sheet make pages 0 and 1. In the second sheet "eins"
    // joins page 0 and "drei" page 1, matched by entry number and not by page number.
    ASSERT_EQ(project.GetPageCount(), 2);
    EXPECT_TRUE(pictureOf(project, 0)->GetSrc(1)->nodevalue().contains(QStringLiteral("/de/high/eins_")));
    EXPECT_TRUE(pictureOf(project, 1)->GetSrc(0)->nodevalue().contains(QStringLiteral("/en/high/three_")));
    EXPECT_TRUE(pictureOf(project, 1)->GetSrc(1)->nodevalue().contains(QStringLiteral("/de/high/drei_")))
        << "entry 3 of the second sheet joins the page of entry 3 of the first";
    EXPECT_EQ(contents(), "one:1 three:2 eins:1 drei:2");
    // The picture zwei.png is sound, but its partner bad.png made no page for it to join, so it is
    // reported too.
    EXPECT_EQ(thread.FailedFiles(), QStringList({ bad, path("zwei.png") }));
    // Six entries, two of them reported as failed, leave four steps.
    EXPECT_EQ(sink.steps.size(), 4);
}

TEST_F(ImportOtherThreadTest, LandscapeBookKeepsTheLastNewPageSingle)
{
    auto files = job({ { "en", { picture("p1.png", { 30, 20 }, "PNG"), picture("p2.png", { 30, 20 }, "PNG") } } });
    TProject project;
    project.SetIsLandScape(1);
    RecordingSink sink;
    TImportOtherThread thread(&project, files.get(), sink);
    run(thread);
    ASSERT_EQ(project.GetPageCount(), 2);
    EXPECT_TRUE(GetPageAt(project, 0)->landscape());
    EXPECT_FALSE(GetPageAt(project, 1)->landscape());
}

TEST_F(ImportOtherThreadTest, MetafileBecomesAJpegPage)
{
    // The conversion of metafiles depends on LibreOffice, so without it the test is skipped and
    // not failed.
    if (!IsLibreOfficeAvailable())
        GTEST_SKIP() << "LibreOffice is not installed";
    auto files
        = job({ { "en", { m_sandbox.writeFile(QStringLiteral("drawing.wmf"), testsupport::RedRectangleWmf()) } } });
    TProject project;
    RecordingSink sink;
    TImportOtherThread thread(&project, files.get(), sink);
    run(thread);
    ASSERT_EQ(project.GetPageCount(), 1);
    const Timg* img = pictureOf(project, 0);
    EXPECT_EQ(img->filetype(), 0);
    // Leaves two pixels either way for rounding in the conversion.
    EXPECT_NEAR(img->widthorg(), 200, 2);
    const QImage copy(img->GetSrc(0)->nodevalue());
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(img->GetSrc(0)->nodevalue().endsWith(QStringLiteral(".jpg")));
    EXPECT_GT(qRed(copy.pixel(copy.width() / 2, copy.height() / 2)), 200);
    // White paper would pass the check for red as well; the low green value is what shows that the
    // rectangle was drawn.
    EXPECT_LT(qGreen(copy.pixel(copy.width() / 2, copy.height() / 2)), 60);
}

} // namespace
} // namespace import
