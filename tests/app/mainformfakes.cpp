/*
 * Plays the import dialog and the publisher without any window: each call writes its entry into
 * the shared log first, runs the test's callback if one is set, and returns the outcome the test
 * prepared.
 */
#include "mainformfakes.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/workermessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mainformtest {

int FakeImport::ShowImportForm(core::TProject& project)
{
    m_log << QStringLiteral("import");
    if (seen)
        seen(project);
    core::TBookEx* book = project.book();
    core::Tchapter* chapter = book->Count() ? book->GetChapter(0) : book->AddChapter();
    for (int n = 0; n < pages; ++n)
        chapter->AddPage();
    if (result == app::HookDone && pages > 0) {
        // The first message is sent and handled before the call returns, the second is only
        // queued; draining the queue here lets the main window deal with it before the result
        // comes back.
        platform::SendMessage(mainWindow, core::CM_PREPARE_WORK_FILES);
        platform::PostMessage(mainWindow, core::CM_PROJECT_READY);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return result;
}

// The layout is rebuilt before the publisher runs.
app::PublishOutcome FakePublish::PublishProject(core::TProject&, int kind)
{
    const bool layout = QFileInfo::exists(core::GetBookDataFolder(true) + QStringLiteral("layout.xml"));
    m_log << QStringLiteral("publish %1%2").arg(kind).arg(layout ? "" : " without layout");
    if (during)
        during();
    return outcome;
}

app::PublishOutcome FakePublish::PublishBatch(core::TProject&)
{
    m_log << QStringLiteral("batch");
    if (during)
        during();
    return outcome;
}

} // namespace mainformtest
