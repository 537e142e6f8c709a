#pragma once

#include "app/mainform/hooks.h"
#include "support/programlanguage.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

namespace app {
class TMainForm;
}
namespace import::ui {
class TImportForm;
}

namespace mainformtest {

// Runs the event loop until the condition holds or the time is up; the condition's last value.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The message boxes of a main window, answered by the test and recorded as "ask <text>" / "warn <text>".
struct BoxRecorder {
    QStringList log;
    int answer = QMessageBox::No;
    QStringList files; // handed out by ChooseFile and ChooseFiles in turn, one at a time; none when used up

    app::MessageBoxes boxes()
    {
        app::MessageBoxes result;
        result.Ask = [this](const QString& text, const QString&) {
            log << QStringLiteral("ask ") + text;
            return answer;
        };
        result.Warn = [this](const QString& text, const QString&) { log << QStringLiteral("warn ") + text; };
        result.ChooseFile = [this](const QString& filter) {
            log << QStringLiteral("choose ") + filter;
            return files.isEmpty() ? QString() : files.takeFirst();
        };
        result.ChooseFiles = [this](const QString&, const QString&) {
            log << QStringLiteral("choose files");
            return files.isEmpty() ? QStringList() : QStringList { files.takeFirst() };
        };
        return result;
    }
};

// Acts once on the import dialog when it is the modal window and its reader is done (and `ready` holds),
// as a user would: `act` gets the dialog.
class ImportDialogDriver {
public:
    using Action = std::function<void(import::ui::TImportForm&)>;
    explicit ImportDialogDriver(Action act, std::function<bool(import::ui::TImportForm&)> ready = {});
    bool acted() const { return m_acted; }

private:
    QTimer m_poll;
    bool m_acted = false;
};

// The pagewing_* work folders in the temp root.
QStringList WorkFoldersIn(const QString& tempRoot);

// The language file of the program folder, loaded for the lifetime of the object.
using LanguageLoaded = testsupport::ProgramLanguage;

// The main window with the real importer and the book viewer's runtime, answering through Boxes; Now is what
// its click guard reads, moved on two seconds a click. Not shown yet.
std::unique_ptr<app::TMainForm> NewMainForm(BoxRecorder& boxes, qint64& now);

// The main window on screen with the book viewer's runtime, answering through Boxes; its New Project imports
// Pdf, written first with a page for each text. Now is what its click guard reads, moved on two seconds a
// click. Null when the window never showed.
std::unique_ptr<app::TMainForm> ShowMainForm(
    BoxRecorder& boxes, const QString& pdf, const QStringList& pageTexts, qint64& now);

} // namespace mainformtest
