// The editor window on a page with a text, a bubble, a picture, a shape, a video and a gallery (a book made in
// a temporary folder, the elements put into the model), the shape selected, on the real canvas and display:
// build/tests/pageeditor/editor.png. The book is then published as an HTML folder into
// $PAGEWING_EDITOR_BOOK_OUT/editorbook/, and each element's box on the canvas (page pixels, after rotation) and
// the shape's fill are written beside it as canvas-boxes.json for editorbook.test.mjs to hold against the
// viewer.
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/undokeeper.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "pageeditor/ui/pageeditorfrm.h"
#include "platform/ui/shockwaveflashex.h"
#include "publish/publishmodule.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"

#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// The page size in page units. The book's XML, the painted frame and the box file all use it, and
// the element positions in writeBook() are laid out for it.
constexpr int kPageW = 600;
constexpr int kPageH = 780;
constexpr int kShape = 4; // the element selected, by its index on the page

// Returns false once the time is up. The test also uses it as a plain delay, with a condition that
// doesn't become true, because events keep being processed meanwhile.
bool waitUntil(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The ASSERT macros need a void function and leave just that function, so a failure here is
// recorded but the caller carries on.
void picture(const QString& path, QSize size, QColor colour, const QString& label)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    // The painter must let go of the image before it is saved.
    painter.end();
    // QImage::save() doesn't create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString pageXml(int n, const QString& elements = {})
{
    // The elements are filled in last. Each arg() call replaces the lowest numbered placeholder
    // left, so a percent sign with a digit inside the elements would be caught by a later call.
    return QStringLiteral("<page><img position=\"custom\" left=\"0\" top=\"0\" width=\"%1\" height=\"%2\">"
                          "<src lang=\"en\">files/pages/page%3.png</src></img>%4</page>")
        .arg(kPageW)
        .arg(kPageH)
        .arg(n)
        .arg(elements);
}

// The book: a cover, two inner pages and a back cover; the elements on the first inner page.
void writeBook(const QString& work)
{
    // The pictures are 300 by 390, half the page each way, so they fill the 600 by 780 page
    // without distortion.
    for (int n = 1; n <= 4; ++n)
        picture(work + QStringLiteral("files/pages/page%1.png").arg(n), QSize(300, 390), QColor(0xF5, 0xF0, 0xE1),
            QString::number(n));
    picture(work + QStringLiteral("files/elements/photo.png"), QSize(160, 120), QColor(0x4A, 0x7F, 0xB5),
        QStringLiteral("photo"));
    picture(work + QStringLiteral("files/elements/clip.png"), QSize(160, 120), QColor(0x28, 0x28, 0x5A),
        QStringLiteral("clip"));
    picture(work + QStringLiteral("files/elements/gal/one.png"), QSize(120, 90), QColor(0x6B, 0x8E, 0x23),
        QStringLiteral("one"));
    // These bytes are no real video; the element shows its preview picture, clip.png, in the
    // editor.
    write(work + QStringLiteral("files/elements/clip.webm"), QByteArray("not played here"));
    write(work + QStringLiteral("files/elements/gal/gallery.xml"),
        "<gallery version=\"4.0\"><photo filename=\"files/elements/gal/one.png\" title=\"One\"/></gallery>\n");
    const QString elements = core::ExeFolder() + QStringLiteral("elements/");
    // The order here fixes the indices on the page: the page's own picture is 0, then text 1,
    // bubble 2, picture 3, shape 4, video 5 and gallery 6. kShape and the loop in canvasBoxes()
    // depend on it. Colours are decimal RGB: the star's 16750848 is 0xFF9900, the value the
    // screenshot is checked for.
    const QString page2 = pageXml(2,
        QStringLiteral(
            "<txt left=\"40\" top=\"30\" width=\"520\" height=\"60\" font=\"DejaVu Sans\" size=\"30\" bold=\"true\" "
            "color=\"3355443\" align=\"center\" content=\"Spring Catalogue\"/>"
            "<butxt left=\"330\" top=\"120\" width=\"220\" height=\"80\" font=\"DejaVu Sans\" size=\"16\" "
            "src=\"%1Bubbles/Basic/bubble_left.swf\" bubblecolor=\"16770229\" content=\"New colours!\"/>"
            "<img left=\"50\" top=\"120\" width=\"240\" height=\"180\"><src lang=\"\">files/elements/photo.png</src>"
            "</img>"
            "<area left=\"360\" top=\"250\" width=\"160\" height=\"150\" rotation=\"12\" "
            "src=\"%1shape/Basic/star.swf\" color=\"16750848\" borderside=\"3\" bordercolor=\"10040064\"/>"
            "<vid left=\"50\" top=\"340\" width=\"240\" height=\"180\" src=\"files/elements/clip.webm\" "
            "preview=\"files/elements/clip.png\"/>"
            "<gal left=\"330\" top=\"450\" width=\"220\" height=\"150\" src=\"%1gal/Basic/classic.swf\" "
            "xml=\"files/elements/gal/gallery.xml\"/>")
            .arg(elements));
    const QString chapter = QStringLiteral("<chapter pagewidth=\"%1\" pageheight=\"%2\">%3</chapter>");
    // Three chapters with one, two and one pages give the four pages the test expects. The
    // chapters go in through a single arg() call, which replaces all three placeholders in one
    // pass and doesn't look for placeholders inside the inserted text.
    const QString book = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"4.0\" "
                                        "title=\"Editor book\" pagewidth=\"%1\" pageheight=\"%2\">%3%4%5</book>\n")
                             .arg(kPageW)
                             .arg(kPageH)
                             .arg(chapter.arg(kPageW).arg(kPageH).arg(pageXml(1)),
                                 chapter.arg(kPageW).arg(kPageH).arg(page2 + pageXml(3)),
                                 chapter.arg(kPageW).arg(kPageH).arg(pageXml(4)));
    write(work + QStringLiteral("book.xml"), book.toUtf8());
}

// Describes the elements of the open page for the viewer's test. The control must already be
// playing on the canvas, because the document pointer is used unchecked; the test asserts that
// beforehand.
QJsonObject canvasBoxes(const platform::ui::TShockwaveFlashEx& flash)
{
    const auto& elements = ui::CanvasDocumentOf(flash)->page().elements;
    // Painted at exactly the page size, so page coordinates serve directly as pixel coordinates.
    const QImage frame = flash.PaintFrame(QSize(kPageW, kPageH));
    QJsonArray list;
    // Element 0 is the page's own picture and is left out.
    for (size_t i = 1; i < elements.size(); ++i) {
        const canvas::CanvasElement& e = elements[i];
        // The upright rectangle around the rotated element, so it is larger than the element
        // itself: a box of 160 by 150 turned by 12 degrees comes out at about 188 by 180.
        const QRectF box = canvas::ElementTransform(e).mapRect(canvas::ElementBox(e));
        QJsonObject item { { QStringLiteral("index"), int(i) }, { QStringLiteral("name"), e.name },
            { QStringLiteral("box"), QJsonArray { box.left(), box.top(), box.width(), box.height() } } };
        if (e.kind == canvas::ElementKind::Shape) {
            // The fill is read from the painted pixels, not from the element's data, so the file
            // records what the canvas really drew at the shape's centre.
            const QColor fill
                = frame.pixelColor(canvas::ElementTransform(e).map(canvas::ElementBox(e).center()).toPoint());
            item.insert(QStringLiteral("fill"), QJsonArray { fill.red(), fill.green(), fill.blue() });
        }
        list.append(item);
    }
    return { { QStringLiteral("page"), 1 }, { QStringLiteral("pageWidth"), kPageW },
        { QStringLiteral("elements"), list } };
}

TEST(EditorBook, TheEditorOnEveryKindAndThePublishedBook)
{
    const QString out = qEnvironmentVariable("PAGEWING_EDITOR_BOOK_OUT");
    ASSERT_FALSE(out.isEmpty()) << "PAGEWING_EDITOR_BOOK_OUT names the folder";
    testsupport::TestSandbox sandbox;
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    ui::RegisterPageEditorCanvas();

    core::TProject project;
    project.SetBookLangs(QStringLiteral("en"));
    // The trailing separator matters: file names are appended to this path directly.
    const QString work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    writeBook(work);
    project.book()->LoadFromFile(work + QStringLiteral("book.xml"));
    ASSERT_EQ(project.GetPageCount(), 4);

    UndoKeeper undo;
    PageEditorAdapter adapter(undo);
    {
        // The inner block destroys the window before publishing starts, while the adapter and the
        // project it works on outlive it.
        ui::TPageEditorfrm editor(adapter);
        // A message from the editor counts as a failure of the test.
        editor.SetMessageBox([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        editor.SetBook(project.book(), work, 1);
        editor.showMaximized();
        ASSERT_TRUE(waitUntil([&] { return editor.session().pageReady(); }));
        // A window manager may not report the window as maximised, so a width of 1200 is accepted
        // too.
        ASSERT_TRUE(waitUntil([&] { return editor.isMaximized() || editor.width() >= 1200; }));
        editor.LayoutCanvas();
        platform::ui::TShockwaveFlashEx& flash = *editor.flash();
        ASSERT_NE(ui::CanvasDocumentOf(flash), nullptr) << "the page plays on the canvas";
        ASSERT_TRUE(adapter.SendSelect(kShape));
        // The selection is a request to the movie; the session's own selected index is what shows
        // that it has arrived.
        ASSERT_TRUE(waitUntil([&] { return editor.session().selected() == kShape; }));
        waitUntil([] { return false; }, 500); // let the window settle and repaint

        // Taken from the screen, not by rendering the widget, so the picture shows what the
        // display really holds. This needs the window to be visible and settled.
        const QImage shot = editor.screen()->grabWindow(editor.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        // The star's centre is 360 + 160 / 2 = 440 across and 250 + 150 / 2 = 325 down, scaled
        // from page to control size. In a control 900 wide, x becomes 440 * 900 / 600 = 660.
        // Multiplying first keeps the integer division from losing the fraction early.
        ASSERT_TRUE(shot.save(folder + QStringLiteral("/editor.png")));
        // The selected star's fill shows on the canvas in the window.
        const QPoint star = flash.mapTo(&editor, QPoint(flash.width() * 440 / kPageW, flash.height() * 325 / kPageH));
        // The mask removes the alpha byte, which rgb() sets to opaque.
        EXPECT_EQ(shot.pixelColor(star).rgb() & 0xFFFFFF, 0xFF9900u);

        const QJsonObject boxes = canvasBoxes(flash);
        EXPECT_EQ(boxes.value(QStringLiteral("elements")).toArray().size(), 6);
        // Written while the window is still open, since the boxes come from its canvas, and
        // outside the editorbook folder, which is deleted before publishing.
        write(out + QStringLiteral("/canvas-boxes.json"), QJsonDocument(boxes).toJson());
        editor.close();
    }

    publish::PublishRequest request;
    request.outputFolder = out;
    request.outputName = QStringLiteral("editorbook");
    request.format = publish::PublishFormat::Html;
    // Without this, an index.html left by an earlier run could satisfy the check at the end.
    ASSERT_TRUE(core::DeleteFolderTree(out + QStringLiteral("/editorbook/")));
    testsupport::RecordingSink sink;
    publish::TPublishThread thread(project, request, sink);
    thread.start();
    // Blocks until the worker has finished, so the result and the error text are read after it has
    // stopped writing them.
    thread.wait();
    ASSERT_EQ(thread.Result(), publish::PublishResult::Done) << thread.ErrorText().toStdString();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/editorbook/index.html")).isFile());
    // The language table is a global, so it is released here and not left for whatever runs next
    // in the process.
    core::GlobalUILanguage.reset();
}

} // namespace
