#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace skinpictures {

// The repository root the pictures are written under (ends with "/").
extern QString g_root;

void save(const QImage& image, const QString& relative, const char* format);
QImage filled(int w, int h, const QColor& color);
// A vertical gradient from top to bottom.
QImage gradient(int w, int h, const QColor& top, const QColor& bottom);
// The picture with a line of the edge colour along the sides asked for.
QImage edged(QImage image, const QColor& edge, bool left, bool right, bool bottom);

// The main window's two skins (skin/welcome/, skin/design/) and its shared pictures in skin/.
void writeMainWindowSkin();
// The page editor's tool pictures (skin/PageEditor/).
void writePageEditorSkin();
// The About window's and splash's picture (skin/about.png).
void writeAboutPicture();

} // namespace skinpictures
