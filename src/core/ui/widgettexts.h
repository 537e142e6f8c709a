#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace core::ui {

// The one place that says how the language files see a widget tree, shared by translating a form and by
// writing its captions, so that both nest elements the same way.
//
// A widget's "Caption" is its `caption` property when it has one, else the text of a button or label, the
// title of a group box, the tab text of a tab page, or the window title of a top-level widget. Its "Hint"
// is the tool tip. Unnamed widgets and Qt's own ("qt_…") are transparent: their children count as children
// of the nearest named ancestor.
bool HasCaption(const QWidget* widget);
QString CaptionOf(const QWidget* widget);
void SetCaption(QWidget* widget, const QString& caption);

QString HintOf(const QWidget* widget);
void SetHint(QWidget* widget, const QString& hint);

bool IsTransparent(const QWidget* widget);

// The named child widgets of a widget in creation order, looking through transparent ones.
QList<QWidget*> NamedChildren(const QWidget* widget);

// The name of a form's element inside "Forms": its class name without namespaces.
QString FormClassName(const QWidget* form);

} // namespace core::ui
