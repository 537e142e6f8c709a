#pragma once

#include <QString>

class QWidget;

namespace app {
class TMainForm;
}

// Offscreen windows and web views (no sandbox: benchmarks may run as root); before the QApplication.
void ChooseOffscreenWebEngine();

// The program's modules made ready as its start does, for a main window run offscreen in a benchmark:
// the program folder given, the user's and runtime folders and the temporary folder under `root`.
// Returns the program folder with its trailing separator.
QString PrepareProgramForBench(const QString& programFolder, const QString& root);

// Shows the window and lets it settle for a second, as a user's first click comes after the window is up.
void ShowSettled(QWidget& window);

// Undoes PrepareProgramForBench, after the last window has gone.
void FinishProgramForBench();

// Waits in the event loop (asking the viewer every 20 ms, so that the asking weighs nothing on its start)
// until the design preview's viewer has shown its first spread. Returns that moment in ms since the epoch,
// by the viewer's own clock (its page's time origin plus its first-shown time), or -1 after `timeoutMs`.
double WaitForFirstSpread(app::TMainForm& form, int timeoutMs);
