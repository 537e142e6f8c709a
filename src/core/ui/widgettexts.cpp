/*
 * Reads and writes the text of a widget whatever its kind, and walks a widget tree by object name.
 * HasCaption(), CaptionOf() and SetCaption() test the same kinds, the latter two in an order that
 * decides which text counts, so a new kind has to be added to all three. NamedChildren() relies on
 * IsTransparent() to decide which containers to look through.
 */
#include "core/ui/widgettexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

namespace core::ui {

namespace {

const char kCaptionProperty[] = "caption";

// Finds only properties declared in the class; one added at run time with setProperty() is not
// seen.
bool hasCaptionProperty(const QWidget* widget) { return widget->metaObject()->indexOfProperty(kCaptionProperty) >= 0; }

// A tab page sits in the tab widget's internal stack.
QTabWidget* tabWidgetOf(const QWidget* page)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    // The parents alone do not prove a tab page: indexOf() gives -1 for a widget that is not one
    // of the tabs.
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

} // namespace

bool HasCaption(const QWidget* widget)
{
    return hasCaptionProperty(widget) || qobject_cast<const QAbstractButton*>(widget)
        || qobject_cast<const QLabel*>(widget) || qobject_cast<const QGroupBox*>(widget) || tabWidgetOf(widget)
        || widget->isWindow();
}

QString CaptionOf(const QWidget* widget)
{
    // Comes first, so that a declared property wins over the built-in text, for instance on a
    // button that has both.
    if (hasCaptionProperty(widget))
        return widget->property(kCaptionProperty).toString();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (QTabWidget* tabs = tabWidgetOf(widget))
        return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(widget)));
    if (widget->isWindow())
        return widget->windowTitle();
    return QString();
}

// A widget of none of these kinds is left unchanged.
void SetCaption(QWidget* widget, const QString& caption)
{
    if (hasCaptionProperty(widget))
        widget->setProperty(kCaptionProperty, caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(caption);
    else if (QTabWidget* tabs = tabWidgetOf(widget))
        tabs->setTabText(tabs->indexOf(widget), caption);
    else if (widget->isWindow())
        widget->setWindowTitle(caption);
}

QString HintOf(const QWidget* widget) { return widget->toolTip(); }

void SetHint(QWidget* widget, const QString& hint) { widget->setToolTip(hint); }

bool IsTransparent(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() || name.startsWith(QLatin1String("qt_"));
}

QList<QWidget*> NamedChildren(const QWidget* widget)
{
    QList<QWidget*> named;
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Dialogs and other windows owned by the widget are top-level themselves, so they are left
        // out.
        if (!childWidget || childWidget->isWindow())
            continue;
        // The children of a transparent widget take its place: A, an unnamed panel with B and C,
        // then D give A, B, C, D.
        if (IsTransparent(childWidget))
            named += NamedChildren(childWidget);
        else
            named.append(childWidget);
    }
    return named;
}

QString FormClassName(const QWidget* form)
{
    // A class without Q_OBJECT reports the name of its nearest base that has it.
    const QString name = QString::fromLatin1(form->metaObject()->className());
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

} // namespace core::ui
