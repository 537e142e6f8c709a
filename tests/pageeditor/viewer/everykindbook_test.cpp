// The page of every element kind made through the editor's tools on the program's own canvas, each element
// then placed in a grid through its frame, and the book published as an HTML folder the way the main window
// does it (the publish dialog answered, the worker under the progress dialog) into
// $PAGEWING_EDITOR_BOOK_OUT/everykind/. Beside it, everykind-boxes.json: each element's kind, index and box
// on the canvas (page pixels), the shape's fill there, the words of the texts and the Flickr picture's
// address, for everykind.test.mjs to hold against the viewer.
#include "../editing/everykindpage.h"
#include "../frames/recordinghost.h"
#include "publishedbook.h"

#include "core/book/book.h"
#include "core/book/page.h"
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/ui/shockwaveflashex.h"
#include "publish/publishmodule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

constexpr int kPageW = 800;
constexpr int kPageH = 600;

// Seven to a row, two rows.
QRect gridBox(int i) { return QRect(12 + (i % 7) * 112, 40 + (i / 7) * 290, 100, 180); }

// The words a text element shows: its dialog's answer; a dynamic text its second text (the dialog's "Intro") as
// the title above its text.
QString wordsOf(const editingtest::EveryKind& k)
{
    switch (k.kind) {
    case FrameKind::Text:
    case FrameKind::Bubble:
        return k.answer.value;
    case FrameKind::DynamicText:
        return k.answer.value2 + u' ' + k.answer.value;
    default:
        return {};
    }
}

QJsonObject canvasBoxes(
    const platform::ui::TShockwaveFlashEx& flash, const std::vector<editingtest::EveryKind>& kinds, int first)
{
    const auto& elements = ui::CanvasDocumentOf(flash)->page().elements;
    const QImage frame = flash.PaintFrame(QSize(kPageW, kPageH));
    QJsonArray list;
    for (int i = 0; i < int(kinds.size()) && first + i < int(elements.size()); ++i) {
        const canvas::CanvasElement& e = elements[first + i];
        const QRectF box = canvas::ElementTransform(e).mapRect(canvas::ElementBox(e));
        QJsonObject item { { QStringLiteral("what"), QLatin1String(kinds[i].what) },
            { QStringLiteral("index"), first + i }, { QStringLiteral("name"), e.name },
            { QStringLiteral("box"), QJsonArray { box.left(), box.top(), box.width(), box.height() } } };
        if (const QString words = wordsOf(kinds[i]); !words.isEmpty())
            item.insert(QStringLiteral("words"), words);
        if (e.kind == canvas::ElementKind::Shape) {
            const QColor fill = frame.pixelColor(box.center().toPoint());
            item.insert(QStringLiteral("fill"), QJsonArray { fill.red(), fill.green(), fill.blue() });
        }
        if (kinds[i].tool == EditorTool::Flickr)
            item.insert(QStringLiteral("address"), kinds[i].answer.value);
        list.append(item);
    }
    return { { QStringLiteral("page"), 1 }, { QStringLiteral("pageWidth"), kPageW },
        { QStringLiteral("elements"), list } };
}

} // namespace

TEST(EveryKindBook, ThePageOfEveryKindPublishedAsAnHtmlFolder)
{
    const QString out = qEnvironmentVariable("PAGEWING_EDITOR_BOOK_OUT");
    ASSERT_FALSE(out.isEmpty()) << "PAGEWING_EDITOR_BOOK_OUT names the folder";
    // An earlier run's book would stand in for this one's.
    QFile::remove(out + QStringLiteral("/everykind-boxes.json"));
    ASSERT_TRUE(core::DeleteFolderTree(out + QStringLiteral("/everykind/")));
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    QTemporaryDir files;
    const std::vector<editingtest::EveryKind> kinds = editingtest::EveryKindOfElement(files);
    ASSERT_FALSE(kinds.empty());

    editingtest::EditingFixture e(true);
    editingtest::GoToPageThreeOnEveryAction(e);
    core::TProject project;
    project.SetBookLangs(QStringLiteral("en"));
    const QString work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    ASSERT_NO_FATAL_FAILURE(publishedbooktest::WriteFourPageBook(work, kPageW, kPageH));
    project.book()->LoadFromFile(work + QStringLiteral("book.xml"));
    ASSERT_EQ(project.GetPageCount(), 4);
    e.window().SetBook(project.book(), work, 1);
    e.window().resize(1200, 760);
    e.window().show();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().session().pageReady(); }));

    const int first = e.page().Count();
    int placed = 0;
    editingtest::InsertEveryKind(e, kinds, [&](const editingtest::EveryKind& k, int index) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(e.page().Count(), index + 1) << e.dialogs.warnings.join(u' ').toStdString();
        if (e.page().Count() != index + 1)
            return false;
        EXPECT_TRUE(e.selectByMovie(index));
        const QRect box = gridBox(placed++);
        for (const auto& [edit, value] : { std::pair { "edtX", box.left() }, std::pair { "edtY", box.top() },
                 std::pair { "edtWidth", box.width() }, std::pair { "edtHeight", box.height() } })
            framestest::typeInto(e.control<QSpinBox>(k.kind, edit), QString::number(value));
        const core::TBaseElem& element = *e.page().GetElement(index);
        EXPECT_EQ(QRect(element.left(), element.top(), element.width(), element.height()), box);
        if (dynamic_cast<core::TActionElem*>(e.page().GetElement(index)))
            e.editing().ShowActionEditor();
        return true;
    });
    ASSERT_EQ(placed, int(kinds.size()));
    const platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
    ASSERT_NE(ui::CanvasDocumentOf(flash), nullptr) << "the page plays on the canvas";
    ASSERT_TRUE(windowtest::WaitUntil([&] {
        const auto& shown = ui::CanvasDocumentOf(flash)->page().elements;
        return int(shown.size()) == e.page().Count()
            && QRectF(shown.back().left, shown.back().top, shown.back().width, shown.back().height).toRect()
            == gridBox(placed - 1);
    })) << "the canvas shows every element where its frame put it";
    const QJsonObject boxes = canvasBoxes(flash, kinds, first);
    e.window().close();

    QDir().mkpath(out);
    EXPECT_EQ(publishedbooktest::PublishAsTheMainWindowDoes(project, out + u'/', QStringLiteral("everykind")),
        out + QStringLiteral("/everykind/everykind"));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/everykind/index.html")).isFile());
    publishedbooktest::WriteBookFile(out + QStringLiteral("/everykind-boxes.json"), QJsonDocument(boxes).toJson());
    core::GlobalUILanguage.reset();
}
