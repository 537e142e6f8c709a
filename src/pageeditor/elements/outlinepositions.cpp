/*
 * Converts between element indexes and positions in the outline, and supplies the node captions.
 * Elements count upwards from 1 while the outline runs from the top layer down, so each conversion
 * is a subtraction from the child count. ElementNodeCaptions yields captions in that same order,
 * and the position functions rely on it.
 */
#include "pageeditor/elements/outlinepositions.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"

namespace pageeditor {

int ElementNodePosition(int childCount, int element)
{
    // With 3 children, element 3 is at position 0 and element 1 at position 2; NodeElement is the
    // inverse.
    return element >= 1 && element <= childCount ? childCount - element : -1;
}

int NodeElement(int childCount, int position)
{
    return position >= 0 && position < childCount ? childCount - position : -1;
}

int InsertNodePosition(int childCount, int element)
{
    // There is one element more than nodes now; an index past the top goes first, one below 1 last.
    const int position = childCount + 1 - element;
    // With 3 nodes before the insertion, new element 4 goes to position 0, element 2 to position
    // 2, and element 1 to position 3, after the last node.
    return position < 0 ? 0 : position > childCount ? childCount : position;
}

// With 10 nodes, indexes from 6 up are searched from the end.
bool SearchPageNodeBackwards(int globalIndex, int nodeCount) { return globalIndex >= nodeCount / 2 + 1; }

namespace {

QString kindWord(const core::TBaseElem& element)
{
    if (element.Is<core::Tdytxt>())
        return QStringLiteral("dytxt");
    if (element.Is<core::Tbutxt>())
        return QStringLiteral("butxt");
    if (element.Is<core::Ttxt>())
        return QStringLiteral("txt");
    if (const auto* image = dynamic_cast<const core::Timg*>(&element)) {
        switch (image->filetype()) {
        case 1:
            return QStringLiteral("SWF");
        case 2:
            return QStringLiteral("youtube");
        case 3:
            return QStringLiteral("flickr");
        default:
            return QStringLiteral("image");
        }
    }
    if (element.Is<core::Tgal>())
        return QStringLiteral("gallery");
    if (element.Is<core::Tsnds>())
        return QStringLiteral("Music");
    if (element.Is<core::Tvim>())
        return QStringLiteral("Vimeo");
    if (element.Is<core::Tvid>())
        return QStringLiteral("Video");
    if (element.Is<core::Tarea>())
        return QStringLiteral("Shape");
    // Other classes are named by their class name without its first letter.
    return element.ClassName().mid(1);
}

} // namespace

QString GetElementCaption(const core::TBaseElem* element)
{
    if (!element)
        return {};
    return element->caption().isEmpty() ? kindWord(*element) : element->caption();
}

QStringList ElementNodeCaptions(const core::Tpage& page)
{
    QStringList captions;
    // Stopping at 1 leaves out the page picture; a page with no other element gives an empty list.
    for (int i = page.Count() - 1; i >= 1; --i)
        captions << GetElementCaption(page.GetElement(i));
    return captions;
}

} // namespace pageeditor
