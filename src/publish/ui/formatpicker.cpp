/*
 * Shows a popup of format profiles and writes the clicked one into the caller's TFormatInfo.
 * ShowFormatList refills and places the window, eventFilter turns mouse movement into hover calls,
 * and a click goes to choose, which stores the profile, closes and notifies. Rows are translated
 * to profiles through m_listed, so list and vector must keep the same order. The profiles and the
 * current format are held by reference and have to outlive the picker.
 */
#include "publish/ui/formatpicker.h"

#include "core/workermessages.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace publish::ui {

namespace {

constexpr int IconBox = 80;
// Four columns of 85 pixels take 340 of the 372, which leaves room for the border and a scroll
// bar; three rows of 104 take 312 of the 321.
constexpr QSize PickerSize(372, 321);
constexpr QSize Spacing(85, 104);
constexpr int WrapAfter = 50;
// Despite its name this role holds the pointed-at flag that hover sets; the real selection comes
// from the style option's state.
constexpr int SelectedRole = Qt::UserRole + 1;

// White cell, the frame of a chosen or pointed-at item, the icon in an 80 x 80 box, the name elided below.
class FormatDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return Spacing; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect;
        painter->fillRect(cell, Qt::white);
        const int line = option.fontMetrics.height();
        // Centres the box in what the text line leaves free. In an 85 x 104 cell with a 14 pixel
        // line it starts 2 pixels from the left and (104 - 14 - 80) / 2 = 5 from the top.
        const QRect box((cell.width() - IconBox) / 2 + cell.left(), (cell.height() - line - IconBox) / 2 + cell.top(),
            IconBox, IconBox);
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = index.data(SelectedRole).toBool();
        if (selected || hovered) {
            // Selection wins over pointing: an item that is both gets the darker selected colours.
            painter->setPen(QPen(selected ? QColor(0x2a, 0x6c, 0xc4) : QColor(0x9c, 0xbf, 0xe8), 2));
            painter->setBrush(selected ? QColor(0xdd, 0xea, 0xfa) : QColor(0xf0, 0xf6, 0xfd));
            // The inset of one pixel keeps the 2 pixel pen within the box.
            painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
        }
        const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
        if (!icon.isNull()) {
            // The icon is drawn at its own size, not scaled: one of 48 x 48 sits 16 pixels inside
            // the box on each side.
            painter->drawImage(
                QPoint(box.left() + (IconBox - icon.width()) / 2, box.top() + (IconBox - icon.height()) / 2), icon);
        }
        const QRect text(cell.left(), cell.bottom() - line, cell.width(), line);
        painter->setPen(Qt::black);
        painter->drawText(text, Qt::AlignCenter,
            option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, cell.width()));
    }
};

} // namespace

QRect PlacePicker(const QRect& edit, const QSize& picker, const QRect& workArea)
{
    // QRect's bottom() is the last row inside, hence the + 1. An edit at (100, 200) of size 200 x
    // 20 has its bottom at 219, so the picker starts at (98, 217).
    QRect placed(edit.left() - 2, edit.bottom() + 1 - 3, qMin(picker.width(), workArea.width()), picker.height());
    // The width is already capped to the work area, so after the right edge is pulled in,
    // correcting the left one cannot push it out again.
    if (placed.right() > workArea.right())
        placed.moveRight(workArea.right());
    if (placed.left() < workArea.left())
        placed.moveLeft(workArea.left());
    if (placed.bottom() > workArea.bottom())
        placed.moveTop(edit.top() - picker.height());
    return placed;
}

QString WrapHint(const QString& description)
{
    QStringList lines;
    QString line;
    for (const QChar c : description) {
        line += c;
        // The count includes the blank itself: a blank as 50th character does not break the line,
        // one as 51st does. A long word is never split.
        if (c == u' ' && line.size() > WrapAfter) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines.join(u'\n');
}

TformatFrm::TformatFrm(
    const TFormatList& profiles, TFormatInfo& current, platform::WindowHandle notify, QWidget* ownerEdit)
    : QWidget(ownerEdit, Qt::Popup | Qt::Tool | Qt::FramelessWindowHint)
    , m_profiles(profiles)
    , m_current(current)
    , m_notify(notify)
    , m_ownerEdit(ownerEdit)
{
    setObjectName(QStringLiteral("TformatFrm"));
    // The window survives closing, so that ShowFormatList can fill and show the same object again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(PickerSize);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("rlv_format"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setGridSize(Spacing);
    m_list->setIconSize(QSize(IconBox, IconBox));
    // Without tracking, move events would arrive only while a button is held and hovering would
    // not work.
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(new FormatDelegate(m_list));
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #7a8ca3; }"));
    // Mouse events go to the viewport and keys to the list itself, so the filter is needed on
    // both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            close();
    });
}

void TformatFrm::fill()
{
    m_list->clear();
    m_listed = ListedFormats(m_profiles, m_current.GroupID);
    m_preselected = -1;
    for (const int index : m_listed) {
        const TFormatInfo& profile = m_profiles[size_t(index)];
        // The item appends itself to the list, so its row equals its position in m_listed. Sorting
        // the list would break choose and hover, which rely on that.
        auto* item = new QListWidgetItem(profile.Name, m_list);
        item->setData(Qt::DecorationRole, profile.icon);
        if (profile.ID == m_current.ID)
            m_preselected = m_list->row(item);
    }
    if (m_preselected >= 0) {
        m_list->setCurrentRow(m_preselected);
        m_list->scrollToItem(m_list->item(m_preselected));
    }
}

void TformatFrm::ShowFormatList()
{
    // Filled on every opening, because the current format, and with it the group shown, may have
    // changed since.
    fill();
    const QRect edit(m_ownerEdit->mapToGlobal(QPoint(0, 0)), m_ownerEdit->size());
    QScreen* screen = m_ownerEdit->screen() ? m_ownerEdit->screen() : QGuiApplication::primaryScreen();
    setGeometry(PlacePicker(edit, PickerSize, screen->availableGeometry()));
    show();
    m_list->setFocus();
}

void TformatFrm::choose(QListWidgetItem* item)
{
    const int row = m_list->row(item);
    if (row < 0 || row >= int(m_listed.size()))
        return;
    m_current = m_profiles[size_t(m_listed[size_t(row)])];
    QToolTip::hideText();
    close();
    // Sent last, so that the receiver finds the new format in place and the picker closed.
    platform::SendMessage(m_notify, core::CM_ITEM_CHOSEN, 0, 0);
}

void TformatFrm::hover(QListWidgetItem* item)
{
    // Mouse moves within one item end here, so the hint is not shown anew for each of them.
    if (item == m_hovered)
        return;
    if (m_hovered)
        m_hovered->setData(SelectedRole, false);
    m_hovered = item;
    // Null means the pointer is between items or has left the list. The hint goes away, and the
    // preselected row is restored if nothing is current.
    if (!item) {
        QToolTip::hideText();
        if (!m_list->currentItem() && m_preselected >= 0)
            m_list->setCurrentRow(m_preselected);
        return;
    }
    item->setData(SelectedRole, true);
    const TFormatInfo& profile = m_profiles[size_t(m_listed[size_t(m_list->row(item))])];
    const QRect cell = m_list->visualItemRect(item);
    QToolTip::showText(m_list->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() - 10)),
        WrapHint(profile.description), m_list, QRect(), -1);
}

bool TformatFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
            return true; // the arrows do not move the choice
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_list->setFocus();
        hover(m_list->itemAt(at));
    }
    if (watched == m_list->viewport() && event->type() == QEvent::Leave)
        hover(nullptr);
    return QWidget::eventFilter(watched, event);
}

} // namespace publish::ui
