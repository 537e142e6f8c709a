#pragma once

#include <QString>

namespace pageeditor {

// Process-wide values of the page editor. Folder paths end with "/". The style paths are the current
// choices of the style pickers; the two stock paths are empty unless a stock item waits for the next
// insertion. All are used on the GUI thread only.
extern QString PageEditorWorkFolder;
extern QString PageEditorResFolder;
// Size of the open page in movie pixels.
extern int CanvasWidth;
extern int CanvasHeight;

extern QString BubbleStyle;
extern QString DynamicTextStyle;
extern QString ShapeStyle;
extern QString GalleryStyle;
extern QString VideoSkin;
extern QString SoundSkin;
extern QString ImageMask;
extern QString StockImagePath;
extern QString StockSwfPath;

// Sets PageEditorWorkFolder (a trailing "/" is added) and PageEditorResFolder beneath it.
void SetPageEditorWorkFolder(const QString& workFolder);
// Empties every style and stock path.
void ClearPageEditorStyles();

} // namespace pageeditor
