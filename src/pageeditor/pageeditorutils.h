#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QImage;

namespace pageeditor {

// Zoom of the editor's slider position p (0..200): 50..600 percent.
int ZoomPercent(int p);
// The slider position of the next multiple of 10 percent above or below, clamped to 0..200.
int ZoomInPosition(int p);
int ZoomOutPosition(int p);

// The largest rectangle of the content's aspect ratio centred in the box (small content is enlarged).
QRect FitRectInBox(const QRect& content, const QRect& box);
// A form size enlarged to at least the given fractions of the screen; never smaller than `form`.
QSize EnsureMinFormSize(const QSize& form, const QSize& screen, double heightFraction, double widthFraction);
// Clears `target` to opaque white and draws the picture into it fitted; false (target untouched) when the
// picture cannot be read.
bool DrawImageFitted(const QString& pictureFile, QImage& target);

// The path itself when no such file exists, else the first free "name(n).ext", n = 1, 2, ...
QString MakeUniqueFileName(const QString& path);
QString FileNameFromUrl(const QString& url);
QString FileNameWithoutExt(const QString& path);
// The name a style is shown by in the frames: the picker item's name, without the number a project package
// gives its copy ("star_2.swf" -> "star"); the action button's movie goes by its group, "Action Button";
// "None" for no style.
QString StyleCaption(const QString& stylePath);
QString GetLastDotPart(const QString& text);
bool ForceFolder(const QString& folder);
// Appends the non-empty pieces between delimiters.
void SplitByChar(const QString& text, QChar delimiter, QStringList& target);
// ASCII letters and digits only; true for the empty text.
bool IsAlphaNumeric(const QString& text);

// Colours in the order 0x00BBGGRR become ARGB.
quint32 ColorToOpaqueArgb(quint32 colour);
quint32 ColorToArgbPercent(quint32 colour, int opacityPercent);
quint32 AlphaOfArgb(quint32 argb);

// The longest prefix (always shorter than the text) whose width plus that of "..." fits, followed by
// "..."; empty when the text is empty, the width is not positive or "..." alone does not fit. Callers test
// the full width first.
QString EllipsizeText(const QFontMetrics& metrics, const QString& text, int maxWidth);
// The caption of a click-action type, empty above 10.
QString ActionTypeName(int type);

} // namespace pageeditor
