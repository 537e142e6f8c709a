#pragma once

#include <QString>

namespace platform::ui::web {

// Chromium will not start its sandbox for the root user (a common case in containers) and ends the web
// views' processes instead. For root the views run without it; everyone else keeps it, and a switch the
// user set stays as it is. Call before the application object exists. Gives the line for the log, or ""
// when nothing was changed.
QString PrepareWebEngineStart(bool runsAsRoot);
// The same for the user this process runs as.
QString PrepareWebEngineStart();

} // namespace platform::ui::web
