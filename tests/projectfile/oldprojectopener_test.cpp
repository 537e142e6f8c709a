/*
 * Opens well-formed old project files and checks what the conversion makes of them: how pages are
 * spread over chapters, when a picture is refitted and when mobile pictures are made from
 * thumbnails. The fixture's open() writes the built file, creates a fresh project and opener, and
 * runs Open before ApplyTo, after which the tests read the project, the opener's old book tree or
 * the sink. The tables share one sandbox per test, so each row resets the work folder before it
 * opens its file.
 */
#include "projectfile/oldprojectopener.h"

#include "core/book/imageelems.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "oldfilebuilder.h"
#include "projectfixture.h"
#include "support/testsandbox.h"

#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;

// The pages of each chapter, named by their first text ("-" when the page has no element).
QString openerChapterShape(const core::TProject& project)
{
    return ChapterShape(project, [](const core::Tpage& page) {
        // Count() is asked first so that element 0 is not fetched from an empty page. A first
        // element that is not a text gives "-" as well.
        const auto* text = page.Count() ? dynamic_cast<const core::Ttxt*>(page.GetElement(0)) : nullptr;
        return text ? text->content() : QStringLiteral("-");
    });
}

// Old chapters of labelled text pages p1, p2, ... numbered through the book.
QString labelledChapters(const std::vector<int>& pagesPerChapter)
{
    // For { 2, 3 } the first chapter holds p1 and p2 and the second p3 to p5; a count of 0 gives a
    // chapter with an empty page list.
    QString xml;
    int label = 0;
    for (int count : pagesPerChapter) {
        xml += QStringLiteral("<chapter><Pages>");
        for (int i = 0; i < count; ++i)
            xml += QStringLiteral("<page><elem><txt content=\"p%1\"/></elem></page>").arg(++label);
        xml += QStringLiteral("</Pages></chapter>");
    }
    return xml;
}

class OldProjectOpenerTest : public ::testing::Test {
protected:
    // Opens an old file of the given book text (and an empty settings document) into `m_project`.
    void open(const OldFileBuilder& builder, const QString& book)
    {
        // The XML declaration is added here, so callers pass just the book element.
        const QString path = m_sandbox.writeFile(QStringLiteral("old.pw"),
            builder.finish(QStringLiteral("<?xml version=\"1.0\"?>") + book, QStringLiteral("<project/>")));
        m_project = std::make_unique<core::TProject>();
        m_opener = std::make_unique<TProjectOpener>(*m_project, core::GetWorkFolder(true), m_sink);
        m_opener->Open(path);
        m_opener->ApplyTo();
    }

    testsupport::TestSandbox m_sandbox;
    // Not renewed by open(), so its records pile up over the rows of a table and the tests look at
    // the last one.
    RecordingSink m_sink;
    std::unique_ptr<core::TProject> m_project;
    // Built from the project and the sink, so it is declared last and thereby destroyed first.
    std::unique_ptr<TProjectOpener> m_opener;
};

// Old chapter borders are not kept. Five pages split as 2 and 3 come out as 2, 2 and 1, and an
// empty first chapter takes no place in the result.
TEST_F(OldProjectOpenerTest, PagesOfEveryOldChapterAreArrangedInUpToThreeChapters)
{
    const struct {
        const char* name;
        std::vector<int> oldChapters;
        const char* shape;
    } cases[] = {
        { "one page", { 1 }, "p1" },
        { "two pages", { 2 }, "p1 p2" },
        { "three pages", { 3 }, "p1 p2 | p3" },
        { "six pages", { 6 }, "p1 p2 | p3 p4 | p5 p6" },
        { "an empty first chapter, then a full one", { 0, 4 }, "p1 p2 | p3 p4" },
        { "five pages over two chapters", { 2, 3 }, "p1 p2 | p3 p4 | p5" },
        { "no page at all", { 0 }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::ResetWorkFolder();
        open(OldFileBuilder(),
            QStringLiteral("<book pagewidth=\"400\" pageheight=\"300\"><Chapters>%1</Chapters></book>")
                .arg(labelledChapters(c.oldChapters)));
        EXPECT_EQ(openerChapterShape(*m_project), c.shape);
        // Expected even for the book without a page.
        EXPECT_TRUE(QFileInfo::exists(core::GetBookXmlPath(true)));
    }
}

// Each row after the first takes away one condition: the picture comes second to nothing, is
// missing, has no size, or the page has none. The refitted 800 x 600 keeps the 4:3 shape of 200 x
// 150.
TEST_F(OldProjectOpenerTest, OnlyASizedPictureFirstOnASizedPageIsRefitted)
{
    const struct {
        const char* name;
        const char* pageSize;
        const char* elements;
        QSize first; // the first element's size afterwards; empty for a page without elements
    } cases[] = {
        { "picture", "pagewidth=\"400\" pageheight=\"300\"", "<img width=\"200\" height=\"150\"/>", QSize(800, 600) },
        { "text first", "pagewidth=\"400\" pageheight=\"300\"", "<txt width=\"100\" height=\"30\"/><img/>",
            QSize(100, 30) },
        { "no element", "pagewidth=\"400\" pageheight=\"300\"", "", QSize() },
        { "picture without size", "pagewidth=\"400\" pageheight=\"300\"", "<img/>", QSize(0, 0) },
        { "zero page size", "pagewidth=\"0\" pageheight=\"0\"", "<img width=\"200\" height=\"150\"/>",
            QSize(200, 150) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::ResetWorkFolder();
        open(OldFileBuilder(),
            QStringLiteral("<book %1><Chapters><chapter><Pages><page><elem>%2</elem></page></Pages></chapter>"
                           "</Chapters></book>")
                .arg(QLatin1String(c.pageSize), QLatin1String(c.elements)));
        const core::Tpage* page = m_project->book()->GetChapter(0)->GetPage(0);
        const core::TBaseElem* first = page->Count() ? page->GetElement(0) : nullptr;
        // A default QSize is -1 by -1, so a page without elements cannot be mistaken for a picture
        // of size 0 by 0.
        EXPECT_EQ(first ? QSize(first->width(), first->height()) : QSize(), c.first);
    }
    // The project is still that of the last row, whose page size is zero, so that row has to stay
    // last.
    EXPECT_EQ(m_project->PageWidth(), 0);
}

TEST_F(OldProjectOpenerTest, BooksOlderThan35GetMobilePicturesFromTheirThumbnails)
{
    const struct {
        const char* name;
        const char* version;
        bool upgraded;
    } cases[] = {
        { "3.4.9", "version=\"3.4.9\"", true },
        { "3.5", "version=\"3.5\"", false },
        { "no version", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the picture made for 3.4.9 could still be there when the 3.5 row
        // expects none.
        core::ResetWorkFolder();
        OldFileBuilder builder;
        const auto thumb = builder.add(JpegBytes(400, 200));
        open(builder,
            QStringLiteral("<book %1 plugins=\"search\"><Chapters><chapter><Pages><page><elem>"
                           "<img src=\"p.jpg\" thumb=\"C:\\old\\t.jpg\" %2/></elem></page></Pages></chapter>"
                           "</Chapters></book>")
                .arg(QLatin1String(c.version), thumb.attributes(QStringLiteral("thumb_"))));
        const QString made = core::GetWorkFolder(true) + QStringLiteral("files/images/en/low/page_0000.jpg");
        // This refers into the current opener, so it is good until the next open() replaces it.
        const core::OldObject& book = m_opener->Book();
        const core::OldObject& page
            = *book.List(QStringLiteral("Chapters"))->front()->List(QStringLiteral("Pages"))->front();
        if (c.upgraded) {
            // The 400 x 200 thumbnail is halved with its 2:1 shape kept. A missing file would give
            // an invalid size and fail here too.
            EXPECT_EQ(QImageReader(made).size(), QSize(200, 100));
            EXPECT_EQ(page.Str(QStringLiteral("photoviewthumb")), made);
            EXPECT_EQ(page.Str(QStringLiteral("mobilefile2")), QString());
            EXPECT_EQ(page.Str(QStringLiteral("pagethumb")), core::GetWorkFolder(true) + "pages/thumb_0.png");
            EXPECT_EQ(book.Str(QStringLiteral("plugins")), "search, thumbnails");
            EXPECT_EQ(book.Str(QStringLiteral("version")), core::ProgramVersion());
            EXPECT_EQ(m_sink.thumbs.last(), made);
        } else {
            EXPECT_FALSE(QFileInfo::exists(made));
            EXPECT_EQ(book.Str(QStringLiteral("plugins")), "search");
            EXPECT_EQ(book.Str(QStringLiteral("version")), "3.5");
            // The row before ended with a real path, so an empty last entry means that this open
            // added a record of its own.
            EXPECT_EQ(m_sink.thumbs.last(), QString());
        }
    }
}

} // namespace
} // namespace projectfile
