#pragma once

#include "pageeditor/pageeditorview.h"

#include <optional>

namespace pageeditor::ui {

class TPNGButton;

// The drop-down beside an Insert tool, if it has one.
std::optional<InsertPicker> InsertPickerOf(EditorTool tool);
// A narrow button with a down arrow, named and hinted as the window's drop-downs are.
TPNGButton* MakeInsertDropDown(QWidget* parent, InsertPicker picker, int height);

} // namespace pageeditor::ui
