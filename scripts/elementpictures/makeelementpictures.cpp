// Draws the thumbnails of the page editor's stock elements (data/elements/): shapes, bubbles, text styles,
// player skins, masks and stock pictures. Flat drawings of our own; the build turns each thumbnail (but
// image/none.jpg and the stock PNGs) into a style movie of the same name. Rerun after changing the list.
//
//   g++ -std=c++20 -fPIC scripts/elementpictures/makeelementpictures.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/makeelementpictures && QT_QPA_PLATFORM=offscreen /tmp/makeelementpictures .
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

// Set once by main before the first drawing; it must end in a slash, as save appends to it
// directly.
QString g_root;
const QColor kInk(0x3A, 0x6E, 0xA5);
const QColor kFill(0xCF, 0xE0, 0xF3);

// A failed write is only printed; the run goes on to the next picture.
void save(const QImage& image, const QString& relative)
{
    const QString path = g_root + QStringLiteral("data/elements/") + relative;
    // QImage::save creates no folders, so the part of the path before the last slash is made
    // first.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    // With no format given, Qt picks the encoder by the suffix, so the .jpg or .png in the
    // caller's name decides it.
    if (!image.save(path, nullptr, 92))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QPainterPath polygon(int corners, double inner, const QRectF& box)
{
    QPainterPath path;
    const QPointF c = box.center();
    const int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double r = (inner > 0 && i % 2) ? inner : 1.0;
        // Starts at the top, since y grows downwards, and goes round clockwise: 4 points lie at
        // -90, 0, 90 and 180 degrees, which is top, right, bottom, left.
        const double a = -M_PI / 2 + i * 2 * M_PI / points;
        const QPointF p(c.x() + r * box.width() / 2 * std::cos(a), c.y() + r * box.height() / 2 * std::sin(a));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A name without a branch yields an empty path, which draws nothing; main relies on this for the
// blank picture.
QPainterPath shapePath(const QString& name, const QRectF& box)
{
    QPainterPath path;
    if (name == QLatin1String("rectangle") || name == QLatin1String("DZAN12"))
        path.addRect(box);
    else if (name == QLatin1String("roundrect"))
        path.addRoundedRect(box, 12, 12);
    else if (name == QLatin1String("ellipse") || name == QLatin1String("circle"))
        path.addEllipse(box);
    else if (name == QLatin1String("star"))
        path = polygon(5, 0.45, box);
    else if (name == QLatin1String("diamond"))
        path = polygon(4, 0, box);
    else if (name == QLatin1String("arrow")) {
        // The shaft is 20 high and runs to the middle; the head takes the right half at full
        // height. In the box drawShape passes (12 to 70 both ways), the shaft spans y 31 to 51 and
        // the head starts at x 41.
        const double y = box.center().y();
        path.moveTo(box.left(), y - 10);
        path.lineTo(box.center().x(), y - 10);
        path.lineTo(box.center().x(), box.top());
        path.lineTo(box.right(), y);
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.center().x(), y + 10);
        path.lineTo(box.left(), y + 10);
        path.closeSubpath();
    } else if (name == QLatin1String("heart")) {
        const QRectF b = box;
        // One curve from the bottom tip up the left side to the notch, 16 below the top, and its
        // mirror image back down. Some control points lie outside the box, but the curves only
        // bend towards them.
        path.moveTo(b.center().x(), b.bottom());
        path.cubicTo(b.left() - 10, b.center().y(), b.left() + 8, b.top() - 8, b.center().x(), b.top() + 16);
        path.cubicTo(b.right() - 8, b.top() - 8, b.right() + 10, b.center().y(), b.center().x(), b.bottom());
    }
    return path;
}

QImage canvas(const QSize& size, const QColor& background = Qt::white)
{
    // A new QImage holds uninitialised pixels, so the fill is needed; the format has no alpha.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void drawShape(const QString& relative, const QString& name, const QColor& fill, const QColor& ink)
{
    QImage image = canvas({ 82, 82 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2));
    p.setBrush(fill);
    // The box is centred: 12 + 58 + 12 = 82. The margin also takes the half of the pen's width
    // that falls outside the path.
    p.drawPath(shapePath(name, QRectF(12, 12, 58, 58)));
    // Painting has to be finished before the image is saved, and the painter is still in scope
    // here.
    p.end();
    save(image, relative);
}

// A side that is not the cloud, left or right one gets its tail at the top.
void drawBubble(const QString& relative, const QString& side)
{
    QImage image = canvas({ 82, 82 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kFill);
    QPainterPath path;
    if (side == QLatin1String("cloud")) {
        for (const QRectF& r : { QRectF(10, 24, 30, 30), QRectF(26, 14, 34, 34), QRectF(42, 24, 30, 30) })
            path.addEllipse(r);
        path.addEllipse(QRectF(20, 62, 8, 8));
        // Merges the overlapping circles into one outline; drawn as they are, their inner arcs
        // would show and the default odd-even rule would leave overlaps unfilled. The small circle
        // touches none and stays separate.
        p.drawPath(path.simplified());
    } else {
        path.addRoundedRect(QRectF(12, 16, 58, 40), 10, 10);
        QPolygonF tail;
        if (side == QLatin1String("bubble_left"))
            tail << QPointF(14, 40) << QPointF(2, 66) << QPointF(30, 52);
        else if (side == QLatin1String("bubble_right"))
            tail << QPointF(68, 40) << QPointF(80, 66) << QPointF(52, 52);
        else
            tail << QPointF(30, 18) << QPointF(40, 2) << QPointF(50, 18);
        QPainterPath t;
        t.addPolygon(tail);
        // The tail's base lies inside the body, so uniting the two removes the line between them
        // and leaves a single outline.
        p.drawPath(path.united(t));
    }
    p.end();
    save(image, relative);
}

// The bar's colour also gives the frame and text theirs, darkened, so even a white bar gets a
// visible grey frame and caption.
void drawCaptioned(const QString& relative, const QSize& size, const QColor& bar, const QString& text)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(4, size.height() - 18, size.width() - 8, 14), bar);
    p.setPen(QPen(bar.darker(140), 2));
    // drawRect strokes its right edge at x + width, hence 9 and not 8: at width 80 the edge falls
    // on 4 + 71 = 75, the bar's last column. At height 80 the frame ends at 58 and the bar starts
    // at 62.
    p.drawRect(QRect(4, 4, size.width() - 9, size.height() - 26));
    QFont font = p.font();
    // A size in pixels keeps the caption the same height whatever the screen's resolution.
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRect(4, 4, size.width() - 8, size.height() - 26), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.end();
    save(image, relative);
}

void drawStockPicture(const QString& relative, const QColor& color, int corners)
{
    // Unlike canvas, this keeps an alpha channel, so the area around the figure stays transparent
    // in the PNG files main asks for.
    QImage image(82, 82, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(150), 2));
    p.setBrush(color);
    // More than 6 corners makes a shallow star, fewer a plain polygon: 12 gives a seal edge of 24
    // points, 3 a triangle.
    p.drawPath(polygon(corners, corners > 6 ? 0.7 : 0, QRectF(8, 8, 66, 66)));
    p.end();
    save(image, relative);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, and drawCaptioned draws text.
    QGuiApplication application(argc, argv);
    g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) + u'/' : QStringLiteral("./");
    drawShape(QStringLiteral("shape/Action Button/DZAN12.jpg"), QStringLiteral("DZAN12"), Qt::white, kInk);
    // Each name serves as both file name and shape name, so a new one also needs a branch in
    // shapePath or its picture comes out blank.
    for (const char* name : { "rectangle", "roundrect", "ellipse", "star", "arrow", "heart" })
        drawShape(QStringLiteral("shape/Basic/%1.jpg").arg(QLatin1String(name)), QLatin1String(name), kFill, kInk);
    for (const char* side : { "bubble_left", "bubble_right", "bubble_top", "cloud" })
        drawBubble(QStringLiteral("Bubbles/Basic/%1.jpg").arg(QLatin1String(side)), QLatin1String(side));
    drawCaptioned(QStringLiteral("DyText/Basic/Introduction.jpg"), { 80, 80 }, kInk, QStringLiteral("Title\nText"));
    drawCaptioned(QStringLiteral("DyText/Basic/rollover.jpg"), { 80, 80 }, kInk, QStringLiteral("Over me"));
    drawCaptioned(QStringLiteral("DyText/Basic/reveal.jpg"), { 80, 80 }, kInk, QStringLiteral("Reveal"));
    drawCaptioned(
        QStringLiteral("gal/Basic/classic.jpg"), { 80, 80 }, QColor(0x80, 0x60, 0x40), QStringLiteral("Photos"));
    drawCaptioned(QStringLiteral("gal/Basic/dark.jpg"), { 80, 80 }, QColor(0x30, 0x30, 0x30), QStringLiteral("Photos"));
    drawCaptioned(QStringLiteral("Player/Basic/player01.jpg"), { 80, 80 }, kInk, QStringLiteral("Video"));
    drawCaptioned(
        QStringLiteral("Player/Basic/light.jpg"), { 80, 80 }, QColor(0xC8, 0xC8, 0xC8), QStringLiteral("Video"));
    drawCaptioned(QStringLiteral("Player/Basic/none.jpg"), { 80, 80 }, Qt::white, QStringLiteral("No skin"));
    drawCaptioned(
        QStringLiteral("snds/Basic/classic.jpg"), { 120, 60 }, QColor(0x80, 0x60, 0x40), QStringLiteral("Music"));
    drawCaptioned(
        QStringLiteral("snds/Basic/dark.jpg"), { 120, 60 }, QColor(0x30, 0x30, 0x30), QStringLiteral("Music"));
    // No shape is called "none", so the path is empty and the picture stays plain white.
    drawShape(QStringLiteral("image/none.jpg"), QStringLiteral("none"), Qt::white, Qt::white);
    // Fill and outline are both black, so each mask is one solid figure on white.
    for (const char* name : { "circle", "star", "heart", "diamond" })
        drawShape(
            QStringLiteral("image/Mask/%1.jpg").arg(QLatin1String(name)), QLatin1String(name), Qt::black, Qt::black);
    drawStockPicture(QStringLiteral("image/shop/Badges/seal.png"), QColor(0xE0, 0xB0, 0x30), 12);
    drawStockPicture(QStringLiteral("image/shop/Badges/tag.png"), QColor(0x40, 0xA0, 0x60), 6);
    drawStockPicture(QStringLiteral("image/shop/Signs/stop.png"), QColor(0xD0, 0x40, 0x40), 8);
    drawStockPicture(QStringLiteral("image/shop/Signs/warning.png"), QColor(0xF0, 0xC0, 0x20), 3);
    drawCaptioned(
        QStringLiteral("image/ShopSWF/Banners/sale.jpg"), { 82, 82 }, QColor(0xD0, 0x40, 0x40), QStringLiteral("Sale"));
    drawCaptioned(
        QStringLiteral("image/ShopSWF/Banners/new.jpg"), { 82, 82 }, QColor(0x40, 0xA0, 0x60), QStringLiteral("New"));
    drawCaptioned(
        QStringLiteral("image/ShopSWF/Banners/hot.jpg"), { 82, 82 }, QColor(0xF0, 0x80, 0x20), QStringLiteral("Hot"));
    return 0;
}
