#pragma once

#include <QPixmap>
#include <QString>

class QPainter;

namespace pageeditor::ui {

// The window's skin pictures from the program folder's skin/PageEditor/. A missing picture gives a plain
// one drawn with the caption, and one log line.
enum class SkinState { Normal, Hot, Down };
QPixmap PageEditorSkinPicture(const QString& name, SkinState state, const QSize& size, const QString& caption,
    const QString& extension = QStringLiteral(".png"));
QString PageEditorSkinFolder();

// Fills a tool strip (the editor's and the property frames') with skin/PageEditor/ToolLine.bmp repeated; a
// missing picture leaves a plain light strip and one log line.
void PaintToolStrip(QPainter& painter, const QRect& strip);

} // namespace pageeditor::ui
