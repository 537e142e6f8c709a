#pragma once

#include "pageeditor/dialogs/elementsfolder.h"

#include <QImage>
#include <QWidget>

namespace pageeditor::ui {

// Thumbnails in captioned groups, drawn by the widget itself. A picture is read the first time its item is
// painted; one that cannot be read shows an empty frame and is never read again.
class TThumbGrid : public QWidget {
    Q_OBJECT
public:
    enum LoadState { NotLoaded = 0, Loaded = 1, Failed = 2 };

    explicit TThumbGrid(QWidget* parent = nullptr);

    void setThumbSize(const QSize& size);
    void setShowCaption(bool show);
    void setShowItemBorder(bool show);
    void setGroups(const QList<TElementGroup>& groups);
    const QList<TElementGroup>& groups() const { return m_groups; }

    // Selects the item with that thumbnail path (case ignored); false when there is none.
    bool selectPath(const QString& path);
    void selectFirst();
    QString selectedPath() const;
    LoadState loadState(int group, int index) const;
    QRect itemRect(int group, int index) const;
    // The bottom of the last item, for the picker's height.
    int contentBottom() const;

    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

signals:
    void itemClicked(const QString& thumbnail);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QImage picture;
        LoadState state = NotLoaded;
    };
    void layoutItems(int width);
    void load(int group, int index);

    QList<TElementGroup> m_groups;
    QList<QList<Cell>> m_cells;
    QList<QList<QRect>> m_rects;
    QList<QRect> m_headers;
    QSize m_thumb { 82, 82 };
    bool m_showCaption = true;
    bool m_showItemBorder = true;
    int m_selectedGroup = -1;
    int m_selectedIndex = -1;
    int m_bottom = 0;
};

} // namespace pageeditor::ui
