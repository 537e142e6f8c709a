/*
 * Does nothing on a null pointer; popup() returns without waiting for a choice.
 */
#include "core/ui/popupmenu.h"

#include <QMenu>
#include <QWidget>

namespace core::ui {

void PopupMenuUnder(QWidget* button, QMenu* menu)
{
    if (!button || !menu)
        return;
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace core::ui
