#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QStringList>

class QVBoxLayout;

namespace core::ui {
class BitmapButton;
}

namespace pageeditor::ui {

// The base of the page editor's dialogs: a skinned frame with a title bar and OK/Cancel. Warnings and file
// choosers are virtual so that tests answer them; each warning names its language key.
class TEditorDialog : public core::ui::TBaseForm {
    Q_OBJECT
public:
    explicit TEditorDialog(const QString& title, QWidget* parent = nullptr);

    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

    // The folder the file choosers start in; the last choice's folder afterwards.
    QString folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    // A message box titled "Orlanta Leafwright" with the key's text, and the extra line when given.
    virtual void Warn(const QString& key, const QString& extra = QString());
    // The files chosen; empty when cancelled. The filter is in the program's "caption|patterns" form.
    virtual QStringList ChooseFiles(const QString& filter, bool many);

protected:
    // The area under the title bar for the descendant's controls; the OK/Cancel row lies below it.
    QWidget* body() const { return m_body; }
    // Called by OK: true closes the dialog with result 1.
    virtual bool Accept() { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::ui::SkinTitleBar m_titleBar;
    QWidget* m_body = nullptr;
    QString m_folder;
};

} // namespace pageeditor::ui
