#pragma once

#include "core/shelf/bookcaseshelf.h"

#include <QColor>
#include <QPixmap>
#include <QTransform>
#include <QWidget>

#include <array>
#include <vector>

class QRandomGenerator;

namespace app {

// The project bookshelf: three shelves of six covers per page over a drawn bookcase, a caption plate under
// each, the selected one's plate highlighted. Pages, slots and keys are core::BookcaseShelf's.
class TOrlBookcase : public QWidget {
    Q_OBJECT
public:
    enum BookFillStyle { bfsmax, bfsmin }; // fit whole, or fill and crop

    // The frame shuffle's generator is the caller's, so that a test sees the same shelves each time.
    explicit TOrlBookcase(QWidget* parent, QRandomGenerator* random = nullptr);

    core::BookcaseShelf& shelf() { return m_shelf; }
    bool AddBook(const QString& coverPath, const QVariant& data = {});
    void DeleteBook(int index);
    void Clear();
    void SetPage(int page);
    void SelectBook(int index);
    void BeginUpdate() { ++m_updating; }
    QSize sizeHint() const override;
    // From the drawn case's coordinates to the widget's, and a widget point back.
    QTransform toWidget() const;
    QPoint toCase(QPointF point) const;
    // The book under a point of the widget, -1 for none.
    int bookAt(QPointF point) const;
    void EndUpdate();

    QColor SelectColor { 255, 170, 0 };
    QColor BookBgColor { Qt::white };
    BookFillStyle FillStyle = bfsmax;

signals:
    // kind 0 a click, 1 a double click.
    void OnBookSelect(TOrlBookcase* bookcase, int index, int kind);
    void pageChanged(int page, int pages);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
    void paintBook(class QPainter& painter, int row, int column, int index);

    core::BookcaseShelf m_shelf;
    QRandomGenerator* m_random;
    std::vector<std::array<int, core::BookcaseShelf::Columns>> m_frames; // per shelf of every page
    int m_updating = 0;
};

} // namespace app
