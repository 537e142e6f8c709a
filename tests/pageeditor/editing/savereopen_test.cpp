// A page decorated in the editor is saved as a project package and opened into another work folder: the
// book reads back as it was written, the places of its files aside.
#include "editingfixture.h"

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
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

namespace {

// The page's elements as XML, one a line, every file path cut to its file name without the number a package
// adds to keep names apart ("photo_0.png").
std::string withoutPlaces(const core::Tpage& page)
{
    static const QRegularExpression path(QStringLiteral("[^<>\"|*]*[/\\\\]([^/\\\\<>\"|*]+)"));
    static const QRegularExpression number(QStringLiteral("_\\d+(\\.\\w+)"));
    QStringList elements;
    for (int i = 0; i < page.Count(); ++i)
        elements
            << page.GetElement(i)->GetXml().replace(path, QStringLiteral("\\1")).replace(number, QStringLiteral("\\1"));
    return elements.join(u'\n').toStdString();
}

void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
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
    project.book()->AssignFrom(*e.f.book);
    const QString work = core::GetWorkFolder(true);
    core::TKlayout layout;
    layout.SaveToFile(work + QStringLiteral("files/data/layout.xml"));
    writeText(work + QStringLiteral("files/data/toc.xml"), "<contents/>");
    e.window().SetBook(project.book(), work, 1);
    e.window().resize(1200, 760);
    e.window().show();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().session().pageReady(); }));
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

    const QString package = files.filePath(QStringLiteral("saved/edited.pw"));
    project.SetProjectName(package);
    project.Change();
    {
        importtest::StandInHost host;
        ASSERT_EQ(projectfile::SaveProjectFile(project, host), projectfile::FileJobResult::Done)
            << host.log.join(u' ').toStdString();
    }
    e.window().close();
    core::ResetWorkFolder();
    ASSERT_NE(core::GetWorkFolder(true), work);
    importtest::StandInHost host;
    host.project = std::make_unique<core::TProject>();
    ASSERT_EQ(projectfile::OpenProjectFile(package, false, *host.project, host), projectfile::FileJobResult::Done)
        << host.log.join(u' ').toStdString();
    const core::Tpage& opened = *host.project->book()->GetChapter(1)->GetPage(0);
    EXPECT_EQ(withoutPlaces(opened), before);
    EXPECT_NE(before.find("actionid=\"2\""), std::string::npos) << "the action is part of what is compared";
    core::GlobalUILanguage.reset();
}
