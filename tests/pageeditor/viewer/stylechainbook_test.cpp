// Every style the editor's pickers offer for shapes, bubbles, picture masks, dynamic texts and (with ffmpeg to
// make the media) video and music players, each put on a page through the editor's own Insert path (the
// picker's pick, then the tool's rectangle; a mask picked for the selected picture), saved as a project package, opened
// into another work folder and shown in a new editor: the canvas draws each element with the same style, pixel for
// pixel. The reopened project is then published as an HTML folder into $PAGEWING_EDITOR_BOOK_OUT/stylechain/, with
// stylechain-looks.json beside it (each element's style, index, box and the look the viewer has to give it) for
// stylechain.test.mjs. Leaves stylechain-canvas.png and stylechain-reopened.png in the build's tests/pageeditor/viewer.
#include "../editing/editingfixture.h"
#include "../editing/everykindpage.h"
#include "publishedbook.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/viewer/layout.h"
#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/canvas/canvasstyles.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "platform/ui/shockwaveflashex.h"
#include "projectfile/projectfilejobs.h"
#include "projectfile/standinhost.h"
#include "publish/publishmodule.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace pageeditor;

namespace stylechaintest {

constexpr int kPageW = 800;
constexpr int kPageH = 600;
// Around each element's box: bubble tails reach out of it.
constexpr int kMargin = 16;

// The pickers whose styles change an element's outline or its text's behaviour, with the folder each shows
// and the tool it inserts with.
struct StylePicker {
    const char* folder;
    const char* table;
    int picker;
    EditorTool tool;
};
const StylePicker kPickers[] = {
    { "shape", "shape", ui::pkShape, EditorTool::Shape },
    { "Bubbles", "bubble", ui::pkBubble, EditorTool::Bubbles },
    { "image/Mask", "mask", ui::pkImageMask, EditorTool::Image },
    { "DyText", "dynamic text", ui::pkDynamicText, EditorTool::DynamicTXT },
    { "Player", "video skin", ui::pkVideoSkin, EditorTool::Video },
    { "snds", "music skin", ui::pkSoundSkin, EditorTool::Music },
};

bool isSkin(const StylePicker& picker) { return picker.picker == ui::pkVideoSkin || picker.picker == ui::pkSoundSkin; }

// Styles that are the plain rectangle on purpose: the plain shape and the action button's link area.
const QStringList kPlainOnPurpose = { QStringLiteral("shape:rectangle"), QStringLiteral("shape:DZAN12") };

struct OfferedStyle {
    QString key; // "shape:star"
    const StylePicker* picker;
    QString movie;
};

// What each picker lists (its folder's thumbnails), as the movie a pick stores; the players' skins only
// `withMedia`.
std::vector<OfferedStyle> offeredStyles(bool withMedia)
{
    std::vector<OfferedStyle> offered;
    for (const StylePicker& picker : kPickers) {
        if (isSkin(picker) && !withMedia)
            continue;
        QStringList thumbnails;
        QDirIterator it(testsupport::ProgramFolder() + QStringLiteral("elements/") + QLatin1String(picker.folder),
            { QStringLiteral("*.jpg") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            thumbnails << it.next();
        thumbnails.sort();
        for (const QString& thumbnail : thumbnails) {
            const QFileInfo info(thumbnail);
            offered.push_back({ QLatin1String(picker.table) + u':' + info.completeBaseName(), &picker,
                info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".swf") });
        }
    }
    return offered;
}

// Six to a row, wide apart so that no element's margin reaches another.
QRect gridBox(int i) { return QRect(30 + (i % 6) * 128, 30 + (i / 6) * 140, 90, 80); }

// The style the canvas draws an element in, as the viewer's table reads it ("files/elements/star_2.swf" ->
// "star"): a picture's mask, a video's skin, music's skin (its `src` is the playlist), else the style movie.
QString styleOf(const core::TBaseElem& element)
{
    static const QRegularExpression numberedCopy(QStringLiteral("_\\d+$"));
    const QString xml = element.GetXml();
    const bool music = xml.startsWith(QLatin1String("<snds"));
    for (const char* attribute : { "mask", "gui", music ? "srcorg" : "src" }) {
        const QRegularExpression value(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QLatin1String(attribute)));
        const QString path = value.match(xml).captured(1);
        if (!path.isEmpty())
            return canvas::CanvasStyles::StyleName(path).remove(numberedCopy);
    }
    return {};
}

// Inserts the style as a user does: picked on the Insert sheet, then the tool's rectangle drawn; a mask is
// picked for the picture just placed, on its own sheet. The new element's index, or -1.
// `media`: the dialogs' answers for a video and for music.
int insertStyled(editingtest::EditingFixture& e, const OfferedStyle& style, const QRect& box, const QString& picture,
    const QMap<EditorTool, elementstest::ScriptedDialogs::Answer>& media)
{
    const int before = e.page().Count();
    const StylePicker& picker = *style.picker;
    if (picker.picker == ui::pkImageMask) {
        e.draw(EditorTool::Image, { 1, picture }, box);
        if (e.page().Count() != before + 1)
            return -1;
        if (!e.selectByMovie(before))
            return -1;
        e.editing().StyleChosen(picker.picker, style.movie);
        return before;
    }
    QTest::mouseClick(e.control<QWidget>("btnTabInsert"), Qt::LeftButton);
    e.editing().StyleChosen(picker.picker, style.movie);
    e.draw(picker.tool, media.value(picker.tool, { 1, QStringLiteral("Styled words"), QStringLiteral("Second words") }),
        box);
    return e.page().Count() == before + 1 ? before : -1;
}

// The page as the canvas draws it, nothing selected.
QImage canvasPicture(editingtest::EditingFixture& e)
{
    e.f.adapter.SendSelect(0);
    EXPECT_TRUE(windowtest::WaitUntil([&] { return e.window().session().selected() <= 0; }));
    return e.window().flash()->PaintFrame(QSize(kPageW, kPageH));
}

// Each element's box on the canvas, in page pixels.
QRect canvasBox(const platform::ui::TShockwaveFlashEx& flash, int index)
{
    const auto& elements = ui::CanvasDocumentOf(flash)->page().elements;
    if (index >= int(elements.size()))
        return {};
    const canvas::CanvasElement& element = elements[size_t(index)];
    return canvas::ElementTransform(element).mapRect(canvas::ElementBox(element)).toAlignedRect();
}

// Shows `book`'s inner page 2 in the fixture's editor and waits until the canvas has `count` elements.
bool showInEditor(editingtest::EditingFixture& e, core::TProject& project, const QString& work, int count)
{
    e.window().SetBook(project.book(), work, 1);
    e.window().resize(1200, 760);
    e.window().show();
    const platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
    return windowtest::WaitUntil([&] {
        return e.window().session().pageReady() && ui::CanvasDocumentOf(flash)
            && int(ui::CanvasDocumentOf(flash)->page().elements.size()) == count;
    });
}

QString lookOf(const OfferedStyle& style)
{
    if (QLatin1String(style.picker->table) == QLatin1String("dynamic text"))
        return canvas::CanvasStyles::Builtin().dynamicTextMode(style.movie);
    if (isSkin(*style.picker))
        return QStringLiteral("skin");
    return kPlainOnPurpose.contains(style.key) ? QStringLiteral("plain") : QStringLiteral("outline");
}

TEST(StyleChainBook, EveryOfferedStyleKeepsItsLookFromTheEditorToThePublishedBook)
{
    const QString out = qEnvironmentVariable("PAGEWING_EDITOR_BOOK_OUT");
    const QString shots = qEnvironmentVariable("PAGEWING_SCREENSHOT_FOLDER");
    ASSERT_FALSE(out.isEmpty() || shots.isEmpty()) << "PAGEWING_EDITOR_BOOK_OUT and PAGEWING_SCREENSHOT_FOLDER";
    // An earlier run's book would stand in for this one's.
    QFile::remove(out + QStringLiteral("/stylechain-looks.json"));
    ASSERT_TRUE(core::DeleteFolderTree(out + QStringLiteral("/stylechain/")));
    QDir().mkpath(shots);
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    QTemporaryDir files;
    // The video and the music the players play, made by ffmpeg.
    QMap<EditorTool, elementstest::ScriptedDialogs::Answer> media;
    if (!QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        for (const editingtest::EveryKind& kind : editingtest::EveryKindOfElement(files))
            if (kind.tool == EditorTool::Video || kind.tool == EditorTool::Music)
                media.insert(kind.tool, kind.answer);
        ASSERT_EQ(media.size(), 2) << "ffmpeg made no video or music";
    }
    const std::vector<OfferedStyle> offered = offeredStyles(!media.isEmpty());
    ASSERT_GE(offered.size(), 15u) << "the program folder's elements/ is missing";
    const QString picture = files.filePath(QStringLiteral("photo.png"));
    {
        QImage image(90, 80, QImage::Format_RGB32);
        image.fill(QColor(0xC0, 0x30, 0x30));
        ASSERT_TRUE(image.save(picture));
    }

    // Inserted in the editor, then saved as a package.
    editingtest::EditingFixture e(true);
    core::TProject project;
    project.SetBookLangs(QStringLiteral("en"));
    const QString work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    ASSERT_NO_FATAL_FAILURE(publishedbooktest::WriteFourPageBook(work, kPageW, kPageH));
    core::TKlayout layout;
    layout.SaveToFile(work + QStringLiteral("files/data/layout.xml"));
    publishedbooktest::WriteBookFile(work + QStringLiteral("files/data/toc.xml"), "<contents/>");
    project.book()->LoadFromFile(work + QStringLiteral("book.xml"));
    ASSERT_TRUE(showInEditor(e, project, work, 1));
    std::vector<int> indexes;
    QStringList styles;
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i].key.toStdString());
        const int index = insertStyled(e, offered[i], gridBox(int(i)), picture, media);
        ASSERT_GE(index, 1) << e.dialogs.warnings.join(u' ').toStdString();
        indexes.push_back(index);
        styles << styleOf(*e.page().GetElement(index));
        EXPECT_EQ(styles.back(), canvas::CanvasStyles::StyleName(offered[i].movie)) << "the element takes the pick";
    }
    const core::Tpage& edited = *project.book()->GetChapter(1)->GetPage(0);
    const QImage drawn = canvasPicture(e);
    drawn.save(shots + QStringLiteral("/stylechain-canvas.png"));
    std::vector<QRect> boxes;
    for (const int index : indexes)
        boxes.push_back(canvasBox(*e.window().flash(), index).adjusted(-kMargin, -kMargin, kMargin, kMargin));

    const QString package = files.filePath(QStringLiteral("saved/styles.pw"));
    project.SetProjectName(package);
    project.Change();
    {
        importtest::StandInHost host;
        ASSERT_EQ(projectfile::SaveProjectFile(project, host), projectfile::FileJobResult::Done)
            << host.log.join(u' ').toStdString();
    }
    const int count = edited.Count();
    e.window().close();

    // Opened into another work folder and shown by a new editor: the same styles, the same pixels.
    editingtest::EditingFixture reopenedEditor(true);
    core::ResetWorkFolder();
    importtest::StandInHost host;
    host.project = std::make_unique<core::TProject>();
    ASSERT_EQ(projectfile::OpenProjectFile(package, false, *host.project, host), projectfile::FileJobResult::Done)
        << host.log.join(u' ').toStdString();
    core::TProject& reopened = *host.project;
    const QString reopenedWork = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    ASSERT_NE(reopenedWork, work);
    ASSERT_TRUE(showInEditor(reopenedEditor, reopened, reopenedWork, count));
    const core::Tpage& page = *reopened.book()->GetChapter(1)->GetPage(0);
    const QImage redrawn = canvasPicture(reopenedEditor);
    redrawn.save(shots + QStringLiteral("/stylechain-reopened.png"));
    QJsonArray looks;
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i].key.toStdString());
        const int index = indexes[i];
        EXPECT_EQ(styleOf(*page.GetElement(index)), styles[int(i)]);
        EXPECT_EQ(redrawn.copy(boxes[i]), drawn.copy(boxes[i])) << "the canvas draws the reopened element alike";
        const QRect box = canvasBox(*reopenedEditor.window().flash(), index);
        QJsonObject look { { QStringLiteral("style"), offered[i].key },
            { QStringLiteral("table"), QLatin1String(offered[i].picker->table) }, { QStringLiteral("index"), index },
            { QStringLiteral("box"), QJsonArray { box.left(), box.top(), box.width(), box.height() } },
            { QStringLiteral("look"), lookOf(offered[i]) } };
        // The bar of a skinned player, in the table's colours; "none" keeps the player's own.
        if (isSkin(*offered[i].picker) && styles[int(i)] != QLatin1String("none"))
            look.insert(QStringLiteral("bar"), canvas::CanvasStyles::Builtin().skin(offered[i].movie).bar.name());
        looks.append(look);
    }
    reopenedEditor.window().close();

    // Published from the reopened project.
    QDir().mkpath(out);
    EXPECT_EQ(publishedbooktest::PublishAsTheMainWindowDoes(reopened, out + u'/', QStringLiteral("stylechain"), true),
        out + QStringLiteral("/stylechain/stylechain"));
    ASSERT_TRUE(QFileInfo(out + QStringLiteral("/stylechain/index.html")).isFile());
    ASSERT_TRUE(QFileInfo(out + QStringLiteral("/stylechain/mobile/index.html")).isFile());
    publishedbooktest::WriteBookFile(out + QStringLiteral("/stylechain-looks.json"),
        QJsonDocument(QJsonObject { { QStringLiteral("page"), 1 }, { QStringLiteral("pageWidth"), kPageW },
                          { QStringLiteral("elements"), looks } })
            .toJson());
    core::GlobalUILanguage.reset();
}

} // namespace stylechaintest
