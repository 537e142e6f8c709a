#pragma once

#include <QString>

namespace app {
class TMainForm;
}

// Offscreen windows and web views (no sandbox: benchmarks may run as root); before the QApplication.
void ChooseOffscreenWebEngine();

// The program's modules made ready as its start does, for a main window run offscreen in a benchmark:
// the program folder given, the user's and runtime folders and the temporary folder under `root`.
// Returns the program folder with its trailing separator.
QString PrepareProgramForBench(const QString& programFolder, const QString& root);

// When the design preview's viewer first showed a spread (its own clock, ms); negative until it has.
double ViewerFirstShownMs(app::TMainForm& form);
