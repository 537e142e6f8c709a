/*
 * Checks the publish dialog's decisions as plain functions, without opening a window. Most tests
 * run a table of inputs through one function and name the failing row with SCOPED_TRACE. Those
 * that depend on the disk, such as free names, writable folders and the list of recent
 * publications, work in a sandbox of their own. The functions meet in the request: its folder and
 * name give the path shown after publishing and the entry in the recent list.
 */
#include "publish/ui/publishformlogic.h"

#include "core/config/textxml.h"
#include "core/pathgetter.h"

#include "support/readonlyfolder.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace publish::ui {
namespace {

// With nothing there, the bare name is free. Book and Book1 then exist, so the search ends at
// Book2; once a file holds that name, the answer is Book3.
TEST(PublishFormLogic, DefaultNameIsTheFirstFreeOne)
{
    testsupport::TestSandbox sandbox;
    const QString out = sandbox.root() + QStringLiteral("out/");
    QDir().mkpath(out);
    EXPECT_EQ(DefaultOutputName(out, QStringLiteral("Book")), QStringLiteral("Book"));
    QDir().mkpath(out + QStringLiteral("Book"));
    QDir().mkpath(out + QStringLiteral("Book1"));
    EXPECT_EQ(DefaultOutputName(out, QStringLiteral("Book")), QStringLiteral("Book2"));
    sandbox.writeFile(QStringLiteral("out/Book2"), "a file takes the name too");
    EXPECT_EQ(DefaultOutputName(out.chopped(1), QStringLiteral("Book")), QStringLiteral("Book3"))
        << "the folder may come without its separator";
}

TEST(PublishFormLogic, ResolutionsSelectTheDefaultThenThePageSize)
{
    // The index is the position in the list, from 0. In the first row the default 1280x720 is at
    // 3, yet the page size at 2 wins; in the second only the default is found, also at 2. -1 means
    // that neither is listed.
    const struct {
        const char* what;
        const char* list;
        const char* page;
        int index;
    } rows[] = {
        { "page size listed: selected", "Keep original,640x480,800x600,1280x720", "800x600", 2 },
        { "page size not listed: the default stays selected", "Keep original,640x480,1280x720", "612x792", 2 },
        { "no default in the list", "640x480", "612x792", -1 },
        { "no list", "", "612x792", -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ResolutionChoice choice
            = ChooseResolution(QLatin1String(row.list), QStringLiteral("1280x720"), QLatin1String(row.page));
        EXPECT_EQ(choice.index, row.index);
        // The text is independent of the index: the page size is shown even where the default or
        // nothing is selected.
        EXPECT_EQ(choice.text, QLatin1String(row.page)) << "the box shows the page size";
    }
    EXPECT_EQ(ChooseResolution(QStringLiteral("a,b"), QStringLiteral("b"), QStringLiteral("c")).items,
        QStringList({ "a", "b" }));
    // "Keep original" is replaced by the page size, while another choice passes through unchanged.
    // CheckStart refuses the unresolved words, so this step has to come before it.
    EXPECT_EQ(VideoSizeText(QStringLiteral("Keep original"), QStringLiteral("800x600")), QStringLiteral("800x600"));
    EXPECT_EQ(VideoSizeText(QStringLiteral("640x480"), QStringLiteral("800x600")), QStringLiteral("640x480"));
}

TEST(PublishFormLogic, StartChecksFolderNameAndVideoSize)
{
    testsupport::TestSandbox sandbox;
    const QString out = sandbox.root() + QStringLiteral("out/");
    QDir().mkpath(out);
    const QString file = sandbox.writeFile(QStringLiteral("plain.txt"), "x");
    const QString locked = sandbox.root() + QStringLiteral("locked/");
    QDir().mkpath(locked);
    // Takes the write permission away for the length of the test; holds() tells whether that has
    // an effect for the current user.
    testsupport::ReadOnlyFolder readOnly(locked);
    // An empty key means that publishing may start. Each refused row spoils one input and leaves
    // the others valid, so the key points to that check. Sides from 16 to 7680 are accepted, so 15
    // and 7681 fail while 16x7680 passes, and the size counts only when video is set.
    const struct {
        const char* what;
        QString folder;
        const char* name;
        bool video;
        const char* size;
        const char* key;
    } rows[] = {
        { "fine", out, "Book", false, "", "" },
        { "fine video", out, "my.book", true, "1280x720", "" },
        { "empty folder", QString(), "Book", false, "", "LANG_OUTPUT_NO_FOLDER" },
        { "relative folder", QStringLiteral("out/"), "Book", false, "", "LANG_OUTPUT_NO_FOLDER" },
        { "missing folder", out + QStringLiteral("gone/"), "Book", false, "", "LANG_OUTPUT_NO_FOLDER" },
        { "a file", file, "Book", false, "", "LANG_OUTPUT_NO_FOLDER" },
        { "not writable", locked, "Book", false, "", "LANG_OUTPUT_READONLY" },
        { "empty name", out, "", false, "", "LANG_NAME_INVALID" },
        { "dot", out, ".", false, "", "LANG_NAME_INVALID" },
        { "dot dot", out, "..", false, "", "LANG_NAME_INVALID" },
        { "separator", out, "a/b", false, "", "LANG_NAME_INVALID" },
        { "control character", out, "a\tb", false, "", "LANG_NAME_INVALID" },
        { "size without x", out, "Book", true, "1280", "LANG_VIDEO_SIZE_INVALID" },
        { "side too small", out, "Book", true, "15x600", "LANG_VIDEO_SIZE_INVALID" },
        { "side too large", out, "Book", true, "7681x600", "LANG_VIDEO_SIZE_INVALID" },
        { "smallest and largest", out, "Book", true, "16x7680", "" },
        { "upper-case X", out, "Book", true, "800X600", "LANG_VIDEO_SIZE_INVALID" },
        { "Keep original unresolved", out, "Book", true, "Keep original", "LANG_VIDEO_SIZE_INVALID" },
        { "size ignored for a book", out, "Book", false, "junk", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.key == QLatin1String("LANG_OUTPUT_READONLY") && !readOnly.holds())
            continue; // root writes anywhere
        EXPECT_EQ(CheckStart(row.folder, QLatin1String(row.name), row.video, QLatin1String(row.size)),
            QLatin1String(row.key));
    }
}

TEST(PublishFormLogic, OnlyAFolderHoldingEntriesIsAskedAbout)
{
    testsupport::TestSandbox sandbox;
    const QString out = sandbox.root() + QStringLiteral("out/");
    QDir().mkpath(out + QStringLiteral("empty"));
    // The file is hidden and has no content, yet its presence alone makes the folder count as
    // holding something.
    sandbox.writeFile(QStringLiteral("out/full/.hidden"), "");
    // A missing folder gives false, just like an empty one, as there is nothing to overwrite.
    EXPECT_FALSE(OutputFolderHoldsFiles(out, QStringLiteral("missing")));
    EXPECT_FALSE(OutputFolderHoldsFiles(out, QStringLiteral("empty")));
    EXPECT_TRUE(OutputFolderHoldsFiles(out, QStringLiteral("full")));
}

TEST(PublishFormLogic, BatchKindsAreExactExtensions)
{
    // The case of the letters does not matter, but the whole last extension must match: b.pdf.txt
    // is Other and b.txt.pdf is Pdf. A name without a dot, such as /a/pdf, has no extension to
    // match.
    const struct {
        const char* path;
        BatchFileKind kind;
    } rows[] = {
        { "/a/b.pdf", BatchFileKind::Pdf },
        { "/a/B.PDF", BatchFileKind::Pdf },
        { "/a/b.Pdf", BatchFileKind::Pdf },
        { "/a/b.pd", BatchFileKind::Other },
        { "/a/b.pdfx", BatchFileKind::Other },
        { "/a/b.doc", BatchFileKind::Office },
        { "/a/b.DOCX", BatchFileKind::Office },
        { "/a/b.ppt", BatchFileKind::Office },
        { "/a/b.pptx", BatchFileKind::Office },
        { "/a/b.xls", BatchFileKind::Office },
        { "/a/b.XlSx", BatchFileKind::Office },
        { "/a/b.do", BatchFileKind::Other },
        { "/a/b.x", BatchFileKind::Other },
        { "/a/b.docm", BatchFileKind::Other },
        { "/a/pdf", BatchFileKind::Other },
        { "/a/b.pdf.txt", BatchFileKind::Other },
        { "/a/b.txt.pdf", BatchFileKind::Pdf },
        { "/a/b.\u0131pdf", BatchFileKind::Other },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // Read as UTF-8 because one path holds a letter outside ASCII, the dotless i; as Latin-1
        // its two bytes would become two other characters.
        EXPECT_EQ(BatchKindOf(QString::fromUtf8(row.path)), row.kind);
    }
}

TEST(PublishFormLogic, OutputDialogPathPerFormat)
{
    // The batch flag outweighs the format: with Html set, the result is still the folder, ending
    // in a separator, and not index.html.
    const struct {
        const char* what;
        PublishFormat format;
        bool batch;
        const char* name;
        const char* path;
    } rows[] = {
        { "HTML", PublishFormat::Html, false, "Book", "/out/Book/index.html" },
        { "mobile", PublishFormat::Mobile, false, "Book", "/out/Book/Book" },
        { "single file", PublishFormat::SingleSwf, false, "Book", "/out/Book/Book.swf" },
        { "program", PublishFormat::Exe, false, "Book", "/out/Book/Book.exe" },
        { "Mac application", PublishFormat::MacApp, false, "Book", "/out/Book/Book" },
        { "screen saver", PublishFormat::ScreenSaver, false, "Book", "/out/Book/Book.scr" },
        { "video keeps the name's dot", PublishFormat::Video, false, "my.book", "/out/my.book/my.book.mp4" },
        { "batch: its folder", PublishFormat::Html, true, "Books", "/out/Books/" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PublishRequest request;
        // Given without its closing separator, so the function has to add one before the name.
        request.outputFolder = QStringLiteral("/out");
        request.outputName = QLatin1String(row.name);
        request.format = row.format;
        request.batch = row.batch;
        // The extension passed in matters for the video row only, where it is appended: my.book
        // becomes my.book.mp4, with the part after the dot kept.
        EXPECT_EQ(OutputDialogPath(request, QStringLiteral("mp4")), QLatin1String(row.path));
    }
    // A file path is cut after its last separator, and a path that already ends in one comes back
    // unchanged.
    EXPECT_EQ(FolderOfOutput(QStringLiteral("/out/Book/index.html")), QStringLiteral("/out/Book/"));
    EXPECT_EQ(FolderOfOutput(QStringLiteral("/out/Books/")), QStringLiteral("/out/Books/"));
}

TEST(PublishFormLogic, RecentPublicationsKeepTheNewestFive)
{
    testsupport::TestSandbox sandbox;
    PublishRequest request;
    request.outputFolder = QStringLiteral("/out/");
    // Six additions to a list of five push out Book1 and leave 6, 5, 4, 3, 2, newest first.
    for (int n = 1; n <= 6; ++n) {
        request.outputName = QStringLiteral("Book%1").arg(n);
        ASSERT_TRUE(AddRecentPublication(request));
    }
    // An entry already listed moves to the front instead of appearing twice: 4, 6, 5, 3, 2.
    // Nothing is dropped.
    request.outputName = QStringLiteral("Book4");
    ASSERT_TRUE(AddRecentPublication(request));
    // A new sixth entry drops the oldest, Book2, which leaves my.book, 4, 6, 5, 3.
    request.outputName = QStringLiteral("my.book");
    ASSERT_TRUE(AddRecentPublication(request));

    // Read back from the file, so the order checked is the one that was saved.
    core::TTextXml list;
    list.LoadFromFile(core::GetRecentPublishedPath());
    QStringList paths, texts;
    for (int i = 0; i < list.Count(); ++i) {
        paths << list.Item(i)->Path;
        texts << list.Item(i)->Text;
    }
    EXPECT_EQ(paths, QStringList({ "/out/my.book", "/out/Book4", "/out/Book6", "/out/Book5", "/out/Book3" }));
    // The shown text is cut at the dot, while the path above keeps the whole name.
    EXPECT_EQ(texts, QStringList({ "my", "Book4", "Book6", "Book5", "Book3" }));
}

} // namespace
} // namespace publish::ui
