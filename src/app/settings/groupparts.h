#pragma once

#include "app/settings/settingspanel.h"

#include <QToolButton>

namespace app {

// One collapsible group of the settings panel: a header that opens and closes it over a body whose
// controls the search filter places.
struct SettingsPanel::GroupParts {
    int index = 0;
    QWidget* frame = nullptr;
    QToolButton* header = nullptr;
    QWidget* body = nullptr;
    void setOpen(bool open);
};

// Rows are 30 pixels high; a control keeps its own height, at most 26.
template <class W>
W* SettingsPanel::place(W* widget, const char* name, int row, int x, int width, const QString& keywords)
{
    GroupParts& group = *m_groups.back();
    widget->setParent(group.body);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, 0, width, widget->sizeHint().height() > 0 ? qMin(widget->sizeHint().height(), 26) : 22);
    m_controls.insert(widget->objectName(), widget);
    m_placed.push_back({ widget, group.index, row, 30, keywords });
    return widget;
}

} // namespace app
