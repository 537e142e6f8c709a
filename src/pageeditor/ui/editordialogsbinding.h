#pragma once

#include "pageeditor/elements/editordialogs.h"

#include <QPointer>
#include <QWidget>

namespace pageeditor::ui {

// The element operations' dialogs as the user sees them: the add dialogs over the window, each starting in
// the folder the editor's configuration remembers for its kind and remembering the folder chosen.
class EditorDialogsBinding : public EditorDialogs {
public:
    explicit EditorDialogsBinding(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void SetParent(QWidget* parent) { m_parent = parent; }

    int AddText(QString& text, QString& text2, int layout, int mode) override;
    int AddMedia(int kind, QString& path, int mode) override;
    int AddGallery(QString& path, int mode) override;
    int AddOnlineMedia(int kind, QString& value, int mode) override;
    int AddSwf(QString& path, int mode) override;
    int MusicList(QString& path, int mode) override;
    // A message box; tests replace it.
    void Warn(const QString& text) override;

protected:
    QWidget* parent() const { return m_parent; }

private:
    QPointer<QWidget> m_parent;
};

} // namespace pageeditor::ui
