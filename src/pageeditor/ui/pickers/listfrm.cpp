/*
 * Shows a pop-up grid of thumbnails for one kind of picker and turns a click into a pick for the
 * handler. The constructor sets up the grid by kind and scans the folder once; each opening
 * reselects the current pick, fits the height and places the pop-up under its button. Clicks
 * arrive from the grid's signal in Pick, which stores the pick, calls the handler and hides. A
 * pick may be a different path from its thumbnail, so StyleMovieOf converts one way and
 * thumbnailOf the other.
 */
#include "pageeditor/ui/pickers/listfrm.h"

#include "core/orllog.h"
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/dialogs/pickergeometry.h"
#include "pageeditor/ui/pickers/thumbgrid.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pageeditor::ui {

namespace {

// Where a kind's thumbnails lie below the elements folder, and how the grid shows them.
struct KindSetup {
    const char* folder;
    const char* pattern;
    QSize thumb;
    bool captions;
    bool borders;
};

KindSetup setupOf(int kind)
{
    switch (kind) {
    case pkBubble:
        return { "Bubbles", "*.jpg", { 82, 82 }, false, true };
    case pkShape:
        return { "shape", "*.jpg", { 82, 82 }, false, true };
    case pkDynamicText:
        return { "DyText", "*.jpg", { 80, 80 }, true, true };
    case pkGallery:
        return { "gal", "*.jpg", { 80, 80 }, true, true };
    case pkVideoSkin:
        return { "Player", "*.jpg", { 80, 80 }, true, true };
    case pkSoundSkin:
        return { "snds", "*.jpg", { 120, 60 }, false, false };
    case pkImageMask:
        return { "image/Mask", "*.jpg", { 82, 82 }, false, true };
    case pkStockImage:
        return { "image/shop", "*.png", { 82, 82 }, false, true };
    // Serves pkStockSwf and also any number outside the enum.
    default:
        return { "image/ShopSWF", "*.jpg", { 82, 82 }, false, true };
    }
}

QString thumbnailOf(const QString& pick)
{
    if (pick.isEmpty())
        return {};
    const QFileInfo info(pick);
    // Only the suffix is cut and the dot stays: "Bubbles/a.swf" loses three characters and becomes
    // "Bubbles/a.jpg".
    return pick.left(pick.size() - info.suffix().size()) + QStringLiteral("jpg");
}

} // namespace

TListFrm::TListFrm(int kind, const QString& elementsFolder, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("TListFrm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because the scroll area takes ownership in setWidget.
    m_grid = new TThumbGrid;
    const KindSetup setup = setupOf(kind);
    m_grid->setThumbSize(setup.thumb);
    m_grid->setShowCaption(setup.captions);
    m_grid->setShowItemBorder(setup.borders);
    m_scroll->setWidget(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_scroll);
    fill(elementsFolder);
    connect(m_grid, &TThumbGrid::itemClicked, this, &TListFrm::Pick);
    // Room for four columns: each a thumbnail plus the grid's 10 pixel spacing, then the grid's
    // left inset of 5, the two layout margins of 1 and the scroll bar. Thumbnails 82 wide give 375
    // plus the bar.
    resize(4 * (setup.thumb.width() + 10) + 5 + 2 + m_scroll->verticalScrollBar()->sizeHint().width(), 400);
}

void TListFrm::fill(const QString& elementsFolder)
{
    const KindSetup setup = setupOf(m_kind);
    const QString folder = elementsFolder + u'/' + QLatin1String(setup.folder);
    const QString pattern = QLatin1String(setup.pattern);
    if (m_kind != pkImageMask) {
        m_grid->setGroups(ScanSubfolderGroups(folder, pattern));
        return;
    }
    // Masks form a single group, with the "none" picture put first if it exists, so that
    // selectFirst lands on it when no mask is set.
    TElementGroup masks = ScanFolderGroup(folder, pattern, QStringLiteral("Mask"));
    const QString none = elementsFolder + QStringLiteral("/image/none.jpg");
    if (QFileInfo::exists(none))
        masks.items.prepend({ none, QStringLiteral("none") });
    m_grid->setGroups({ masks });
}

QString TListFrm::GetDefaultItem(const QString& ending, bool nameMode) const
{
    return pageeditor::GetDefaultItem(m_grid->groups(), ending, nameMode);
}

QString TListFrm::FindVideoSkinByName(const QString& text) const
{
    // Only the file name is compared, not the folders, and the first match in display order wins.
    // The result is the style movie, not the thumbnail.
    for (const TElementGroup& group : m_grid->groups())
        for (const TElementItem& item : group.items)
            if (QFileInfo(item.thumbnail).fileName().contains(text, Qt::CaseInsensitive))
                return StyleMovieOf(item.thumbnail);
    return {};
}

void TListFrm::Pick(const QString& thumbnail)
{
    QString pick;
    // A stock image is its own pick. The mask entry image/none.jpg gives an empty pick; its folder
    // is checked too, so a none.jpg inside image/Mask would still count as a real mask.
    if (m_kind == pkStockImage)
        pick = thumbnail;
    else if (m_kind == pkImageMask && QFileInfo(thumbnail).fileName() == QLatin1String("none.jpg")
        && QFileInfo(thumbnail).dir().dirName() == QLatin1String("image"))
        pick = QString();
    else
        pick = StyleMovieOf(thumbnail);
    // Choosing the current sound skin again only closes the picker; the other kinds report a
    // repeated pick as well.
    const bool same = m_kind == pkSoundSkin && pick.compare(m_current, Qt::CaseInsensitive) == 0;
    if (!same) {
        m_current = pick;
        if (m_chosen)
            m_chosen(m_kind, pick);
    }
    hide();
}

void TListFrm::selectCurrent()
{
    // These two kinds do not mark the current pick, so the grid keeps the item last clicked.
    if (m_kind == pkStockImage || m_kind == pkStockSwf)
        return;
    // With no video skin set, the one whose file name contains "none" is marked instead.
    if (m_kind == pkVideoSkin && m_current.isEmpty()) {
        const QString none = FindVideoSkinByName(QStringLiteral("none"));
        if (!none.isEmpty())
            m_grid->selectPath(thumbnailOf(none));
        return;
    }
    // For masks, a pick not found in the grid, such as the empty one, falls back to the first
    // item.
    if (!m_grid->selectPath(thumbnailOf(m_current)) && m_kind == pkImageMask)
        m_grid->selectFirst();
}

bool TListFrm::Toggle(QWidget* button)
{
    if (isVisible()) {
        hide();
        return true;
    }
    return ShowUnderButton(button);
}

bool TListFrm::ShowUnderButton(QWidget* button)
{
    if (!button) {
        core::WriteLog(QStringLiteral(" HostControl is nil "));
        return false;
    }
    // A QPointer, so it becomes null if the button is deleted before the picker.
    m_button = button;
    selectCurrent();
    // The available area, without task bars, is used for the position and the full screen height
    // for the fit; fixed 1024 x 768 figures stand in when there is no screen.
    QScreen* screen = button->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The viewport has no width of its own until first shown: lay the thumbnails out for the window's.
    const int columnsWidth = width() - 2 - m_scroll->verticalScrollBar()->sizeHint().width();
    // The 2 added here is the layout's top and bottom margin. With 82 pixel thumbnails
    // columnsWidth is 373, from which the grid gets (373 - 5) / 92 = 4 columns.
    const int height = FitHeight(
        m_grid->heightForWidth(columnsWidth) + 2, this->height(), screen ? screen->geometry().height() : 768);
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    setGeometry(PlaceUnderButton(buttonRect, QSize(width(), height), work));
    show();
    return true;
}

void TListFrm::mousePressEvent(QMouseEvent* event)
{
    // A popup sees the click that closes it; one on the own button must not reopen it at once.
    if (m_button && m_button->rect().contains(m_button->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void TListFrm::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(144, 90, 57));
    // Falls on the 1 pixel margin left by the layout, so the scroll area does not cover it.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace pageeditor::ui
