// The main window's pictures: a dark welcome skin and a light design skin over the same shapes. The design
// skin's body and bottom pieces are the base dialog's (same names, same folder), so its head is drawn to
// meet their blue edge.
#include "skinpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace skinpictures {

namespace {

// Shared by the head pieces and the window buttons, so that they line up side by side. The base
// dialog's head pieces are 30 high as well.
constexpr int kHeadHeight = 30;
constexpr int kMenuHeight = 24;

// The folder is joined straight to the file names, so it must end in a slash. Its address also
// tells the skins apart in writeSkin.
struct Skin {
    const char* folder;
    QColor headTop, headBottom; // the title bar
    QColor edge; // the outer frame line
    QColor side; // the frame beside the body and under it
    QColor glyph; // window-button symbols, same as the title text
    QColor hot, down; // window-button backgrounds under the mouse and pressed
};

const Skin kWelcome { "welcome/", QColor(0x2c, 0x45, 0x66), QColor(0x1b, 0x2d, 0x47), QColor(0x12, 0x1f, 0x33),
    QColor(0x1b, 0x2d, 0x47), Qt::white, QColor(0x3f, 0x5f, 0x8a), QColor(0x10, 0x1c, 0x2e) };
// The edge and side colours repeat kEdge and kBody of makeskinpictures.cpp, which draws this
// skin's body and bottom pieces. Change them in both places, or the head's frame line no longer
// matches the frame under it.
const Skin kDesign { "design/", QColor(0xf2, 0xf5, 0xf9), QColor(0xd8, 0xe0, 0xea), QColor(0x24, 0x4f, 0x7d),
    QColor(0xf4, 0xf6, 0xf9), Qt::black, QColor(0xc2, 0xd3, 0xe8), QColor(0xa4, 0xb8, 0xd2) };
// The close button takes these in both skins, in place of the skin's own hot and down colours.
const QColor kCloseHot(0xc8, 0x3a, 0x3a);
const QColor kCloseDown(0x8a, 0x1f, 0x1f);

// A head piece with the frame line on its outer sides and along the top.
QImage headPiece(const Skin& skin, int w, bool left, bool right)
{
    QImage image = gradient(w, kHeadHeight, skin.headTop, skin.headBottom);
    QPainter p(&image);
    // The lines are drawn without antialiasing on whole coordinates, so they fill exact pixels: in
    // a piece 8 wide the right line is column 7.
    p.setPen(skin.edge);
    p.drawLine(0, 0, w - 1, 0);
    if (left)
        p.drawLine(0, 0, 0, kHeadHeight - 1);
    if (right)
        p.drawLine(w - 1, 0, w - 1, kHeadHeight - 1);
    return image;
}

// The body's centre is light in both skins, under whatever the window shows there.
QImage framePiece(const Skin& skin, int w, int h, bool left, bool right, bool bottom)
{
    // A piece with no outer side is the centre and takes the light colour of the design skin, even
    // when the welcome skin is drawn. With bottom alone set, as for the 8 x 6 bottom centre, it
    // takes the skin's own side colour and a line along row 5.
    return edged(filled(w, h, left || right || bottom ? skin.side : kDesign.side), skin.edge, left, right, bottom);
}

enum class Glyph { Close, Maximise, Minimise, Normal };

// A window button as tall as the head, so its background continues the head's gradient.
QImage windowButton(const Skin& skin, Glyph glyph, const QColor& back, const QColor& pen)
{
    QImage image = gradient(28, kHeadHeight, skin.headTop, skin.headBottom);
    QPainter p(&image);
    p.setPen(skin.edge);
    // Repeats the head's top line across the button, so that the frame isn't broken where the
    // button sits. It comes before antialiasing is switched on, to stay one sharp pixel high.
    p.drawLine(0, 0, 27, 0);
    p.setRenderHint(QPainter::Antialiasing);
    // A default-constructed QColor is invalid and stands for "no background" here: the normal and
    // disabled pictures show the bare head gradient.
    if (back.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(3, 5, 22, 20), 3, 3);
    }
    // The symbols are centred on (14, 15), the middle of the 28 x 30 picture: the cross, for one,
    // runs from 10 to 18 across and from 11 to 19 down. A new size of button means moving them
    // all.
    p.setPen(QPen(pen, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Close:
        p.drawLine(QPointF(10, 11), QPointF(18, 19));
        p.drawLine(QPointF(18, 11), QPointF(10, 19));
        break;
    case Glyph::Maximise:
        p.drawRect(QRectF(9.5, 10.5, 9, 9));
        break;
    case Glyph::Minimise:
        p.drawLine(QPointF(9.5, 19), QPointF(18.5, 19));
        break;
    case Glyph::Normal:
        p.drawRect(QRectF(9.5, 12.5, 7, 7));
        // The window behind shows just where the front one doesn't cover it. The open line starts
        // on the front square's top edge at (11.5, 12.5) and ends on its right edge at (16.5,
        // 17.5), so nothing crosses the front square.
        p.drawPolyline(QPolygonF({ QPointF(11.5, 12.5), QPointF(11.5, 10.5), QPointF(18.5, 10.5), QPointF(18.5, 17.5),
            QPointF(16.5, 17.5) }));
        break;
    }
    // The gradient has filled the whole picture with opaque colours, so dropping the alpha channel
    // loses nothing.
    return image.convertToFormat(QImage::Format_RGB32);
}

void writeSkin(const Skin& skin)
{
    const QString folder = QStringLiteral("data/skin/") + QLatin1String(skin.folder);
    // Holds folder by reference, so it is for use inside this call and must not outlive it.
    auto jpg = [&](const QImage& image, const char* name) {
        save(image, folder + QLatin1String(name) + QStringLiteral(".jpg"), "jpg");
    };
    jpg(headPiece(skin, 8, true, false), "img_main_head_left");
    jpg(headPiece(skin, 8, false, false), "img_main_head_center");
    jpg(headPiece(skin, 8, false, true), "img_main_head_right");
    // This compares addresses, not text. It holds because the skin passed in is kWelcome itself,
    // by reference; a skin with a folder literal of its own shouldn't count on matching here.
    if (skin.folder == kWelcome.folder) { // the design ones are the base dialog's
        jpg(framePiece(skin, 6, 8, true, false, false), "img_body_left");
        jpg(framePiece(skin, 8, 8, false, false, false), "img_body_center");
        jpg(framePiece(skin, 6, 8, false, true, false), "img_body_right");
        jpg(framePiece(skin, 6, 6, true, false, true), "img_bottom_left");
        jpg(framePiece(skin, 8, 6, false, false, true), "img_bottom_center");
        jpg(framePiece(skin, 6, 6, false, true, true), "img_bottom_right");
    }
    // Each row gives three files, such as x_normal.bmp, x_selected.bmp and x_pressed.bmp. The
    // prefix is the link to the file name, the glyph to the drawing.
    const struct {
        const char* prefix;
        Glyph glyph;
        QColor hot, down;
    } buttons[] = {
        { "x_", Glyph::Close, kCloseHot, kCloseDown },
        { "o_", Glyph::Maximise, skin.hot, skin.down },
        { "m_", Glyph::Minimise, skin.hot, skin.down },
        { "n_", Glyph::Normal, skin.hot, skin.down },
    };
    for (const auto& b : buttons) {
        const QString name = folder + QLatin1String(b.prefix);
        // The close button's red backgrounds need a white cross. In the design skin the cross is
        // therefore black in the normal state and white in the other two; in the welcome skin it
        // is white throughout.
        const QColor hotPen = b.glyph == Glyph::Close ? QColor(Qt::white) : skin.glyph;
        save(windowButton(skin, b.glyph, QColor(), skin.glyph), name + QStringLiteral("normal.bmp"), "bmp");
        save(windowButton(skin, b.glyph, b.hot, hotPen), name + QStringLiteral("selected.bmp"), "bmp");
        save(windowButton(skin, b.glyph, b.down, hotPen), name + QStringLiteral("pressed.bmp"), "bmp");
    }
    // Works on a copy, so the skin's own colour stays whole. Alpha 90 of 255 lets the head show
    // through at roughly two thirds.
    QColor faded = skin.glyph;
    faded.setAlpha(90);
    save(windowButton(skin, Glyph::Maximise, QColor(), faded), folder + QStringLiteral("o_disabled.bmp"), "bmp");
}

// The split publish button (body and arrow) and the update button with its count badge; captions are
// drawn over them by the buttons.
QImage publishPiece(int w, int h, const QColor& top, const QColor& bottom, bool arrow)
{
    // The corners outside the rounding keep this colour, the same as the design skin's body,
    // because the saved picture has no transparency to show what lies behind.
    QImage image = filled(w, h, QColor(0xf4, 0xf6, 0xf9));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(bottom.darker(130));
    // The half-pixel inset puts the one-pixel outline on whole pixels: at width 84 it runs from
    // 0.5 to 83.5 and covers columns 0 and 83.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    if (arrow) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // In the 18 x 36 arrow piece the centre is (9, 18), which puts the triangle's corners at
        // (5, 16), (13, 16) and (9, 21).
        const qreal cx = w / 2.0, cy = h / 2.0;
        p.drawPolygon(QPolygonF({ QPointF(cx - 4, cy - 2), QPointF(cx + 4, cy - 2), QPointF(cx, cy + 3) }));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage badge(const QColor& color)
{
    QImage image = filled(20, 20, QColor(0xf4, 0xf6, 0xf9));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(130));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    return image.convertToFormat(QImage::Format_RGB32);
}

void writePublishGroup()
{
    const QColor orange(0xf0, 0x8a, 0x24), orangeDark(0xc9, 0x67, 0x10);
    const QColor green(0x3a, 0x9a, 0x5a), greenDark(0x25, 0x6e, 0x3e);
    const QColor red(0xd6, 0x3c, 0x3c);
    const struct {
        const char* state;
        double light; // > 1 lighter, < 1 darker
    } states[] = { { "normal", 1.0 }, { "selected", 1.15 }, { "pressed", 0.85 } };
    // Qt takes both factors as percentages, and darker() divides by its own, hence the reciprocal.
    // 0.85 gives 100 / 0.85 = 117.6, cut to darker(117). The factor must be above zero.
    auto shade = [](const QColor& c, double f) { return f >= 1 ? c.lighter(int(f * 100)) : c.darker(int(100 / f)); };
    for (const auto& s : states) {
        const QString suffix = QLatin1String(s.state) + QStringLiteral(".bmp");
        const QColor top = shade(orange, s.light), bottom = shade(orangeDark, s.light);
        // Body and arrow share their height and both colours, so the two halves shade alike when
        // placed side by side.
        save(publishPiece(84, 36, top, bottom, false), QStringLiteral("data/skin/publish/publish_") + suffix, "bmp");
        save(publishPiece(18, 36, top, bottom, true), QStringLiteral("data/skin/publish/arrow_") + suffix, "bmp");
        save(publishPiece(96, 26, shade(green, s.light), shade(greenDark, s.light), false),
            QStringLiteral("data/skin/publish/btn_") + suffix, "bmp");
        save(badge(shade(red, s.light)), QStringLiteral("data/skin/publish/num_") + suffix, "bmp");
    }
}

// The drawing comes in as a plain function pointer, so a lambda passed here can't capture
// anything. It starts with a white, round-ended pen of 3 pixels and no brush, on a 48 x 48
// picture.
QImage welcomePicture(const QColor& color, void (*draw)(QPainter&))
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Called after the tile so that the symbol lies on top. The painter isn't used afterwards, so
    // the callback may change its pen and brush freely.
    draw(p);
    return image;
}

void writeSharedPictures()
{
    // Starts from the colour the welcome head ends with, so that the menu strip carries on the
    // title bar's gradient without a step.
    save(gradient(8, kMenuHeight, kWelcome.headBottom, QColor(0x15, 0x24, 0x3a)),
        QStringLiteral("data/skin/menu_view.jpg"), "jpg");
    save(gradient(8, kMenuHeight, QColor(0xe9, 0xee, 0xf4), QColor(0xdc, 0xe3, 0xec)),
        QStringLiteral("data/skin/menu_design.jpg"), "jpg");
    save(
        gradient(8, 64, QColor(0xfb, 0xfc, 0xfd), QColor(0xe2, 0xe8, 0xef)), QStringLiteral("data/skin/bg.jpg"), "jpg");
    save(welcomePicture(QColor(0xf0, 0x8a, 0x24),
             [](QPainter& p) {
                 p.drawLine(QPointF(24, 14), QPointF(24, 34));
                 p.drawLine(QPointF(14, 24), QPointF(34, 24));
             }),
        QStringLiteral("data/skin/new.png"), "png");
    save(welcomePicture(QColor(0x3a, 0x6e, 0xa5),
             [](QPainter& p) {
                 // A clock: the single line bends at the centre (24, 24), with one hand up to (24,
                 // 17) and the other down to (29, 28).
                 p.drawEllipse(QRectF(12, 12, 24, 24));
                 p.drawPolyline(QPolygonF({ QPointF(24, 17), QPointF(24, 24), QPointF(29, 28) }));
             }),
        QStringLiteral("data/skin/recent.png"), "png");
    save(welcomePicture(QColor(0x3a, 0x9a, 0x5a),
             [](QPainter& p) {
                 // The brush is off when the callback starts, so the triangle needs one to be
                 // filled. The round pen also softens its corners.
                 p.setBrush(Qt::white);
                 p.drawPolygon(QPolygonF({ QPointF(19, 14), QPointF(34, 24), QPointF(19, 34) }));
             }),
        QStringLiteral("data/skin/tutorial.png"), "png");
}

} // namespace

// Files go out through save(), which puts g_root in front of the path, so main must have set that
// first. The design skin is complete only together with the body and bottom pieces from
// writeDialogSkin; the file names don't overlap, so the order of the two doesn't matter.
void writeMainWindowSkin()
{
    writeSkin(kWelcome);
    writeSkin(kDesign);
    writePublishGroup();
    writeSharedPictures();
}

} // namespace skinpictures
