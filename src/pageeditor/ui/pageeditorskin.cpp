/*
 * Supplies the editor's button pictures by name and mouse state and paints the background of its
 * tool strips. Both look in PageEditorSkinFolder and fall back to flat drawing in fixed colours
 * when a file does not load.
 */
#include "pageeditor/ui/pageeditorskin.h"

#include "core/orllog.h"
#include "core/pathgetter.h"

#include <QFileInfo>
#include <QPainter>

#include <utility>

namespace pageeditor::ui {

QString PageEditorSkinFolder() { return core::GetSkinFolder() + QStringLiteral("PageEditor/"); }

QPixmap PageEditorSkinPicture(
    const QString& name, SkinState state, const QSize& size, const QString& caption, const QString& extension)
{
    // Indexed by SkinState, so the order must match the enum: Hot for "btnShape" reads
    // "btnShape_hot.png".
    static const char* const suffixes[] = { "", "_hot", "_down" };
    const QString path = PageEditorSkinFolder() + name + QString::fromLatin1(suffixes[int(state)]) + extension;
    QPixmap picture(path);
    // A loaded picture keeps its own size; size and caption serve only the drawn one.
    if (!picture.isNull())
        return picture;
    // Only the normal state logs, so a button asking for all three states reports once.
    if (state == SkinState::Normal)
        core::WriteLog(QStringLiteral("Page editor: skin picture %1 missing, drawn plain").arg(path));
    QPixmap plain(size);
    plain.fill(state == SkinState::Down ? QColor(0xC9, 0xD9, 0xEE)
            : state == SkinState::Hot   ? QColor(0xE4, 0xEC, 0xF7)
                                        : QColor(0xF4, 0xF3, 0xF1));
    QPainter painter(&plain);
    painter.setPen(QColor(0xA0, 0xA8, 0xB4));
    painter.drawRect(plain.rect().adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(plain.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return plain;
}

void PaintToolStrip(QPainter& painter, const QRect& strip)
{
    const QString path = PageEditorSkinFolder() + QStringLiteral("ToolLine.bmp");
    const QPixmap tile(path);
    if (tile.isNull()) {
        static bool logged = false;
        // exchange returns the old flag and sets it, so repeated repaints log only the first time.
        if (!std::exchange(logged, true))
            core::WriteLog(QStringLiteral("Page editor: skin picture %1 missing, drawn plain").arg(path));
        painter.fillRect(strip, QColor(0xF4, 0xF3, 0xF1));
        return;
    }
    painter.fillRect(strip, QBrush(tile));
}

} // namespace pageeditor::ui
