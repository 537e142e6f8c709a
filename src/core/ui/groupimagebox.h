#pragma once

#include <QScrollArea>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace core::ui {

// Pictures in captioned groups, one grid of thumbnails per group, under one scroll bar. One item is selected
// in the whole box; a click chooses it (ItemChosen), a selection made from code fires nothing.
class TGroupImageBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TGroupImageBox(QWidget* parent = nullptr);

    void setThumbnailSize(const QSize& size);
    int AddGroup(const QString& caption);
    void AddItem(int group, const QString& picture, const QString& name);
    void ClearGroup(int group);
    void Clear();
    int GroupCount() const { return int(m_groups.size()); }
    int ItemCount(int group) const;
    QString ItemName(int group, int index) const;
    QString ItemPicture(int group, int index) const;
    // Selects the first item of the group with that name (case ignored); false when there is none.
    bool SelectItem(int group, const QString& name);
    int SelectedGroup() const { return m_selectedGroup; }
    QString SelectedName() const;
    // The on-screen rectangle of an item, in the box's coordinates (for tests and hints).
    QRect ItemRect(int group, int index) const;

signals:
    void ItemChosen(int group, const QString& name, const QString& picture);

protected:
    // The grids' heights follow the width: a box filled before it was laid out is fitted again.
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Group {
        QLabel* caption = nullptr;
        QListWidget* grid = nullptr;
    };
    void fitGrid(QListWidget& grid) const;
    void selectOnly(int group, QListWidgetItem* item);

    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QList<Group> m_groups;
    QSize m_thumbnail { 110, 90 };
    int m_selectedGroup = -1;
};

} // namespace core::ui
