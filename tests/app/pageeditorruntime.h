#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mainformtest {

// Registers for the page-editor role a test runtime that answers as the canvas does: de_xmlcomplete queued
// after as_loadxml, de_select at once for as_select; every other request succeeds.
void RegisterScriptedPageEditorRuntime();
// Raises a notification from the page-editor movie now playing in `flash` (a TShockwaveFlashEx).
void RaisePageEditorNotification(QWidget* flash, const QString& name, const QStringList& args);

} // namespace mainformtest
