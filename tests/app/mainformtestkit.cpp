/*
 * Builds main windows whose message boxes and click clock belong to the test, and answers the
 * import dialog from a timer, because a modal dialog holds up the code that opened it.
 * ShowMainForm queues a freshly written PDF as the next file to be chosen and then goes through
 * NewMainForm. The window's hooks keep references to the BoxRecorder and to `now`, so both must
 * outlive it.
 */
#include "mainformtestkit.h"

#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/uilanguage.h"
#include "import/importmodule.h"
#include "support/testpdf.h"
#include "import/ui/importform.h"

#include <QApplication>
#include <QDateTime>
#include <QWindow>
#include <QDir>

namespace mainformtest {

QStringList WorkFoldersIn(const QString& tempRoot)
{
    return QDir(tempRoot).entryList({ QStringLiteral("pagewing_*") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

ImportDialogDriver::ImportDialogDriver(Action act, std::function<bool(import::ui::TImportForm&)> ready)
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this, act = std::move(act), ready = std::move(ready)] {
        auto* form = qobject_cast<import::ui::TImportForm*>(QApplication::activeModalWidget());
        if (m_acted || !form || form->IsReading() || (ready && !ready(*form)))
            return;
        // Marked and stopped before `act` runs, since `act` may spin an event loop in which the
        // poll would fire again.
        m_acted = true;
        m_poll.stop();
        act(*form);
    });
    m_poll.start();
}

std::unique_ptr<app::TMainForm> NewMainForm(BoxRecorder& boxes, qint64& now)
{
    import::InitImportModule();
    app::RegisterBookViewerRuntime();
    auto form = std::make_unique<app::TMainForm>();
    form->Boxes = boxes.boxes();
    // The step is added before the value is returned, so the first reading is already `now` +
    // 2000.
    form->Clock = [&now] { return now += 2000; };
    return form;
}

std::unique_ptr<app::TMainForm> ShowMainForm(
    BoxRecorder& boxes, const QString& pdf, const QStringList& pageTexts, qint64& now)
{
    std::vector<importtest::TestPage> pages;
    for (const QString& text : pageTexts)
        pages.push_back({ 612, 792, 0, text, true });
    boxes.files = { importtest::WriteFile(pdf, importtest::BuildPdf(pages)) };
    now = QDateTime::currentMSecsSinceEpoch() + 86400000; // the guard would refuse a click this soon
    auto form = NewMainForm(boxes, now);
    form->show();
    if (!WaitUntil([&] { return form->windowHandle() && form->windowHandle()->isExposed(); }, 20000))
        return nullptr;
    return form;
}

} // namespace mainformtest
