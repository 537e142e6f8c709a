// Draws the video profiles' icons (data/skin/format/<ICON>.png) and the stand-alone program's icon
// (data/ico.ico). Simple flat drawings of our own; rerun after changing a colour or a label.
//
//   g++ -std=c++20 -fPIC scripts/skinpictures/formatpictures.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/formatpictures && QT_QPA_PLATFORM=offscreen /tmp/formatpictures .
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// A film frame in the profile's colour with its label.
QImage formatIcon(const QColor& colour, const QString& label)
{
    // The drawing below needs the alpha channel: what lies outside the rounded body stays
    // transparent in the saved png.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 10, 56, 44), 7, 7);
    p.fillPath(body, colour);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The holes step by 8.5 from x = 9, so the sixth starts at 51.5 and ends at 56.5, still inside
    // the body, which ends at 60. The two rows leave y = 18 to 46 free for the label.
    for (int i = 0; i < 6; ++i) {
        p.drawRect(QRectF(9 + i * 8.5, 13, 5, 4));
        p.drawRect(QRectF(9 + i * 8.5, 47, 5, 4));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    // A label of up to three letters gets 15 pixels; the four of "WebM" drop to 12 to fit the same
    // 56-pixel box.
    font.setPixelSize(label.size() > 3 ? 12 : 15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 18, 56, 28), Qt::AlignCenter, label);
    return image;
}

// An open book on a blue tile.
QImage programIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 64 x 64 grid and scaled to the asked size, pen width included.
    // At 48 the factor is 0.75, so the tile runs from 1.5 to 46.5.
    p.scale(size / 64.0, size / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(tile, QColor(0x24, 0x4f, 0x7d));
    p.setPen(QPen(QColor(0x1b, 0x2d, 0x47), 1.5));
    p.setBrush(Qt::white);
    // The pages share the spine at x = 32 and mirror each other: an x on the left becomes 64 - x
    // on the right, such as 10 and 54. Change both together.
    QPainterPath left, right;
    left.moveTo(32, 20);
    left.cubicTo(24, 14, 16, 14, 10, 17);
    left.lineTo(10, 48);
    left.cubicTo(16, 45, 24, 45, 32, 51);
    left.closeSubpath();
    right.moveTo(32, 20);
    right.cubicTo(40, 14, 48, 14, 54, 17);
    right.lineTo(54, 48);
    right.cubicTo(48, 45, 40, 45, 32, 51);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    return image;
}

bool save(const QImage& image, const QString& path)
{
    // No format is passed, so Qt picks it from the file name's suffix.
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString folder = root + QStringLiteral("/data/skin/format/");
    // Creates the missing parents too, among them root/data, which the program icon below is
    // written into.
    QDir().mkpath(folder);
    struct Icon {
        const char* name;
        QColor colour;
        const char* label;
    };
    const Icon icons[] = {
        { "mp4", QColor(0x2a, 0x6c, 0xc4), "MP4" },
        { "webm", QColor(0x3a, 0x8a, 0x3e), "WebM" },
        { "avi", QColor(0x8a, 0x4f, 0xb0), "AVI" },
        { "wmv", QColor(0xd0, 0x6a, 0x1c), "WMV" },
        { "mov", QColor(0x4a, 0x55, 0x66), "MOV" },
        { "dvd", QColor(0xb0, 0x2e, 0x3a), "DVD" },
    };
    // The &= does not short-circuit, so one failed picture doesn't stop the rest from being tried;
    // it still turns the exit code into 1.
    bool ok = true;
    for (const Icon& icon : icons)
        ok &= save(formatIcon(icon.colour, QLatin1String(icon.label)), folder + QLatin1String(icon.name) + ".png");
    ok &= save(programIcon(48), root + QStringLiteral("/data/ico.ico"));
    return ok ? 0 : 1;
}
