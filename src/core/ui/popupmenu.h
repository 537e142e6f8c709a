#pragma once

class QMenu;
class QWidget;

namespace core::ui {

// Pops the menu up with its top-left corner at the button's bottom-left corner.
void PopupMenuUnder(QWidget* button, QMenu* menu);

} // namespace core::ui
