#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace import::ui {

// The import dialog's arithmetic, free of widgets.

// A page of w x h shown in the preview: 250 high when w / h is at most 1.2, else 300 wide; empty for an
// empty page.
QSize PreviewShownSize(int w, int h);

// Where the two dimension lines and the page go in a preview area: the height line left of the page, the
// width line above it, both 6 pixels off, the whole centred (the width line 33 pixels higher).
struct PreviewPlacement {
    QRect widthLine;
    QRect heightLine;
    QRect page;
};
PreviewPlacement PlacePreview(const QSize& area, const QSize& shown, int lineThickness);

// The width of each language tab: what the file group leaves beside the "+" button, shared, at most 48.
int LanguageTabWidth(int groupWidth, int multiWidth, int sheets);

// The file count under the picture list: this sheet's rows over the first sheet's count.
QString FileCountCaption(const QString& label, int rows, int firstSheetCount, bool onFirstSheet);

// The name of a page's preview movie: tied to the document's full path, so that another document of the
// same name never shows a page of this one.
QString PreviewSwfName(const QString& pagesFolder, const QString& document, int pageNumber);

} // namespace import::ui
