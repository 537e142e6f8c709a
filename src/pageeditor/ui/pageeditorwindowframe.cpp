/*
 * Builds the title bar's logo and buttons once, then keeps the frame current through event filters
 * on the window, its title bar and its tool strip. A resize recomputes the window mask, a state
 * change swaps the maximise and restore buttons, and a paint event of either bar draws its skin.
 * The buttons call the window's own show slots, so the state change they cause comes back through
 * the filter.
 */
#include "pageeditor/ui/pageeditorwindowframe.h"

#include "pageeditor/ui/pageeditorskin.h"
#include "pageeditor/ui/pngbutton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace pageeditor::ui {

namespace {

const QSize kButton(24, 22);

void skin(TPNGButton& button, const QString& caption)
{
    // The object name selects the pictures, so it must be set before this call, as windowButton
    // does.
    const QString name = button.objectName();
    button.SetImageNormal(PageEditorSkinPicture(name, SkinState::Normal, kButton, caption).toImage());
    button.SetImageOver(PageEditorSkinPicture(name, SkinState::Hot, kButton, caption).toImage());
    button.SetImageDown(PageEditorSkinPicture(name, SkinState::Down, kButton, caption).toImage());
    button.SetButtonStyle(TPNGButtonStyle::pbsNoFrame);
    // TPNGButton would draw a caption over the picture, so the text is kept only as the tool tip.
    button.SetCaption(QString());
    button.setToolTip(caption);
    button.setFixedSize(kButton);
}

TPNGButton* windowButton(QWidget& parent, const char* name, const QString& caption)
{
    auto* button = new TPNGButton(&parent);
    button->setObjectName(QString::fromLatin1(name));
    skin(*button, caption);
    return button;
}

} // namespace

QRegion PageEditorWindowRegion(const QSize& size)
{
    QPainterPath outline;
    // For a 400 x 300 window the outline ends at y = 310 and its lower curves start at 304, below
    // the last row 299, so the bottom corners stay square.
    outline.addRoundedRect(QRectF(0, 0, size.width() + 1, size.height() + 10), 6, 6);
    return QRegion(outline.toFillPolygon().toPolygon());
}

PageEditorWindowFrame::PageEditorWindowFrame(
    QWidget& window, QWidget& titleBar, QWidget& toolStrip, TPNGButton& closeButton)
    : QObject(&window)
    , m_window(window)
    , m_titleBar(titleBar)
    , m_toolStrip(toolStrip)
    , m_topLeft(PageEditorSkinFolder() + QStringLiteral("imgTopLeft.png"))
    , m_topMid(PageEditorSkinFolder() + QStringLiteral("imgTopmid.png"))
    , m_topRight(PageEditorSkinFolder() + QStringLiteral("imgTopRight.png"))
{
    // Null when the title bar has no box layout; the logo and buttons are then still created, but
    // not placed in a row.
    auto* row = qobject_cast<QBoxLayout*>(titleBar.layout());
    imgLogo = new QLabel(&titleBar);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(PageEditorSkinPicture(
        QStringLiteral("Logo"), SkinState::Normal, QSize(20, 20), QString(), QStringLiteral(".ico")));
    btnMin = windowButton(titleBar, "btnMin", QStringLiteral("Minimize"));
    btnMax = windowButton(titleBar, "btnMax", QStringLiteral("Maximize"));
    btnRestore = windowButton(titleBar, "btnRestore", QStringLiteral("Restore"));
    skin(closeButton, QStringLiteral("Close"));
    if (row) {
        row->insertWidget(0, imgLogo);
        // Looked up after the logo went in at 0, which shifts the close button. Each insertion at
        // this same index pushes the earlier ones right, giving minimise, maximise, restore,
        // close.
        const int close = row->indexOf(&closeButton);
        row->insertWidget(close, btnRestore);
        row->insertWidget(close, btnMax);
        row->insertWidget(close, btnMin);
    }
    connect(btnMin, &TPNGButton::clicked, &window, &QWidget::showMinimized);
    connect(btnMax, &TPNGButton::clicked, &window, &QWidget::showMaximized);
    connect(btnRestore, &TPNGButton::clicked, &window, &QWidget::showNormal);
    window.installEventFilter(this);
    titleBar.installEventFilter(this);
    toolStrip.installEventFilter(this);
    // The filter sees only later events, so the mask and the buttons are set here for the state
    // the window already has.
    window.setMask(PageEditorWindowRegion(window.size()));
    updateMaxRestore();
}

bool PageEditorWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::Resize)
            m_window.setMask(PageEditorWindowRegion(m_window.size()));
        else if (event->type() == QEvent::WindowStateChange)
            updateMaxRestore();
    } else if (watched == &m_titleBar && event->type() == QEvent::Paint) {
        paintTitleBar();
    } else if (watched == &m_toolStrip && event->type() == QEvent::Paint) {
        QPainter painter(&m_toolStrip);
        PaintToolStrip(painter, m_toolStrip.rect());
    }
    // The watched widget still handles the event itself, so its own painting comes after the skin
    // and on top of it.
    return false;
}

void PageEditorWindowFrame::updateMaxRestore()
{
    // The state is a set of flags, and a minimised window can be maximised as well, so this bit is
    // tested alone.
    const bool maximised = m_window.windowState() & Qt::WindowMaximized;
    btnMax->setVisible(!maximised);
    btnRestore->setVisible(maximised);
}

void PageEditorWindowFrame::paintTitleBar()
{
    // The left and right pictures at the ends, the middle one stretched between them; missing ones leave the
    // bar's plain colour.
    const QPixmap& left = m_topLeft;
    const QPixmap& middle = m_topMid;
    const QPixmap& right = m_topRight;
    QPainter painter(&m_titleBar);
    const QRect bar = m_titleBar.rect();
    // A null pixmap has width 0, so the middle reaches the edge where an end picture is absent.
    // With ends of 40 and 60 on a 500 pixel bar it covers x = 40 to 439.
    if (!middle.isNull())
        painter.drawPixmap(QRect(left.width(), 0, bar.width() - left.width() - right.width(), bar.height()), middle);
    if (!left.isNull())
        painter.drawPixmap(QRect(0, 0, left.width(), bar.height()), left);
    if (!right.isNull())
        painter.drawPixmap(QRect(bar.width() - right.width(), 0, right.width(), bar.height()), right);
}

} // namespace pageeditor::ui
