#include "mainformtestfixture.h"

#include "core/project/project.h"
#include "import/importmodule.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"
#include "projectfile/projectfilejobs.h"

#include <QTabWidget>

namespace mainformtest {

using platform::ui::TestFlashRuntime;

void MainFormTest::SetUp()
{
    import::InitImportModule();
    // Registered before the form is constructed, so the name already leads to the test movie when
    // the window first needs it.
    TestFlashRuntime::Register(QStringLiteral("bookviewer"));
    form = std::make_unique<app::TMainForm>();
    form->Boxes = boxes.boxes();
    form->Clock = [this] { return now; };
    // The capture copies the recorder's ChooseFile before the assignment replaces it; calling
    // form->Boxes.ChooseFile inside would recurse without end.
    form->Boxes.ChooseFile = [this, choose = form->Boxes.ChooseFile](const QString& filter) {
        log << QStringLiteral("choose ") + filter;
        return choose(filter);
    };
    // The save dialog's stand-in: a completed save clears the changed mark, as the package job does.
    form->SaveAs = [this](bool saveAs) {
        log << QStringLiteral("saveas %1").arg(saveAs ? 1 : 0);
        // The empty name stands for a save that was not completed, and the project keeps its
        // changed mark.
        if (!saveCompletes)
            return QString();
        form->Project()->SetModified(false);
        return path(QStringLiteral("saved.pw"));
    };
    auto fakeImport = std::make_unique<FakeImport>(log);
    fakeImport->mainWindow = form->Handle();
    import = fakeImport.get();
    form->Hooks().import = std::move(fakeImport);
    auto fakePublish = std::make_unique<FakePublish>(log);
    publish = fakePublish.get();
    form->Hooks().publish = std::move(fakePublish);
    form->Hooks().welcome = std::make_unique<FakeWelcome>(log);
    form->Hooks().pageEditor = std::make_unique<FakeEditor>(log);
    form->UpdateCommandStates();
}

void MainFormTest::TearDown()
{
    form.reset();
    platform::ui::RegisterFlashRuntime(QStringLiteral("bookviewer"), {});
}

// The clock moves 5 seconds before and after the click, so neither this command nor the test's
// next one falls close to its predecessor.
void MainFormTest::openDesign(int pages)
{
    import->pages = pages;
    now += 5000;
    form->rbt_newClick();
    now += 5000;
}

TestFlashRuntime* MainFormTest::movie() const { return dynamic_cast<TestFlashRuntime*>(form->swf_design->Runtime()); }

bool MainFormTest::tabsEnabled() const
{
    return form->tsSetting->isEnabled() && form->tsLanguage->isEnabled() && form->tsLayout->isEnabled()
        && form->rpc_design_right->isEnabled();
}

// Tests pass an earlier log.size() to count only newer entries; a start at or past the end gives
// 0.
int MainFormTest::countFrom(qsizetype from, const QString& start) const
{
    int count = 0;
    for (qsizetype i = from; i < log.size(); ++i)
        count += log.at(i).startsWith(start) ? 1 : 0;
    return count;
}

// A failed ASSERT here returns only from this helper, so the calling test carries on.
void MainFormTest::savePackage(const QString& file)
{
    form->Project()->SetProjectName(file);
    form->Project()->Change();
    ASSERT_EQ(projectfile::SaveProjectFile(*form->Project(), form->FileHost()), projectfile::FileJobResult::Done);
}

} // namespace mainformtest
