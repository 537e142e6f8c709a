// Draws the skin pictures of the base dialog, the main window and the import dialog's language tabs (data/skin/)
// and the slider's compiled-in pictures (src/core/ui/svtrackbar/). Simple flat drawings of our own; rerun after
// changing a colour or size.
//
//   g++ -std=c++20 -fPIC scripts/skinpictures/makeskinpictures.cpp scripts/skinpictures/mainwindowskin.cpp \
//       scripts/skinpictures/pageeditorskin.cpp scripts/skinpictures/aboutpicture.cpp \
//       $(pkg-config --cflags --libs Qt6Gui) -o /tmp/makeskinpictures \
//       && QT_QPA_PLATFORM=offscreen /tmp/makeskinpictures .
#include "skinpictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace skinpictures {

// Put in front of every path by save(), with nothing added in between, so it must end in a slash.
// main sets it before the first picture is written.
QString g_root;

// The relative path uses forward slashes and must hold at least one, as the folder is cut off at
// the last. A failed write is reported on stderr and the run goes on with the next picture.
void save(const QImage& image, const QString& relative, const char* format)
{
    const QString path = g_root + relative;
    // "./data/skin/bg.jpg" gives "./data/skin", which is created with its parents; a folder that
    // is already there is fine.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    // Wrapping the literal in a QByteArray makes this compare the text rather than two pointers. A
    // jpg gets quality 95 to keep the one-pixel frame lines clear; -1 leaves the other formats at
    // Qt's default.
    if (!image.save(path, format, format == QByteArray("jpg") ? 95 : -1))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage filled(int w, int h, const QColor& color)
{
    // A new QImage holds undefined pixels until it is filled, so the drawing helpers build on this
    // rather than on a bare image.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QImage gradient(int w, int h, const QColor& top, const QColor& bottom)
{
    QImage image = filled(w, h, bottom);
    QPainter p(&image);
    // The gradient spans the full height, so pieces of equal height and colours match row for row,
    // whatever their widths. This is what lets left, centre and right pieces join without a
    // visible seam.
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(image.rect(), fill);
    return image;
}

// Takes the picture by value and draws on that copy, so the caller's image stays as it was. There
// is no flag for a top line: the pieces drawn with this sit under a head.
QImage edged(QImage image, const QColor& edge, bool left, bool right, bool bottom)
{
    QPainter p(&image);
    p.setPen(edge);
    const int w = image.width();
    const int h = image.height();
    if (left)
        p.drawLine(0, 0, 0, h - 1);
    if (right)
        p.drawLine(w - 1, 0, w - 1, h - 1);
    if (bottom)
        p.drawLine(0, h - 1, w - 1, h - 1);
    // The image is a parameter, so returning it moves it out while the painter would still be
    // attached to it. Ending the painter first lets go of the image.
    p.end();
    return image;
}

} // namespace skinpictures

using skinpictures::filled;
using skinpictures::save;

namespace {

// The head's lower colour and the frame's edge are the same value, so the frame lines run out of
// the head without a change of colour. The main window's design skin repeats kBody and kEdge as
// its side and edge; keep them in step.
const QColor kHeadTop(0x3a, 0x6e, 0xa5);
const QColor kHeadBottom(0x24, 0x4f, 0x7d);
const QColor kBody(0xf4, 0xf6, 0xf9);
const QColor kEdge(0x24, 0x4f, 0x7d);

QImage head(int w, int h) { return skinpictures::gradient(w, h, kHeadTop, kHeadBottom); }

// The body and bottom pieces: the body colour with a frame line on the outer sides.
QImage framed(int w, int h, bool left, bool right, bool bottom)
{
    return skinpictures::edged(filled(w, h, kBody), kEdge, left, right, bottom);
}

// The colours' order sets the look: writeDialogSkin makes the pressed button by swapping the
// normal one's two colours, so that the light seems to come from below.
QImage button(const QColor& top, const QColor& bottom)
{
    // What the rounded corners leave free keeps the body colour, so the button blends into the
    // dialog although the saved picture has no transparency.
    QImage image = filled(75, 23, kBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 23);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setBrush(gradient);
    p.setPen(kEdge);
    // Inset by half a pixel, so the one-pixel outline covers whole pixels: from 0.5 to 74.5 across
    // it fills columns 0 and 74.
    p.drawRoundedRect(QRectF(0.5, 0.5, 74, 22), 4, 4);
    return image;
}

QImage closeButton(const QColor& back)
{
    // The head's whole gradient is squeezed into the button's own 20 rows, so these rows aren't a
    // cut-out of the 30-pixel head.
    QImage image = head(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(back);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 16, 16), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(6, 6, 14, 14);
    p.drawLine(14, 6, 6, 14);
    return image;
}

QImage logo()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xf0, 0xa0, 0x30));
    p.setPen(Qt::NoPen);
    // Two pages, each 13 wide: from 2 to 15 and from 17 to 30, with a gap of 2 for the spine and
    // the same margin of 2 at both sides.
    p.drawRoundedRect(QRectF(2, 4, 13, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(17, 4, 13, 24), 2, 2);
    return image;
}

// A language tab of the import dialog; a tab that may be removed shows its cross at (31, 6)-(46, 21).
QImage languageTab(const QColor& top, const QColor& bottom, bool cross)
{
    QImage image = filled(48, 24, kBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 24);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setBrush(gradient);
    p.setPen(kEdge);
    QPainterPath path;
    // The shape is 30 high in a picture of 24, so its lower rounded corners and bottom line fall
    // outside. The tab thus keeps straight sides down to its lower end and looks open towards what
    // lies below.
    path.addRoundedRect(QRectF(0.5, 0.5, 47, 30), 5, 5);
    p.setClipRect(0, 0, 48, 24);
    p.drawPath(path);
    if (cross) {
        p.setPen(QPen(Qt::white, 1.6));
        // The cross keeps 4 pixels from each side of the area named above: 31 + 4 = 35 and 46 - 4
        // = 42 across, 6 + 4 = 10 and 21 - 4 = 17 down. Move the two together.
        p.drawLine(QPointF(35, 10), QPointF(42, 17));
        p.drawLine(QPointF(42, 10), QPointF(35, 17));
    }
    return image;
}

void writeDialogSkin()
{
    save(languageTab(QColor(0xe8, 0xee, 0xf5), QColor(0xc9, 0xd6, 0xe4), false).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/lang_up.bmp"), "bmp");
    save(languageTab(QColor(0x52, 0x8c, 0xc8), kHeadTop, false).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/lang_selected.bmp"), "bmp");
    // The two pressed pictures differ in the cross alone, so both must keep the same colours.
    save(languageTab(kHeadTop, kHeadBottom, false).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/lang_pressed_en.bmp"), "bmp");
    save(languageTab(kHeadTop, kHeadBottom, true).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/lang_pressed.bmp"), "bmp");
    // The three head pieces have the same height and colours and carry no frame line, so they
    // differ in width alone. The main window's own head goes into this folder as img_main_head_*,
    // beside these.
    save(head(10, 30), QStringLiteral("data/skin/design/img_head_left.jpg"), "jpg");
    save(head(8, 30), QStringLiteral("data/skin/design/img_head_center.jpg"), "jpg");
    save(head(10, 30), QStringLiteral("data/skin/design/img_head_right.jpg"), "jpg");
    // The flags give the outer sides: left column, centre, right column, then the same three with
    // a bottom line. The centre of the body has no line at all.
    save(framed(6, 8, true, false, false), QStringLiteral("data/skin/design/img_body_left.jpg"), "jpg");
    save(framed(8, 8, false, false, false), QStringLiteral("data/skin/design/img_body_center.jpg"), "jpg");
    save(framed(6, 8, false, true, false), QStringLiteral("data/skin/design/img_body_right.jpg"), "jpg");
    save(framed(6, 6, true, false, true), QStringLiteral("data/skin/design/img_bottom_left.jpg"), "jpg");
    save(framed(8, 6, false, false, true), QStringLiteral("data/skin/design/img_bottom_center.jpg"), "jpg");
    save(framed(6, 6, false, true, true), QStringLiteral("data/skin/design/img_bottom_right.jpg"), "jpg");
    save(closeButton(kHeadBottom).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/design/xx_normal.bmp"), "bmp");
    save(closeButton(QColor(0x8a, 0x1f, 0x1f)).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/design/xx_pressed.bmp"), "bmp");
    save(closeButton(QColor(0xc8, 0x3a, 0x3a)).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/design/xx_selected.bmp"), "bmp");
    save(button(kHeadTop, kHeadBottom).convertToFormat(QImage::Format_RGB32), QStringLiteral("data/skin/normal.bmp"),
        "bmp");
    save(button(kHeadBottom, kHeadTop).convertToFormat(QImage::Format_RGB32), QStringLiteral("data/skin/pressed.bmp"),
        "bmp");
    save(button(QColor(0x52, 0x8c, 0xc8), kHeadTop).convertToFormat(QImage::Format_RGB32),
        QStringLiteral("data/skin/selected.bmp"), "bmp");
    save(logo(), QStringLiteral("data/skin/logo.ico"), "ico");
    // The background picker's category cards, white captions on a darker face.
    const auto card = [](const QColor& top, const QColor& bottom) {
        // The button is drawn at 75 x 23 and then stretched to 72 x 24, without keeping its
        // proportions. scaled() picks the nearest pixels by default, so the outline isn't blurred.
        return button(top, bottom).scaled(72, 24).convertToFormat(QImage::Format_RGB32);
    };
    save(card(QColor(0x6f, 0x8f, 0xb5), QColor(0x3f, 0x62, 0x8c)), QStringLiteral("data/skin/card_up.bmp"), "bmp");
    save(card(QColor(0x2c, 0x4b, 0x72), QColor(0x1d, 0x36, 0x57)), QStringLiteral("data/skin/card_down.bmp"), "bmp");
    save(card(QColor(0x85, 0xa8, 0xd2), QColor(0x52, 0x7a, 0xa8)), QStringLiteral("data/skin/card_hot.bmp"), "bmp");
}

// The fill is needed: a new QImage's pixels are undefined, and the slider's pictures rely on a
// clear background around their shapes.
QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A cap leaves one clear column at that end. For the left piece, trackPiece(3, true, false), the
// bar starts at x = 1 and is 2 wide; the centre piece has no caps and fills its single column, so
// copies of it join without gaps.
QImage trackPiece(int w, bool leftCap, bool rightCap)
{
    QImage image = transparent(w, 6);
    QPainter p(&image);
    // The darker band covers rows 1 to 4 and the lighter one, drawn over it, rows 2 and 3. What
    // stays visible of the first is a one-pixel edge above and below; rows 0 and 5 stay clear.
    p.fillRect(QRect(leftCap ? 1 : 0, 1, w - (leftCap ? 1 : 0) - (rightCap ? 1 : 0), 4), QColor(0x9a, 0xa5, 0xb1));
    p.fillRect(QRect(leftCap ? 1 : 0, 2, w - (leftCap ? 1 : 0) - (rightCap ? 1 : 0), 2), QColor(0xc9, 0xd1, 0xda));
    return image;
}

QImage thumb(const QColor& color)
{
    QImage image = transparent(26, 9);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(140));
    // The shape is 8 high with a corner radius of 4, so the ends come out as half circles. A
    // change of height needs a new radius to keep them round.
    p.drawRoundedRect(QRectF(0.5, 0.5, 25, 8), 4, 4);
    return image;
}

// A flag on a pole, pointing into the selected range.
QImage marker(const QColor& color, bool pointsRight)
{
    QImage image = transparent(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal pole = pointsRight ? 15.5 : 0.5;
    const qreal tip = pointsRight ? 4 : 12;
    path.moveTo(pole, 1);
    path.lineTo(pole, 15);
    path.lineTo(tip, 8);
    path.closeSubpath();
    p.setBrush(color);
    p.setPen(color.darker(140));
    p.drawPath(path);
    return image;
}

// These go under src/, not data/, so the root given to the program has to be the top of the source
// tree for them to land beside the slider's code.
void writeSliderPictures()
{
    const QString folder = QStringLiteral("src/core/ui/svtrackbar/");
    save(trackPiece(3, true, false), folder + QStringLiteral("left.png"), "png");
    save(trackPiece(1, false, false), folder + QStringLiteral("center.png"), "png");
    save(trackPiece(3, false, true), folder + QStringLiteral("right.png"), "png");
    save(thumb(QColor(0x3a, 0x6e, 0xa5)), folder + QStringLiteral("up.png"), "png");
    save(thumb(QColor(0x24, 0x4f, 0x7d)), folder + QStringLiteral("down.png"), "png");
    save(thumb(QColor(0x52, 0x8c, 0xc8)), folder + QStringLiteral("hot.png"), "png");
    save(thumb(QColor(0xb0, 0xb6, 0xbd)), folder + QStringLiteral("disabled.png"), "png");
    // The start and end markers share these three colours, so both flags look alike in each state.
    const QColor up(0x3a, 0x9a, 0x5a), down(0x25, 0x6e, 0x3e), hot(0x55, 0xbf, 0x78);
    save(marker(up, true), folder + QStringLiteral("segmentstartup.png"), "png");
    save(marker(down, true), folder + QStringLiteral("segmentstartdown.png"), "png");
    save(marker(hot, true), folder + QStringLiteral("segmentstarthot.png"), "png");
    save(marker(up, false), folder + QStringLiteral("segmentendup.png"), "png");
    save(marker(down, false), folder + QStringLiteral("segmentenddown.png"), "png");
    save(marker(hot, false), folder + QStringLiteral("segmentendhot.png"), "png");
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before anything draws text, since Qt's fonts need the application object; the
    // page editor's captions and the About picture use them.
    QGuiApplication application(argc, argv);
    // Adds the slash that save() counts on: "/tmp/x" becomes "/tmp/x/", and without an argument
    // the current folder is used.
    skinpictures::g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) + u'/' : QStringLiteral("./");
    writeDialogSkin();
    writeSliderPictures();
    skinpictures::writeMainWindowSkin();
    skinpictures::writePageEditorSkin();
    skinpictures::writeAboutPicture();
    return 0;
}
