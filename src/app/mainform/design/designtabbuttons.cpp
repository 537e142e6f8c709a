/*
 * Puts a row of checkable buttons in place of a tab widget's own tab bar. The constructor builds a
 * column holding the buttons over the tabs, and the caller places that column through Column().
 * Clicks go to the tab widget, whose currentChanged signal comes back to showCurrent(), so the
 * checked button also follows a page switched from code. An event filter on the pages carries
 * their enabled state over to the buttons through the shared page and button pairs.
 */
#include "app/mainform/design/designtabbuttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

DesignTabButtons::DesignTabButtons(
    QTabWidget& tabs, QWidget* setting, QWidget* templates, QWidget* language, QWidget* layout)
    : QObject(&tabs)
    , m_tabs(tabs)
{
    // Unnamed, so the buttons sit beside the tabs in the language file.
    m_column = new QWidget(tabs.parentWidget());
    // QWIDGETSIZE_MAX is Qt's default maximum, so a smaller value means a width limit was set on
    // the tabs, and the column takes that limit.
    m_column->setFixedWidth(tabs.maximumWidth() < QWIDGETSIZE_MAX ? tabs.maximumWidth() : tabs.width());
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    const struct {
        const char* name;
        QWidget* page;
        const char* caption;
    } buttons[] = {
        { "rbt_setting", setting, "Setting" },
        { "rbt_template", templates, "Template" },
        { "rbt_lang", language, "Language" },
        { "rbt_layout", layout, "Layout" },
    };
    for (const auto& entry : buttons) {
        auto* button = new QToolButton(tabs.parentWidget());
        button->setObjectName(QLatin1String(entry.name));
        button->setText(QLatin1String(entry.caption));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(26);
        button->setEnabled(entry.page->isEnabled());
        row->addWidget(button);
        entry.page->installEventFilter(this);
        // The page pointer is captured by value because the entry belongs to an array that ends
        // with the constructor.
        connect(button, &QToolButton::clicked, this, [this, page = entry.page] { m_tabs.setCurrentWidget(page); });
        m_buttons.append({ entry.page, button });
    }
    // The layout tab has nothing to show yet.
    m_buttons.last().second->hide();
    column->addLayout(row);
    column->addWidget(&tabs, 1);
    tabs.tabBar()->hide();
    connect(&tabs, &QTabWidget::currentChanged, this, &DesignTabButtons::showCurrent);
    // The signal reports later changes only, so the button of the tab already shown is checked
    // here.
    showCurrent();
}

QAbstractButton* DesignTabButtons::Button(const QString& name) const
{
    for (const auto& [page, button] : m_buttons) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

void DesignTabButtons::showCurrent()
{
    // The order of the loop does not matter: an auto-exclusive button refuses to be unchecked
    // while it is the checked one, and is released when its sibling gets setChecked(true).
    for (const auto& [page, button] : m_buttons)
        button->setChecked(page == m_tabs.currentWidget());
}

bool DesignTabButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        for (const auto& [page, button] : m_buttons) {
            // isEnabled() is the effective state, so disabling a parent of the page reaches its
            // button as well.
            if (page == watched)
                button->setEnabled(page->isEnabled());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
