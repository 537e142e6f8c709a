#pragma once

#include <QObject>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace app {

// The buttons over the design page's left tabs (rbt_setting, rbt_template, rbt_lang, and rbt_layout, which
// stays hidden) that stand in for the tab bar: a click shows the tab, the shown tab's button is down, and a
// button follows its tab page's enabled state.
class DesignTabButtons : public QObject {
    Q_OBJECT
public:
    // Pages in button order: setting, template, language, layout. The tab bar is hidden; the returned
    // column holds the buttons over the tabs and takes the tabs' place in their layout.
    DesignTabButtons(QTabWidget& tabs, QWidget* setting, QWidget* templates, QWidget* language, QWidget* layout);
    QWidget* Column() const { return m_column; }
    QAbstractButton* Button(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent();

    QTabWidget& m_tabs;
    QWidget* m_column = nullptr;
    QList<QPair<QWidget*, QAbstractButton*>> m_buttons;
};

} // namespace app
