#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QToolButton;

namespace pageeditor::ui {

// A one-column list of paths with Add, Delete, Move up and Move down. Delete needs a selection, Move up a row
// that is not the first, Move down one that is not the last. The column keeps a fixed width while the list
// has fewer rows than wideFrom, then fills the list.
class TListEditor : public QWidget {
    Q_OBJECT
public:
    TListEditor(int columnWidth, int wideFrom, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;

    QStringList rows() const;
    void setRows(const QStringList& rows);
    void appendRows(const QStringList& rows);
    void select(int row);

signals:
    void addClicked();

private:
    void move(int by);
    void updateButtons();

    QListWidget* m_list = nullptr;
    int m_columnWidth;
    int m_wideFrom;
};

} // namespace pageeditor::ui
