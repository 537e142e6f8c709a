// The page editor's tool pictures (skin/PageEditor/<tool>.png, _hot.png, _down.png): a flat tile with a small
// drawing of what the tool inserts above its caption. Also its title bar (imgTop*.png, the window buttons
// btnMin, btnMax, btnRestore, btnClose in three states), its logo (Logo.ico) and the tool strip's tile
// (ToolLine.bmp).
#include "skinpictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace skinpictures {

namespace {

// The name is the stem of the three file names, the caption is what is drawn, and the glyph picks
// the case in drawGlyph. The caption is read as Latin-1.
struct Tool {
    const char* name;
    const char* caption;
    char glyph; // T text, D dynamic text, B bubble, I image, G gallery, C camera, F flickr, V video, Y youtube,
                // M vimeo, N music, S swf, R shape, X save and exit
    int width;
};

// Leaves its own pen, brush and, for the text glyphs, font set on the painter, so the caller has
// to set what it needs afterwards. A letter without a case draws nothing.
void drawGlyph(QPainter& p, char glyph, const QRect& box, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    // The callers' 30 x 24 box shrinks to 22 x 20, and the cases below place their points relative
    // to that, so the drawings move along with the box.
    const QRectF r = QRectF(box).adjusted(4, 2, -4, -2);
    switch (glyph) {
    case 'T':
    case 'D': {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(17);
        font.setBold(true);
        p.setFont(font);
        p.drawText(r, Qt::AlignCenter, glyph == 'T' ? QStringLiteral("T") : QStringLiteral("T+"));
        break;
    }
    case 'B': {
        QPainterPath bubble;
        // The body stops 4 pixels above the box's bottom, which leaves room for the tail. The tail
        // is a second, open line in the same path: down to the bottom edge and back up.
        bubble.addRoundedRect(r.adjusted(0, 0, 0, -4), 5, 5);
        bubble.moveTo(r.left() + 6, r.bottom() - 4);
        bubble.lineTo(r.left() + 4, r.bottom());
        bubble.lineTo(r.left() + 11, r.bottom() - 4);
        p.drawPath(bubble);
        break;
    }
    case 'I':
    case 'G':
    case 'F': {
        p.drawRect(r);
        QPainterPath hill;
        hill.moveTo(r.left(), r.bottom());
        // With the 22 x 20 area the first peak lies 8.8 across and 9 down, the dip 14.3 across and
        // 3 above the bottom, and the second peak 3 from the right and 11 down. The brush is off,
        // so just the outline shows.
        hill.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
        hill.lineTo(r.left() + r.width() * 0.65, r.bottom() - 3);
        hill.lineTo(r.right() - 3, r.top() + r.height() * 0.55);
        hill.lineTo(r.right(), r.bottom());
        p.drawPath(hill);
        // The picture behind is the frame shifted by (3, -3), cut to the strip 3 pixels high above
        // the front frame. Without the cut its outline would run through the front picture.
        if (glyph == 'G')
            p.drawRect(r.translated(3, -3).intersected(QRectF(r.left() + 3, r.top() - 3, r.width(), 3)));
        // The coloured dot is what sets this picture apart from the plain image, which shares the
        // frame and hills.
        if (glyph == 'F') {
            p.setBrush(QColor(0x00, 0x63, 0xDC));
            p.drawEllipse(QPointF(r.right() - 5, r.top() + 5), 2.5, 2.5);
        }
        break;
    }
    case 'C':
        // The body starts 3 pixels lower than the box, and the 3-pixel bump drawn last fills that
        // gap, so it sits on the body's top edge.
        p.drawRoundedRect(r.adjusted(0, 3, 0, 0), 3, 3);
        p.drawEllipse(r.center() + QPointF(0, 2), 5, 5);
        p.drawRect(QRectF(r.left() + 4, r.top(), 7, 3));
        break;
    case 'V':
    case 'Y':
    case 'M': {
        p.drawRoundedRect(r, 3, 3);
        QPainterPath play;
        const QPointF c = r.center();
        play.moveTo(c + QPointF(-4, -5));
        play.lineTo(c + QPointF(6, 0));
        play.lineTo(c + QPointF(-4, 5));
        play.closeSubpath();
        // Set after the frame is drawn, so the frame stays hollow and just the triangle is filled.
        // The fill is the one difference between the three video tools.
        p.setBrush(glyph == 'Y' ? QColor(0xCC, 0x22, 0x22) : glyph == 'M' ? QColor(0x1A, 0xB7, 0xEA) : ink);
        p.drawPath(play);
        break;
    }
    case 'N': {
        const QPointF c = r.center();
        p.setBrush(ink);
        p.drawEllipse(c + QPointF(-4, 5), 3.5, 2.5);
        // The stem stands at -0.5 because that is the right end of the note's head: centre -4 plus
        // radius 3.5. Changing the head's width means moving the stem and the flag with it.
        p.drawLine(c + QPointF(-0.5, 5), c + QPointF(-0.5, -7));
        p.drawLine(c + QPointF(-0.5, -7), c + QPointF(6, -4));
        break;
    }
    case 'S': {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.drawRoundedRect(r, 3, 3);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("f"));
        break;
    }
    case 'R':
        p.setBrush(QColor(0x4F, 0x81, 0xBD));
        // Replaces the ink pen set at the top, as this picture has its own outline colour; the
        // tick in the next case does the same.
        p.setPen(QPen(QColor(0x38, 0x5D, 0x8A), 2));
        p.drawRect(r.adjusted(4, 1, -4, -1));
        break;
    case 'X':
        p.setPen(QPen(QColor(0x2E, 0x8B, 0x3E), 2.4));
        p.drawLine(QPointF(r.left() + 8, r.center().y()), QPointF(r.center().x(), r.bottom() - 1));
        p.drawLine(QPointF(r.center().x(), r.bottom() - 1), QPointF(r.right() - 6, r.top() + 1));
        break;
    }
}

// The state is an index into the three colour tables and must be 0, 1 or 2: plain, hot, down. The
// callers' suffix lists follow the same order, so a new state has to be added in all of them.
QImage toolPicture(const Tool& tool, int state)
{
    const QColor top[] = { QColor(0xFA, 0xF9, 0xF7), QColor(0xEE, 0xF4, 0xFC), QColor(0xC9, 0xDA, 0xF0) };
    const QColor bottom[] = { QColor(0xE6, 0xE3, 0xDF), QColor(0xD8, 0xE6, 0xF7), QColor(0xB3, 0xCA, 0xE9) };
    const QColor edge[] = { QColor(0xC4, 0xBF, 0xB8), QColor(0x7F, 0xA4, 0xD3), QColor(0x4A, 0x79, 0xB5) };
    QImage image = gradient(tool.width, 48, top[state], bottom[state]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(edge[state]);
    // Drawn from 0.5 to half a pixel inside the far edge, so the one-pixel frame fills the
    // outermost pixels exactly.
    p.drawRect(QRectF(0.5, 0.5, tool.width - 1, 47));
    const QColor ink(0x33, 0x44, 0x5A);
    // Centres the 30-pixel box: a tile 54 wide starts it at 12, one of 63 at 16, as the division
    // drops the half. It ends at y = 28, just above the caption's row at 30.
    drawGlyph(p, tool.glyph, QRect((tool.width - 30) / 2, 4, 30, 24), ink);
    // A long caption ("Dynamic TXT") gets a smaller type rather than losing its ends.
    const QString caption = QString::fromLatin1(tool.caption);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    // Starts at 9 pixels and gives up at 6, so at most three steps are taken, and at 6 the caption
    // is drawn whether it fits or not. The metrics are built anew in each round because the font
    // has changed. On a tile 54 wide the caption may take 50 pixels.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(caption) > tool.width - 4)
        font.setPixelSize(font.pixelSize() - 1);
    // The glyph may have left another font and pen on the painter, so both are set again before
    // the caption.
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(1, 30, tool.width - 2, 17), Qt::AlignCenter, caption);
    return image;
}

const QColor kTitleTop(0x52, 0x77, 0xA8);
const QColor kTitleBottom(0x2F, 0x4C, 0x73);

QImage titlePiece(int width, bool leftCap, bool rightCap)
{
    // The three pieces share this height and these colours, so they join without a step; the caps
    // add just a dark line on the outer side.
    QImage image = gradient(width, 28, kTitleTop, kTitleBottom);
    QPainter p(&image);
    p.setPen(QColor(0x7E, 0x9D, 0xC6));
    p.drawLine(0, 0, width - 1, 0);
    p.setPen(QColor(0x1E, 0x33, 0x52));
    // The caps come after the light top line, so the dark side line also takes the corner pixel.
    if (leftCap)
        p.drawLine(0, 0, 0, 27);
    if (rightCap)
        p.drawLine(width - 1, 0, width - 1, 27);
    return image;
}

// A window button: its glyph in white on the title colour; hot a lighter square (the close button red),
// pressed a darker one.
QImage windowButton(char glyph, int state)
{
    // Kept transparent around the symbol, so that the title bar's gradient shows through; the
    // normal state has no square at all.
    QImage image(24, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (state > 0) {
        const QColor hot = glyph == 'X' ? QColor(0xD9, 0x4A, 0x3D) : QColor(0x6C, 0x8F, 0xBE);
        p.setPen(Qt::NoPen);
        // The pressed colour is derived from the hot one, so a change of the hot colour carries
        // over to it. For the close button both are thus reds.
        p.setBrush(state == 1 ? hot : hot.darker(130));
        p.drawRoundedRect(QRectF(1, 1, 22, 20), 3, 3);
    }
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case '_':
        p.drawLine(QPointF(7, 15), QPointF(17, 15));
        break;
    case 'O':
        p.drawRect(QRectF(7, 6, 10, 9));
        p.drawLine(QPointF(7, 7.5), QPointF(17, 7.5));
        break;
    case 'R':
        p.drawRect(QRectF(6, 9, 8, 7));
        // Just the top and right sides of the window behind are drawn, offset to the upper right,
        // so no line runs through the front one.
        p.drawLine(QPointF(9, 6), QPointF(17, 6));
        p.drawLine(QPointF(17, 6), QPointF(17, 13));
        break;
    case 'X':
        p.drawLine(QPointF(8, 6), QPointF(16, 15));
        p.drawLine(QPointF(16, 6), QPointF(8, 15));
        break;
    }
    return image;
}

// The logo: a small open book.
QImage logo()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x33, 0x52), 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    QPainterPath left;
    // The pages meet at x = 10 and mirror each other: an x on the left becomes 20 - x on the
    // right, such as 1.5 and 18.5. They differ in fill, so the brush is changed between the two.
    left.moveTo(10, 5);
    left.quadTo(6, 2, 1.5, 4);
    left.lineTo(1.5, 16);
    left.quadTo(6, 14, 10, 17);
    left.closeSubpath();
    p.drawPath(left);
    p.setBrush(QColor(0xF2, 0xB1, 0x34));
    QPainterPath right;
    right.moveTo(10, 5);
    right.quadTo(14, 2, 18.5, 4);
    right.lineTo(18.5, 16);
    right.quadTo(14, 14, 10, 17);
    right.closeSubpath();
    p.drawPath(right);
    return image;
}

// The tool strip's tile, repeated across the strip (taller than it): a soft vertical gradient with a light
// line at the top.
QImage toolLine()
{
    // The colour changes from top to bottom alone, so copies set side by side show no seam. It is
    // made 160 high so that the strip cuts it off rather than starting a second row.
    QImage image = gradient(8, 160, QColor(0xF7, 0xF5, 0xF2), QColor(0xD6, 0xD0, 0xC8));
    QPainter p(&image);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    // Covers the full width of 8, columns 0 to 7, so that the light line is unbroken from tile to
    // tile.
    p.drawLine(0, 0, 7, 0);
    return image.convertToFormat(QImage::Format_RGB32);
}

void writeWindowPictures()
{
    save(titlePiece(8, true, false), QStringLiteral("data/skin/PageEditor/imgTopLeft.png"), "png");
    save(titlePiece(8, false, false), QStringLiteral("data/skin/PageEditor/imgTopmid.png"), "png");
    save(titlePiece(8, false, true), QStringLiteral("data/skin/PageEditor/imgTopRight.png"), "png");
    const struct {
        const char* name;
        char glyph;
    } buttons[] = { { "btnMin", '_' }, { "btnMax", 'O' }, { "btnRestore", 'R' }, { "btnClose", 'X' } };
    // Indexed by state, in the order windowButton expects: nothing, hot, pressed. The close button
    // thus gives btnClose.png, btnClose_hot.png and btnClose_down.png.
    const char* const suffixes[] = { "", "_hot", "_down" };
    for (const auto& button : buttons)
        for (int state = 0; state < 3; ++state)
            save(windowButton(button.glyph, state),
                QStringLiteral("data/skin/PageEditor/%1%2.png")
                    .arg(QString::fromLatin1(button.name), QString::fromLatin1(suffixes[state])),
                "png");
    save(logo(), QStringLiteral("data/skin/PageEditor/Logo.ico"), "ico");
    save(toolLine(), QStringLiteral("data/skin/PageEditor/ToolLine.bmp"), "bmp");
}

} // namespace

// Like the other writers it needs g_root set and the Qt application running, the latter for
// measuring and drawing the captions.
void writePageEditorSkin()
{
    // Each row gives three files, the last one z.png, z_hot.png and z_down.png. That tile is 63
    // wide, not 54, for its longer caption. A new row needs a glyph letter that drawGlyph knows,
    // or its tile shows the caption alone.
    const Tool tools[] = {
        { "btnPlainTXT", "Plain TXT", 'T', 54 },
        { "btnDynamicTXT", "Dynamic TXT", 'D', 54 },
        { "btnBubbles", "Bubbles", 'B', 54 },
        { "btnImage", "Image", 'I', 54 },
        { "btnGallery", "Gallery", 'G', 54 },
        { "btnScreenshot", "Screenshot", 'C', 54 },
        { "btnFlickr", "Flickr", 'F', 54 },
        { "btnVideo", "Video", 'V', 54 },
        { "btnYouTube", "YouTube", 'Y', 54 },
        { "btnVimeo", "Vimeo", 'M', 54 },
        { "btnMusic", "Music", 'N', 54 },
        { "btnSWF", "SWF", 'S', 54 },
        { "btnShape", "Shape", 'R', 54 },
        { "z", "Save and Exit", 'X', 63 },
    };
    // The order matches the colour tables in toolPicture: index 0 is the plain picture and has no
    // suffix.
    const char* const suffixes[] = { "", "_hot", "_down" };
    for (const Tool& tool : tools) {
        for (int state = 0; state < 3; ++state)
            save(toolPicture(tool, state),
                QStringLiteral("data/skin/PageEditor/%1%2.png")
                    .arg(QString::fromLatin1(tool.name), QString::fromLatin1(suffixes[state])),
                "png");
    }
    writeWindowPictures();
}

} // namespace skinpictures
