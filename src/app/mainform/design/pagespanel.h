#pragma once

#include <QList>
#include <QObject>
#include <QSize>

#include <functional>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class QSlider;
class QTimer;
class QWidget;
class QPoint;
class QRect;

namespace core {
class TProject;
class TTocXmlEx;
}
namespace preview {
class TFlashAdapter;
}

namespace app {

// Thumbnail size and columns of the page grid for a slider position (1 to 10, 5 the default).
struct ThumbnailGeometry {
    QSize size;
    int columns = 1;
};
ThumbnailGeometry ThumbnailGeometryAt(int position);

// The grid's item for a page's thumbnail picture, captioned with its number.
QListWidgetItem* NewPageThumbItem(const QString& thumbFile, int number);

// The pages tab of the design page: the thumbnail grid, where a page is dropped in front of another to move
// it, and the delete button. Each delete click removes its thumbnail at once and (re)starts a quiet period
// of two seconds; one pass then deletes the pages. The window calls FlushPendingDeletions before any other
// command so that no command sees a book that still has them.
class PagesPanel : public QObject {
    Q_OBJECT
public:
    PagesPanel(QListWidget& grid, QAbstractButton& deleteButton, QSlider& sizeSlider, preview::TFlashAdapter* adapter);

    // Filled by the window: the open project, its contents (may be null), what follows a change of the pages
    // (page shapes, layout, preview), and the click guard.
    std::function<core::TProject*()> Project;
    std::function<core::TTocXmlEx*()> Contents;
    std::function<void()> PagesChanged;
    std::function<bool()> Allowed;
    // A picked thumbnail's page (from 0) was sent to the preview.
    std::function<void(int page)> PageSent;

    void rtb_displayChange(int position);
    void rbt_delClick();
    // Moves the selected page in front of thumbnail Target (the count: after the last).
    bool DropSelectedPage(int target);
    void FlushPendingDeletions();
    // Where the red line marking a drop at Position (viewport coordinates) is drawn: in front of the
    // thumbnail the page lands before, or behind the last one. Empty without thumbnails.
    QRect InsertionLineAt(const QPoint& position) const;
    bool hasPendingDeletions() const { return !m_pending.isEmpty(); }

    QTimer* tm_del = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renumber();
    // The thumbnail a drop at Position lands in front of (the count: after the last).
    int dropTarget(const QPoint& position) const;
    void showInsertionLine(const QPoint& position);

    QListWidget& m_grid;
    QAbstractButton& m_delete;
    QSlider& m_slider;
    preview::TFlashAdapter* m_adapter = nullptr;
    QList<int> m_pending;
    QWidget* m_insertion = nullptr;
};

} // namespace app
