#pragma once

#include <QPixmap>
#include <QString>

namespace pageeditor::ui {

// The window's skin pictures from the program folder's skin/PageEditor/. A missing picture gives a plain
// one drawn with the caption, and one log line.
enum class SkinState { Normal, Hot, Down };
QPixmap PageEditorSkinPicture(const QString& name, SkinState state, const QSize& size, const QString& caption);
QString PageEditorSkinFolder();

} // namespace pageeditor::ui
