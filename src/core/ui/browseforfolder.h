#pragma once

#include <QString>

class QWidget;

namespace core::ui {

// The folder picker: folders only, opened at RootFolder when one is given, application-modal (every other
// window of the program waits). True with the chosen folder (ending with "/"), false when cancelled.
bool BrowseForFolder(const QString& Title, const QString& RootFolder, QWidget* Owner, QString& Folder);

} // namespace core::ui
