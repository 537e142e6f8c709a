#pragma once

#include "pageeditor/elements/elementoperations.h"

#include <QString>

namespace pageeditor {

struct TextContentEdit {
    bool changed = false;
    QString elementXml; // the element's XML after the change
};

// The text dialog in edit mode on the text element at `index` (two fields for an "Introduction" dynamic
// text). A change is any difference, case included; a cancelled or unchanged dialog changes nothing.
TextContentEdit EditTextContent(EditContext& context, int index);

} // namespace pageeditor
