/*
 * Base of the program's frameless dialogs: it draws the border from nine pictures, rounds the
 * corners with a mask and lets the user drag the window by its surface. A derived constructor
 * calls CreateSkinFrame, fills the returned content widget and ends with finishCreate. The
 * pictures are loaded at the first show. Widgets are tied to their pictures by object name, so
 * renaming one cuts it off from the skin and, for a frame picture, from dragging.
 */
#include "core/ui/baseform.h"

#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/formtranslator.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QWindow>

namespace core::ui {

namespace {

// The component is the label's object name, the file a path relative to the skin folder.
struct FrameImage {
    const char* component;
    const char* file;
};

// Row by row, so that the grid follows the table.
constexpr FrameImage kFrameImages[] = {
    { "img_topleft", "design/img_head_left.jpg" },
    { "img_topcenter", "design/img_head_center.jpg" },
    { "img_topright", "design/img_head_right.jpg" },
    { "img_bodyleft", "design/img_body_left.jpg" },
    { "img_bodycenter", "design/img_body_center.jpg" },
    { "img_bodyright", "design/img_body_right.jpg" },
    { "img_bottomleft", "design/img_bottom_left.jpg" },
    { "img_bottomcenter", "design/img_bottom_center.jpg" },
    { "img_bottomright", "design/img_bottom_right.jpg" },
};

// The three pictures of one button state each, again found by object name and relative to the skin
// folder.
struct ButtonSkin {
    const char* component;
    const char* normal;
    const char* pressed;
    const char* hot;
};

constexpr ButtonSkin kButtons[] = {
    { "rbt_close", "design/xx_normal.bmp", "design/xx_pressed.bmp", "design/xx_selected.bmp" },
    { "rbt_ok", "normal.bmp", "pressed.bmp", "selected.bmp" },
    { "rbt_cancel", "normal.bmp", "pressed.bmp", "selected.bmp" },
    { "rbt_advance", "normal.bmp", "pressed.bmp", "selected.bmp" },
};

// QPixmap reports a missing or unreadable file only by being null, hence the test.
bool loadPicture(const QString& path, QPixmap& picture)
{
    picture = QPixmap(path);
    return !picture.isNull();
}

bool isFrameImageName(const QString& name)
{
    for (const FrameImage& image : kFrameImages) {
        if (name == QLatin1String(image.component))
            return true;
    }
    return false;
}

} // namespace

TBaseForm::TBaseForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFont(DesignFont());
    resize(278, 176);
}

void TBaseForm::finishCreate()
{
    // A second call would translate the form and run onCreate again.
    if (m_created)
        return;
    m_created = true;
    watchFrameImages();
    TranslateForm(this);
    onCreate();
}

QFont TBaseForm::DesignFont(int pointSize)
{
    QFont font;
    // Tahoma is not installed on every system; without it the style hint lets Qt choose a
    // sans-serif font.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font.setFamily(QStringLiteral("Tahoma"));
    else
        font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

bool TBaseForm::LoadSkin() { return LoadSkin(GetSkinFolder()); }

// Stops at the first failure, and widgets already handled keep their new pictures, so false can
// leave a partly skinned form. The nine frame labels are required, so a form without
// CreateSkinFrame gets false; buttons and img_title are optional and are skipped when absent.
bool TBaseForm::LoadSkin(const QString& skinFolder)
{
    for (const FrameImage& image : kFrameImages) {
        auto* label = findChild<QLabel*>(QLatin1String(image.component));
        QPixmap picture;
        if (!label || !loadPicture(skinFolder + QLatin1String(image.file), picture))
            return false;
        label->setPixmap(picture);
    }
    for (const ButtonSkin& skin : kButtons) {
        auto* button = findChild<BitmapButton*>(QLatin1String(skin.component));
        if (!button)
            continue;
        // All three pictures are loaded before the button is touched, so a button never gets an
        // incomplete set.
        QPixmap normal, pressed, hot;
        if (!loadPicture(skinFolder + QLatin1String(skin.normal), normal)
            || !loadPicture(skinFolder + QLatin1String(skin.pressed), pressed)
            || !loadPicture(skinFolder + QLatin1String(skin.hot), hot))
            return false;
        button->setPictures(normal, pressed, hot);
        button->setFont(DesignFont(9));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(palette);
    }
    if (auto* title = findChild<QLabel*>(QStringLiteral("img_title"))) {
        QPixmap logo;
        if (!loadPicture(skinFolder + QStringLiteral("logo.ico"), logo))
            return false;
        title->setPixmap(logo);
    }
    return true;
}

// A client area of 278 x 176 gives 279 x 187. The extra height puts the lower corner arcs 11 rows
// further down, partly or wholly below the window, so the bottom is rounded less than the top.
QRect TBaseForm::RoundRegionRect(const QSize& clientSize)
{
    return QRect(0, 0, clientSize.width() + 1, clientSize.height() + 11);
}

void TBaseForm::SetRoundRegion()
{
    QPainterPath path;
    path.addRoundedRect(RoundRegionRect(size()), kRoundCorner / 2.0, kRoundCorner / 2.0);
    // The mask cuts off both painting and mouse input outside the shape. It is fixed in size and
    // has to be rebuilt whenever the window's size changes.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool TBaseForm::StartDragMove(const QPoint& globalMousePos)
{
    // A maximized, minimized or full-screen window has no free position to move.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return false;
    // The window system does the move where it can. Before the native window exists, or where the
    // platform refuses, the filter moves the window by hand.
    if (windowHandle() && windowHandle()->startSystemMove())
        return true;
    m_manualDrag = true;
    // The offset keeps the grabbed point under the mouse: pressed at (500, 300) with the window at
    // (400, 280) it is (100, 20), and a mouse at (510, 300) then puts the window at (410, 280).
    m_dragOffset = globalMousePos - pos();
    return true;
}

QWidget* TBaseForm::CreateSkinFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The table order gives the cell: i / 3 is the row and i % 3 the column, so i = 5,
    // img_bodyright, lands in row 1, column 2. The count must match the table.
    for (int i = 0; i < 9; ++i) {
        auto* image = new QLabel(this);
        image->setObjectName(QLatin1String(kFrameImages[i].component));
        image->setScaledContents(true);
        const bool stretchX = i % 3 == 1;
        const bool stretchY = i / 3 == 1;
        // Ignored lets a middle picture shrink or grow regardless of its own size, while Fixed
        // holds the corners and the thickness of the edges.
        image->setSizePolicy(
            stretchX ? QSizePolicy::Ignored : QSizePolicy::Fixed, stretchY ? QSizePolicy::Ignored : QSizePolicy::Fixed);
        grid->addWidget(image, i / 3, i % 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // Created after the images, so it lies above img_bodycenter in the same cell.
    m_content = new QWidget(this);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The content covers img_bodycenter and receives the mouse presses in its place, so it has to
    // be watched as well.
    m_content->installEventFilter(this);
    grid->addWidget(m_content, 1, 1);
    return m_content;
}

// Escape ends up here. QDialog's own version would return 0, while callers expect mrCancel, as
// from the cancel button.
void TBaseForm::reject() { done(mrCancel); }

void TBaseForm::watchFrameImages()
{
    for (const FrameImage& image : kFrameImages) {
        if (auto* widget = findChild<QWidget*>(QLatin1String(image.component)))
            widget->installEventFilter(this);
    }
}

void TBaseForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_skinned) {
        // Set before loading, so the skin is tried once only, even if it fails or the form is
        // hidden and shown again.
        m_skinned = true;
        LoadSkin();
    }
    SetRoundRegion();
}

void TBaseForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resizes before the first show need no mask, since showEvent sets it for the final size.
    if (m_skinned)
        SetRoundRegion();
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_content && !isFrameImageName(watched->objectName()))
        return QDialog::eventFilter(watched, event);
    // Each case ends in the base call below, so the drag handling does not swallow the event and
    // the widget still receives it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            StartDragMove(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A move without the left button ends the drag, which covers a release that never reached
        // this filter.
        if (m_manualDrag && (mouse->buttons() & Qt::LeftButton))
            move(mouse->globalPosition().toPoint() - m_dragOffset);
        else
            m_manualDrag = false;
        break;
    }
    case QEvent::MouseButtonRelease:
        m_manualDrag = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core::ui
