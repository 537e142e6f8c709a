// Draws the pictures of the default book template (data/templates/): its gallery picture and the button and
// skin pictures its layout names. Simple flat drawings of our own; rerun after changing a colour or size.
//
//   g++ -std=c++20 -fPIC scripts/templatepictures/maketemplatepictures.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/maketemplatepictures && QT_QPA_PLATFORM=offscreen /tmp/maketemplatepictures .
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kDark(0x45, 0x45, 0x45);
const QColor kBar(0x22, 0x22, 0x22, 0xe0);
const QColor kAccent(0x3a, 0x6e, 0xa5);
const QColor kPaper(0xf4, 0xf6, 0xf9);

QString g_root;

void save(const QImage& image, const QString& relative)
{
    const QString path = g_root + relative;
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    if (!image.save(path, nullptr, path.endsWith(QLatin1String(".jpg")) ? 90 : -1))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage roundedBox(int w, int h, const QColor& color)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    return image;
}

QImage arrow(bool up, const QColor& color)
{
    QImage image = roundedBox(24, 16, kBar);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath path;
    path.moveTo(6, up ? 11 : 5);
    path.lineTo(18, up ? 11 : 5);
    path.lineTo(12, up ? 5 : 11);
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

// The gallery picture: a dark stage with an open book between two bars.
QImage galleryPicture()
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(kDark);
    QPainter p(&image);
    p.fillRect(0, 0, 120, 10, kBar);
    p.fillRect(0, 78, 120, 12, kBar);
    p.fillRect(22, 18, 37, 52, kPaper);
    p.fillRect(61, 18, 37, 52, kPaper);
    p.fillRect(59, 18, 2, 52, kAccent);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    g_root = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")) + QStringLiteral("/data/templates/");
    save(galleryPicture(), QStringLiteral("style/float/normal.jpg"));
    save(arrow(true, kPaper), QStringLiteral("data/float_normal/buttons/up.png"));
    save(arrow(false, kPaper), QStringLiteral("data/float_normal/buttons/down.png"));
    save(roundedBox(160, 24, QColor(0xff, 0xff, 0xff, 0x30)), QStringLiteral("data/float_normal/buttons/item.png"));
    save(roundedBox(160, 24, kAccent), QStringLiteral("data/float_normal/buttons/item_on.png"));
    save(roundedBox(32, 32, kBar), QStringLiteral("data/float_normal/skin/bar.png"));
    save(roundedBox(32, 32, QColor(0x33, 0x33, 0x33, 0xe8)), QStringLiteral("data/float_normal/skin/panel.png"));
    return 0;
}
