// The canvas host and the zoom of the editor window.
#include "pageeditor/ui/pageeditorfrm.h"

#include "core/ui/svtrackbar.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/pageeditorutils.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "pageeditor/ui/flashpagemovie.h"
#include "pageeditor/ui/pageeditorscrollbox.h"
#include "platform/ui/shockwaveflashex.h"

#include <QLabel>
#include <QScrollBar>

namespace pageeditor::ui {

void FlashPageMovie::SetMovie(const QString& path) { m_flash.SetMovie(path); }

// `error` may be null and is written only on failure, with a general text when the player gives no
// reason.
bool FlashPageMovie::CallFunction(const QString& request, QString* error)
{
    const platform::ui::FlashCallResult result = m_flash.CallFunction(request);
    if (!result.ok && error)
        *error = result.error.isEmpty() ? QStringLiteral("the movie rejected the call") : result.error;
    return result.ok;
}

// Nests the player in a plain panel inside the scroll box. The panel can be larger than the page,
// which lets LayoutCanvas centre a page smaller than the view.
QWidget* TPageEditorfrm::buildCanvas()
{
    pnlpreView = new TPageEditorScrollbox(this);
    pnlpreView->setObjectName(QStringLiteral("pnlpreView"));
    pnlpreView->setBackgroundRole(QPalette::Mid);
    pnlSWF = new QWidget;
    pnlSWF->setObjectName(QStringLiteral("pnlSWF"));
    SWF = new platform::ui::TShockwaveFlashEx(pnlSWF);
    SWF->setObjectName(QStringLiteral("SWF"));
    SWF->SetMenu(false);
    SWF->setFocusPolicy(Qt::StrongFocus);
    pnlpreView->setWidget(pnlSWF);
    // Keeps a reference to the player, so it can be made only once SWF exists; loadFile later
    // hands it to the adapter.
    m_movie = std::make_unique<FlashPageMovie>(*SWF);
    connect(SWF, &platform::ui::TShockwaveFlashEx::OnFlashCall, this,
        [this](const QString& request) { m_session.HandleFlashCall(request); });
    connect(SWF, &platform::ui::TShockwaveFlashEx::OnMouseDown, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { flashMouseDown(button, x, y); });
    // The cursor is chosen anew on each move, so a tool locked or unlocked in the meantime shows
    // at the next one.
    connect(SWF, &platform::ui::TShockwaveFlashEx::OnMouseMove, this, [this](Qt::KeyboardModifiers, int, int) {
        SWF->setCursor(m_session.lockedTool() != EditorTool::None ? Qt::CrossCursor : Qt::ArrowCursor);
    });
    connect(SWF, &platform::ui::TShockwaveFlashEx::OnKeyDown, this,
        [this](int key, Qt::KeyboardModifiers modifiers) { flashKeyDown(key, modifiers); });
    return pnlpreView;
}

void TPageEditorfrm::flashMouseDown(Qt::MouseButton button, int x, int y)
{
    if (!SWF->hasFocus())
        SWF->setFocus(Qt::MouseFocusReason);
    // The canvas size goes along with the point because the zoom changes it: the same x and y mean
    // another spot on the page at another size.
    if (button == Qt::LeftButton)
        m_session.CanvasMouseDown(x, y, SWF->width(), SWF->height());
}

void TPageEditorfrm::flashKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Delete || (key == Qt::Key_Period && (modifiers & Qt::KeypadModifier)))
        m_session.DeleteSelected();
}

void TPageEditorfrm::SetCanvasEnabled(bool enabled) { SWF->setEnabled(enabled); }

void TPageEditorfrm::SetCanvasBackground(qint64 argb)
{
    // Drops the alpha byte, so 0xFF336699 becomes 0x336699; the page colour below gets the full
    // value.
    SWF->SetBackgroundColor(int(argb & 0xFFFFFF));
    SetCanvasPageColour(*SWF, argb);
}

int TPageEditorfrm::zoomPosition() const { return int(SVTrackbar1->position()); }

void TPageEditorfrm::SetZoomPosition(int position)
{
    // The limits are the trackbar's own range, set in buildStatusBar. The layout is then redone
    // here even when the position stays the same.
    SVTrackbar1->setPosition(std::clamp(position, 0, 200));
    LayoutCanvas();
}

void TPageEditorfrm::ZoomIn() { SetZoomPosition(ZoomInPosition(zoomPosition())); }

void TPageEditorfrm::ZoomOut() { SetZoomPosition(ZoomOutPosition(zoomPosition())); }

QRect TPageEditorfrm::canvasGeometry() const { return pnlSWF->geometry(); }

// Fits the page into the view, scales that fitted size by the zoom and centres it. At 100% the
// page is thus as large as the fit, whatever its own size.
void TPageEditorfrm::LayoutCanvas()
{
    pnlpreView->horizontalScrollBar()->setValue(0);
    pnlpreView->verticalScrollBar()->setValue(0);
    const int zoom = ZoomPercent(zoomPosition());
    lblSizepos->setText(QString::number(zoom) + QLatin1Char('%'));
    const QRect box = pnlpreView->viewport()->rect();
    // At least 1 by 1, so a canvas without a size yet does not give the fit an empty rectangle.
    const QRect fitted = FitRectInBox(QRect(0, 0, std::max(CanvasWidth, 1), std::max(CanvasHeight, 1)), box);
    const QSize size(qRound(zoom * fitted.width() / 100.0), qRound(zoom * fitted.height() / 100.0));
    // With a fitted size of 800 by 600 in a 1000 by 600 view, 50% gives a 400 by 300 page at (300,
    // 150) on a 1000 by 600 panel. At 150% the panel grows to 1200 by 900 and the page starts at
    // (0, 0).
    pnlSWF->resize(std::max(size.width(), box.width()), std::max(size.height(), box.height()));
    SWF->setGeometry(std::max(0, (pnlSWF->width() - size.width()) / 2),
        std::max(0, (pnlSWF->height() - size.height()) / 2), size.width(), size.height());
}

void TPageEditorfrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resizes also come before a page is open; those are passed over.
    if (m_session.pageReady())
        LayoutCanvas();
}

} // namespace pageeditor::ui
