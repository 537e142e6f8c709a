// A page decorated in the editor is saved as a project package and opened into another work folder: the
// book reads back as it was written, the places of its files aside.
#include "everykindpage.h"

#include "../frames/recordinghost.h"

#include "projectfile/standinhost.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/viewer/layout.h"
#include "projectfile/projectfilejobs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

namespace {

// The page's elements as XML, one a line, every file path cut to its file name without the number a package
// adds to keep names apart ("photo_0.png"), or with `namesToo` to its extension alone (a package also renames
// the files the editor named after their page, "ScreenShot_1_0.jpg", "playlist1_0.xml").
std::string withoutPlaces(const core::Tpage& page, bool namesToo = false)
{
    static const QRegularExpression path(QStringLiteral("[^<>\"|*]*[/\\\\]([^/\\\\<>\"|*]+)"));
    static const QRegularExpression number(QStringLiteral("_\\d+(\\.\\w+)"));
    static const QRegularExpression name(QStringLiteral("[^<>\"|*]*[/\\\\][^/\\\\<>\"|*]*(\\.\\w+)"));
    QStringList elements;
    for (int i = 0; i < page.Count(); ++i) {
        QString xml = page.GetElement(i)->GetXml();
        if (namesToo)
            elements << xml.replace(name, QStringLiteral("*\\1"));
        else
            elements << xml.replace(path, QStringLiteral("\\1")).replace(number, QStringLiteral("\\1"));
    }
    return elements.join(u'\n').toStdString();
}

void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Shows the project's inner page 2 in the editor, its work folder holding what a saved project needs.
bool openInEditor(core::TProject& project, EditingFixture& e)
{
    project.book()->AssignFrom(*e.f.book);
    const QString work = core::GetWorkFolder(true);
    core::TKlayout layout;
    layout.SaveToFile(work + QStringLiteral("files/data/layout.xml"));
    writeText(work + QStringLiteral("files/data/toc.xml"), "<contents/>");
    e.window().SetBook(project.book(), work, 1);
    e.window().resize(1200, 760);
    e.window().show();
    return windowtest::WaitUntil([&] { return e.window().session().pageReady(); });
}

// Saves the project as the package, closes the editor and opens the package into a new work folder; the
// opened page 2 without places, or the failure.
std::string saveAndReopen(core::TProject& project, EditingFixture& e, const QString& package, bool namesToo = false)
{
    project.SetProjectName(package);
    project.Change();
    {
        importtest::StandInHost host;
        if (projectfile::SaveProjectFile(project, host) != projectfile::FileJobResult::Done)
            return "not saved: " + host.log.join(u' ').toStdString();
    }
    e.window().close();
    const QString work = core::GetWorkFolder(true);
    core::ResetWorkFolder();
    if (core::GetWorkFolder(true) == work)
        return "the same work folder";
    importtest::StandInHost host;
    host.project = std::make_unique<core::TProject>();
    if (projectfile::OpenProjectFile(package, false, *host.project, host) != projectfile::FileJobResult::Done)
        return "not opened: " + host.log.join(u' ').toStdString();
    return withoutPlaces(*host.project->book()->GetChapter(1)->GetPage(0), namesToo);
}

} // namespace

TEST(ElementEditingSaved, ThePackageOpensIntoAnotherWorkFolderWithTheSameElements)
{
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    QTemporaryDir files;
    const QString png = files.filePath(QStringLiteral("photo.png"));
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(png));
    }
    EditingFixture e;
    core::TProject project;
    ASSERT_TRUE(openInEditor(project, e));
    e.draw(EditorTool::PlainTXT, { 1, "Saved words" });
    e.draw(EditorTool::Image, { 1, png }, QRect(300, 40, 64, 48));
    e.draw(EditorTool::Gallery, { 1, {}, {}, png }, QRect(400, 40, 100, 80));
    e.draw(EditorTool::Shape, {}, QRect(20, 300, 100, 60));
    // The text takes an action and the shape a new place, in the frames.
    e.editing().actionEditor = [](core::Teffmenter&, core::Taction& action) {
        action.Setactionid(2);
        action.Seturl(QStringLiteral("https://example.org/more"));
        return true;
    };
    e.select(4);
    e.editing().ShowActionEditor();
    e.select(7);
    framestest::typeInto(e.control<QSpinBox>(FrameKind::Shape, "edtY"), QStringLiteral("333"));
    const core::Tpage& edited = *project.book()->GetChapter(1)->GetPage(0);
    ASSERT_EQ(edited.Count(), 8);
    ASSERT_EQ(edited.GetElement(7)->top(), 333);
    const std::string before = withoutPlaces(edited);

    EXPECT_EQ(saveAndReopen(project, e, files.filePath(QStringLiteral("saved/edited.pw"))), before);
    EXPECT_NE(before.find("actionid=\"2\""), std::string::npos) << "the action is part of what is compared";
    core::GlobalUILanguage.reset();
}

TEST(ElementEditingSaved, EveryKindOfElementChangedInTheEditorReadsBackAsItWasSaved)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    QTemporaryDir files;
    const std::vector<editingtest::EveryKind> kinds = editingtest::EveryKindOfElement(files);
    ASSERT_FALSE(kinds.empty());
    EditingFixture e;
    editingtest::GoToPageThreeOnEveryAction(e);
    core::TProject project;
    ASSERT_TRUE(openInEditor(project, e));
    editingtest::InsertEveryKind(e, kinds, [&](const editingtest::EveryKind& k, int index) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(e.page().Count(), index + 1) << e.dialogs.warnings.join(u' ').toStdString();
        if (e.page().Count() != index + 1)
            return false;
        e.select(index);
        framestest::typeInto(e.control<QSpinBox>(k.kind, "edtY"), QStringLiteral("300"));
        if (dynamic_cast<core::TActionElem*>(e.page().GetElement(index)))
            e.editing().ShowActionEditor();
        return true;
    });
    const core::Tpage& edited = *project.book()->GetChapter(1)->GetPage(0);
    ASSERT_EQ(edited.Count(), 4 + int(kinds.size()));
    const std::string before = withoutPlaces(edited, true);
    EXPECT_EQ(saveAndReopen(project, e, files.filePath(QStringLiteral("saved/every.pw")), true), before);
    for (const char* kept : { "top=\"300\"", "actionid=\"1\"", "content2=\"Body\"", "filetype=\"4\"", "*.gif" })
        EXPECT_NE(before.find(kept), std::string::npos) << kept << " is part of what is compared";
    core::GlobalUILanguage.reset();
}
