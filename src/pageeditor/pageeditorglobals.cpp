/*
 * Defines the page editor's shared values and the two functions that set the folders and reset the
 * styles.
 */
#include "pageeditor/pageeditorglobals.h"

namespace pageeditor {

QString PageEditorWorkFolder;
QString PageEditorResFolder;
int CanvasWidth = 0;
int CanvasHeight = 0;

QString BubbleStyle;
QString DynamicTextStyle;
QString ShapeStyle;
QString GalleryStyle;
QString VideoSkin;
QString SoundSkin;
QString ImageMask;
QString StockImagePath;
QString StockSwfPath;

// "D:/Books" gives "D:/Books/" and "D:/Books/PageEditor/". An empty folder leaves both empty, as
// adding the slash would point at the root.
void SetPageEditorWorkFolder(const QString& workFolder)
{
    PageEditorWorkFolder = workFolder;
    if (!PageEditorWorkFolder.isEmpty() && !PageEditorWorkFolder.endsWith(QLatin1Char('/')))
        PageEditorWorkFolder += QLatin1Char('/');
    PageEditorResFolder
        = PageEditorWorkFolder.isEmpty() ? QString() : PageEditorWorkFolder + QStringLiteral("PageEditor/");
}

// Leaves the folders and the canvas size alone.
void ClearPageEditorStyles()
{
    for (QString* style : { &BubbleStyle, &DynamicTextStyle, &ShapeStyle, &GalleryStyle, &VideoSkin, &SoundSkin,
             &ImageMask, &StockImagePath, &StockSwfPath })
        style->clear();
}

} // namespace pageeditor
