/*
 * Stores the page frame's values in the open page and its picture, element 0, and translates
 * between position keywords and their indexes. ApplyPageFrame takes the snapshot first, then edits
 * picture and page, and finally either sends the picture or records a page-properties undo step.
 */
#include "core/book/page.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/elements/pageposition.h"
#include "pageeditor/pageeditoradapter.h"

namespace pageeditor {

namespace {
// The order is the index used by PageFrameValues::position, so entries must not be rearranged.
const char* const kPositions[] = { "left top", "left middle", "left bottom", "center top", "center middle",
    "center bottom", "right top", "right middle", "right bottom", "custom" };
constexpr int kPositionCount = int(std::size(kPositions));
static_assert(kPositionCount == PagePositionCustom + 1);
} // namespace

QString PagePositionKeyword(int index)
{
    return index >= 0 && index < kPositionCount ? QString::fromLatin1(kPositions[index]) : QString();
}

int PagePositionIndex(const QString& position)
{
    for (int i = 0; i < kPositionCount; ++i) {
        if (position == QLatin1String(kPositions[i]))
            return i;
    }
    // An unknown keyword falls back to index 0, "left top".
    return 0;
}

bool ApplyPageFrame(EditContext& context, const PageFrameValues& values)
{
    PageEditorAdapter& adapter = context.adapter;
    core::Tpage* page = adapter.openPage();
    core::TBaseElem* image = page && page->Count() > 0 ? page->GetElement(0) : nullptr;
    if (!image)
        return false;
    SnapshotOpenPage(adapter);

    bool imageChanged = false;
    const QString keyword = PagePositionKeyword(values.position);
    if (!keyword.isEmpty()) {
        if (image->position().compare(keyword, Qt::CaseInsensitive) != 0) {
            image->Setposition(keyword);
            imageChanged = true;
        } else if (values.position == PagePositionCustom) {
            // Under an unchanged keyword, a different box counts as a picture change only for
            // "custom", the one position whose geometry the user sets.
            imageChanged = image->left() != values.left || image->top() != values.top || image->width() != values.width
                || image->height() != values.height;
        }
    }
    // The edits first, so that the landscape box's doubling or halving of the width is what stays.
    image->Setleft(values.left);
    image->Settop(values.top);
    image->Setwidth(values.width);
    image->Setheight(values.height);
    const bool landscapeChanged = page->landscape() != values.landscape;
    // A width of 400 becomes 800 when landscape is switched on; switching off uses integer
    // division, so 401 becomes 200.
    if (landscapeChanged)
        image->Setwidth(values.landscape ? values.width * 2 : values.width / 2);
    page->Setlandscape(values.landscape);
    page->Setstiff(values.hardPage);
    page->Setfoldfx(values.foldLine / 100.0);
    page->Setshadows(values.shadow / 100.0);
    // Alpha fills the top byte above the red-green-blue value. Shifting as unsigned keeps an alpha
    // of 128 or more from making the stored number negative.
    page->Setbgcolor(
        qint64((quint32(AlphaFromTransparency(values.transparency)) << 24) | StoredColorFromWindow(values.color)));

    if (imageChanged)
        adapter.SendModify(image->GetXml(), 0, QString(), true);
    else if (adapter.recordUndo())
        adapter.undo().SaveUndoStep(
            *page, UndoKind::PageProperties, adapter.chapter(), QString(), 0, 0, adapter.page());
    // Tells the caller that the picture's width was doubled or halved and so differs from the one
    // in the frame.
    return landscapeChanged;
}

} // namespace pageeditor
