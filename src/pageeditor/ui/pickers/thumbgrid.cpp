/*
 * Lays out groups of thumbnails in rows under headings, paints them and reports clicks. A change
 * of groups, thumbnail size, captions or width runs layoutItems, which stores a rectangle for each
 * heading and item; painting and hit testing read these instead of working out positions again.
 * The lists of groups, cells and rectangles share the same group and item indexes, so they have to
 * be replaced together, as setGroups does. Pictures are loaded from paintEvent, when an item first
 * comes into view.
 */
#include "pageeditor/ui/pickers/thumbgrid.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace pageeditor::ui {

namespace {

// TListFrm repeats this 10 and its half in its width formula, so a change here must be made there
// too.
constexpr int kSpace = 10;
constexpr int kTextHeight = 18;
constexpr int kHeaderHeight = 20;
constexpr int kSelectionWidth = 4;
const QColor kBorder(216, 228, 248);
const QColor kTextBackground(241, 243, 244);

} // namespace

TThumbGrid::TThumbGrid(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TThumbGrid::setThumbSize(const QSize& size)
{
    m_thumb = size;
    layoutItems(width());
}

void TThumbGrid::setShowCaption(bool show)
{
    m_showCaption = show;
    layoutItems(width());
}

void TThumbGrid::setShowItemBorder(bool show)
{
    m_showItemBorder = show;
    // The border is drawn inside the cell and moves nothing, so a repaint is enough.
    update();
}

void TThumbGrid::setGroups(const QList<TElementGroup>& groups)
{
    m_groups = groups;
    m_cells.clear();
    // New cells start as NotLoaded, so the old pictures are dropped and the new ones are read when
    // painted.
    for (const TElementGroup& group : groups)
        m_cells.append(QList<Cell>(group.items.size()));
    // The old indexes could point past the new lists, and selectedPath uses them without a range
    // check.
    m_selectedGroup = m_selectedIndex = -1;
    layoutItems(width());
}

void TThumbGrid::layoutItems(int width)
{
    const int cellW = m_thumb.width() + kSpace;
    const int cellH = m_thumb.height() + (m_showCaption ? kTextHeight : 0) + kSpace;
    // At least one column, since a narrower widget would otherwise lead to a division by zero
    // below.
    const int columns = qMax(1, (width - kSpace / 2) / cellW);
    m_rects.clear();
    m_headers.clear();
    int y = 0;
    for (const TElementGroup& group : m_groups) {
        m_headers.append(QRect(0, y, qMax(width, 1), kHeaderHeight));
        y += kHeaderHeight + kSpace / 2;
        QList<QRect> rects;
        // With 80 x 80 thumbnails, captions and four columns, a cell is 90 x 108. Item 5 of the
        // first group is in column 1, row 1, so it starts at x = 5 + 90 = 95 and y = 25 + 108 =
        // 133.
        for (int i = 0; i < group.items.size(); ++i)
            rects.append(QRect(kSpace / 2 + (i % columns) * cellW, y + (i / columns) * cellH, cellW, cellH));
        // Rounds up to whole rows: 9 items in 4 columns give (9 + 3) / 4 = 3. An empty group adds
        // no rows and shows just its heading.
        y += int((group.items.size() + columns - 1) / columns) * cellH;
        m_rects.append(rects);
    }
    m_bottom = y;
    // sizeHint returns m_bottom, so the parent layout must be told to ask again.
    updateGeometry();
    update();
}

// Repeats the sums of layoutItems without storing anything, so it can answer for a width the
// widget does not have yet. The two must stay in step, or the picker's height will not fit the
// rows.
int TThumbGrid::heightForWidth(int width) const
{
    const int cellH = m_thumb.height() + (m_showCaption ? kTextHeight : 0) + kSpace;
    const int columns = qMax(1, (width - kSpace / 2) / (m_thumb.width() + kSpace));
    int height = 0;
    for (const TElementGroup& group : m_groups)
        height += kHeaderHeight + kSpace / 2 + int((group.items.size() + columns - 1) / columns) * cellH;
    return height;
}

QSize TThumbGrid::sizeHint() const { return { 4 * (m_thumb.width() + kSpace) + kSpace / 2, m_bottom }; }

int TThumbGrid::contentBottom() const { return m_bottom; }

void TThumbGrid::resizeEvent(QResizeEvent*) { layoutItems(width()); }

QRect TThumbGrid::itemRect(int group, int index) const
{
    if (group < 0 || group >= m_rects.size() || index < 0 || index >= m_rects[group].size())
        return {};
    return m_rects[group][index];
}

TThumbGrid::LoadState TThumbGrid::loadState(int group, int index) const
{
    // itemRect is null for an index out of range, so m_cells is reached only with valid indexes.
    return itemRect(group, index).isNull() ? NotLoaded : m_cells[group][index].state;
}

void TThumbGrid::load(int group, int index)
{
    Cell& cell = m_cells[group][index];
    if (cell.state != NotLoaded)
        return;
    QImageReader reader(m_groups[group].items[index].thumbnail);
    cell.picture = reader.read();
    cell.state = cell.picture.isNull() ? Failed : Loaded;
}

// The first match wins, and without one the earlier selection stays. No itemClicked is emitted, so
// selecting from code does not count as a pick.
bool TThumbGrid::selectPath(const QString& path)
{
    for (int g = 0; g < m_groups.size(); ++g) {
        for (int i = 0; i < m_groups[g].items.size(); ++i) {
            if (m_groups[g].items[i].thumbnail.compare(path, Qt::CaseInsensitive) == 0) {
                m_selectedGroup = g;
                m_selectedIndex = i;
                update();
                return true;
            }
        }
    }
    return false;
}

void TThumbGrid::selectFirst()
{
    for (int g = 0; g < m_groups.size(); ++g) {
        // Empty groups are passed over, as index 0 would not exist in them.
        if (!m_groups[g].items.isEmpty()) {
            m_selectedGroup = g;
            m_selectedIndex = 0;
            update();
            return;
        }
    }
}

QString TThumbGrid::selectedPath() const
{
    if (m_selectedGroup < 0)
        return {};
    return m_groups[m_selectedGroup].items[m_selectedIndex].thumbnail;
}

void TThumbGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int g = 0; g < m_groups.size(); ++g) {
        if (m_headers[g].intersects(event->rect())) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(m_headers[g].adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_groups[g].name);
            p.setPen(kBorder);
            p.drawLine(m_headers[g].bottomLeft(), m_headers[g].bottomRight());
        }
        for (int i = 0; i < m_rects[g].size(); ++i) {
            // Takes the spacing off again: a 92 x 92 cell gives back the 82 x 82 thumbnail.
            const QRect cell = m_rects[g][i].adjusted(kSpace / 2, 0, -kSpace / 2, -kSpace);
            // Skipping comes before load, so files of items scrolled out of view are not read.
            if (!cell.intersects(event->rect()))
                continue;
            load(g, i);
            QRect pictureArea = cell;
            if (m_showCaption)
                pictureArea.setBottom(cell.bottom() - kTextHeight);
            p.fillRect(pictureArea, Qt::white);
            const Cell& c = m_cells[g][i];
            if (c.state == Loaded) {
                // Leaves one pixel on each side for the border. A 160 x 80 picture in an 82 x 82
                // area becomes 80 x 40, and smaller pictures are enlarged.
                const QSize fitted = c.picture.size().scaled(pictureArea.size() - QSize(2, 2), Qt::KeepAspectRatio);
                QRect target(QPoint(), fitted);
                target.moveCenter(pictureArea.center());
                p.drawImage(target, c.picture);
            }
            if (m_showCaption) {
                const QRect text(cell.left(), pictureArea.bottom() + 1, cell.width(), kTextHeight);
                p.fillRect(text, kTextBackground);
                p.setPen(palette().color(QPalette::WindowText));
                const QString caption
                    = fontMetrics().elidedText(m_groups[g].items[i].caption, Qt::ElideRight, m_thumb.width() - 3);
                p.drawText(text, Qt::AlignCenter, caption);
            }
            if (g == m_selectedGroup && i == m_selectedIndex) {
                p.setPen(QPen(palette().color(QPalette::Highlight), kSelectionWidth));
                // A pen 4 wide is centred on its line, so the inset of 2 keeps the frame inside
                // the cell.
                p.drawRect(cell.adjusted(
                    kSelectionWidth / 2, kSelectionWidth / 2, -kSelectionWidth / 2, -kSelectionWidth / 2));
            } else if (m_showItemBorder) {
                p.setPen(kBorder);
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void TThumbGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int g = 0; g < m_rects.size(); ++g) {
        for (int i = 0; i < m_rects[g].size(); ++i) {
            // The whole cell counts, spacing included, so a click in the gap next to a picture
            // still picks it.
            if (m_rects[g][i].contains(event->position().toPoint())) {
                m_selectedGroup = g;
                m_selectedIndex = i;
                update();
                // Sent after the selection is stored, so a receiver that asks for selectedPath
                // gets the clicked item.
                emit itemClicked(m_groups[g].items[i].thumbnail);
                return;
            }
        }
    }
}

} // namespace pageeditor::ui
