#pragma once

#include <QString>

namespace core {

// Opening files, folders and addresses with the desktop's programs (xdg-open). The path or address is always
// one argument; nothing goes through a shell and no file is executed.

// Opens the folder or file; with Select, the folder that holds the item.
void OpenInExplorer(const QString& path, bool Select);
// Opens the path with its associated program (Direct) or in the file manager; both end in the desktop's opener.
void OpenPath(const QString& path, bool Direct);
// True when the opener started.
bool OpenUrlInBrowser(const QString& URL);

// The default browser's name as the desktop tells it, for the log; "" when unknown. The quote rule that
// takes it from the browser command is core::BrowserPathFromCommand (core/startupreport.h).
QString GetDefaultBrowserPath();

} // namespace core
