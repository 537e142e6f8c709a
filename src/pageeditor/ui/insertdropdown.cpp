/*
 * Pairs editor tools with insert pickers and builds the slim arrow button for a picker. Both
 * functions read one constant table, so the tool, its picker and the button's object name and
 * tooltip stay together in one row. The button's faces are painted here at the height the caller
 * asks for.
 */
#include "pageeditor/ui/insertdropdown.h"

#include "pageeditor/ui/pngbutton.h"

#include <QPainter>
#include <QPainterPath>

namespace pageeditor::ui {

namespace {

struct DropDownInfo {
    EditorTool tool;
    InsertPicker picker;
    const char* name;
    const char* hint;
};
const DropDownInfo kDropDowns[] = {
    { EditorTool::DynamicTXT, InsertPicker::DynamicText, "btnDynamicDrop", "Set dynamic text style" },
    { EditorTool::Bubbles, InsertPicker::Bubble, "btnBubbleDrop", "Set bubble style" },
    { EditorTool::Gallery, InsertPicker::Gallery, "btnGalDrop", "Set gallery style" },
    { EditorTool::Shape, InsertPicker::Shape, "btnShapeListDrop", "Set shape style" },
    { EditorTool::Image, InsertPicker::StockImage, "btnEnterpriseimgDrop", "Insert a stock image" },
    { EditorTool::SWF, InsertPicker::StockSwf, "btnEnterpriseSWFDrop", "Insert a stock SWF" },
};

// Used for the painted pictures and for the button's fixed size, so the two agree in width.
constexpr int kWidth = 13;

QImage arrowPicture(int height, const QColor& background, const QColor& arrow)
{
    QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid colour means no frame: the arrow then stands alone on a transparent picture.
    if (background.isValid()) {
        p.setPen(QColor(0x9A, 0xB4, 0xD6));
        p.setBrush(background);
        // The half-pixel offset puts the one-pixel outline on pixel centres; at height 22 it runs
        // from 0.5 to 12.5 across and from 0.5 to 21.5 down.
        p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, height - 1), 2, 2);
    }
    QPainterPath triangle;
    // At height 22, mid is 11, which gives corners at (3, 9) and (10, 9) and the tip at (6.5, 14).
    const qreal mid = height / 2.0;
    triangle.moveTo(3, mid - 2);
    triangle.lineTo(kWidth - 3, mid - 2);
    triangle.lineTo(kWidth / 2.0, mid + 3);
    triangle.closeSubpath();
    p.fillPath(triangle, arrow);
    return image;
}

} // namespace

std::optional<InsertPicker> InsertPickerOf(EditorTool tool)
{
    for (const DropDownInfo& info : kDropDowns) {
        if (info.tool == tool)
            return info.picker;
    }
    return std::nullopt;
}

TPNGButton* MakeInsertDropDown(QWidget* parent, InsertPicker picker, int height)
{
    const DropDownInfo* info = nullptr;
    for (const DropDownInfo& candidate : kDropDowns) {
        if (candidate.picker == picker)
            info = &candidate;
    }
    auto* button = new TPNGButton(parent);
    button->setObjectName(QString::fromLatin1(info->name));
    button->setToolTip(QString::fromLatin1(info->hint));
    button->SetButtonStyle(TPNGButtonStyle::pbsNoFrame);
    const QColor arrow(0x33, 0x33, 0x33);
    // A default QColor is invalid, so the frame appears only under the mouse and, darker, while
    // pressed.
    button->SetImageNormal(arrowPicture(height, QColor(), arrow));
    button->SetImageOver(arrowPicture(height, QColor(0xE3, 0xEE, 0xFB), arrow));
    button->SetImageDown(arrowPicture(height, QColor(0xC6, 0xDA, 0xF4), arrow));
    button->setFixedSize(kWidth, height);
    return button;
}

} // namespace pageeditor::ui
