// Draws the pictures of the shipped book templates (data/templates/): each one's gallery picture and the button
// and skin pictures its layout names, and the backgrounds the background picker offers
// (data/backgrounds/<category>/<name>_thumb.jpg beside <name>.jpg or .png; their .ini files are written by
// hand). Simple flat drawings of our own; rerun after changing a colour or size.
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
// The fourth number is the alpha: 0xe0 is 224 of 255, so a bar painted in this colour lets about
// an eighth of its ground through.
const QColor kBar(0x22, 0x22, 0x22, 0xe0);
const QColor kAccent(0x3a, 0x6e, 0xa5);
const QColor kPaper(0xf4, 0xf6, 0xf9);

// Set once in main before the first save(). It must end with "/", because save() joins the
// relative path straight onto it.
QString g_root;

// Creates the folders on the way to the file, so a template can be drawn into an empty tree. A
// failed write is reported on stderr and the run goes on with the next picture.
void save(const QImage& image, const QString& relative)
{
    const QString path = g_root + relative;
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    // With no format given, Qt takes it from the file's suffix. 90 is the JPEG quality; -1 leaves
    // other formats at their default.
    if (!image.save(path, nullptr, path.endsWith(QLatin1String(".jpg")) ? 90 : -1))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so the fill has to come before any drawing.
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
    // The half-pixel inset keeps the antialiased outline within the image: a box 24 wide runs from
    // 0.5 to 23.5. The corners outside the curve stay transparent.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    return image;
}

QImage arrow(bool up, const QColor& color, const QColor& bar = kBar)
{
    QImage image = roundedBox(24, 16, bar);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath path;
    // Both directions share the corners x = 6 and 18 and the tip at x = 12; only y is swapped. Up
    // has its base at 11 and its tip at 5, which centres the triangle in the 24 x 16 box.
    path.moveTo(6, up ? 11 : 5);
    path.lineTo(18, up ? 11 : 5);
    path.lineTo(12, up ? 5 : 11);
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

// A template's look: its stage, bars, accent and paper.
struct Look {
    QColor stage;
    QColor stage2;
    QColor bar;
    QColor accent;
    QColor paper;
};

// The gallery picture: the stage with an open book between two bars.
QImage galleryPicture(const Look& look, bool sideBar = false)
{
    QImage image(120, 90, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient stage(0, 0, 0, 90);
    stage.setColorAt(0, look.stage);
    stage.setColorAt(1, look.stage2);
    p.fillRect(image.rect(), stage);
    p.fillRect(0, 0, 120, 10, look.bar);
    p.fillRect(0, 78, 120, 12, look.bar);
    // The book is 37 + 2 + 37 = 76 wide. From 22 it ends at 98 and is centred in 120; beside a
    // side bar 22 wide it starts at 30, 8 pixels clear of it.
    const int left = sideBar ? 30 : 22;
    if (sideBar)
        p.fillRect(0, 10, 22, 68, look.bar);
    p.fillRect(left, 18, 37, 52, look.paper);
    p.fillRect(left + 39, 18, 37, 52, look.paper);
    p.fillRect(left + 37, 18, 2, 52, look.accent);
    return image;
}

// A template's buttons and skin under data/<folder>/.
void templateParts(const QString& folder, const Look& look)
{
    const QString root = QStringLiteral("data/") + folder;
    save(arrow(true, look.paper, look.bar), root + QStringLiteral("/buttons/up.png"));
    save(arrow(false, look.paper, look.bar), root + QStringLiteral("/buttons/down.png"));
    // The ordinary item has the same faint white in each look; only the item_on picture takes the
    // look's accent.
    save(roundedBox(160, 24, QColor(0xff, 0xff, 0xff, 0x30)), root + QStringLiteral("/buttons/item.png"));
    save(roundedBox(160, 24, look.accent), root + QStringLiteral("/buttons/item_on.png"));
    save(roundedBox(32, 32, look.bar), root + QStringLiteral("/skin/bar.png"));
    QColor panel = look.bar;
    // Replaces the bar's own alpha rather than multiplying it: night's 0xf0 drops to 0xe8 and
    // normal's 0xe0 rises to it. For paper, whose bar is already 0xe8, both skin pictures come out
    // alike.
    panel.setAlpha(0xe8);
    save(roundedBox(32, 32, panel), root + QStringLiteral("/skin/panel.png"));
}

// A picture background: a sky fading into a horizon with soft hills, or a sunset.
QImage landscape(int w, int h, const QColor& top, const QColor& bottom, const QColor& hills)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(hills);
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, h * 0.75);
    // One curve makes the whole skyline. At 800 x 600 it starts at y = 450 on the left, is pulled
    // up towards 360, then down towards 540, and ends at 420 on the right. The lines along the
    // bottom close it into a filled shape.
    path.cubicTo(w * 0.3, h * 0.6, w * 0.6, h * 0.9, w, h * 0.7);
    path.lineTo(w, h);
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

// A tiling texture: woven lines or dots on a ground colour.
QImage texture(int size, const QColor& ground, const QColor& ink, bool dots)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1));
    p.setBrush(ink);
    // The pattern repeats every 8 pixels, so size should be a multiple of 8 for the spacing to
    // carry over from tile to tile. At 64 the dots are centred on 4, 12 up to 60, and the next
    // tile's first falls on 68.
    for (int i = 0; i < size; i += 8) {
        if (dots) {
            for (int j = 0; j < size; j += 8)
                p.drawEllipse(QPointF(i + 4, j + 4), 1.5, 1.5);
        } else {
            p.drawLine(i, 0, i, size);
            p.drawLine(0, i + 4, size, i + 4);
        }
    }
    return image;
}

// The format doubles as the suffix, from which save() picks the encoder: "png" gives dots.png,
// while the thumbnail beside it is a JPEG in either case.
void background(const QString& category, const QString& name, const QImage& picture, const char* format)
{
    const QString base = QStringLiteral("data/backgrounds/") + category + u'/' + name;
    save(picture, base + QLatin1Char('.') + QLatin1String(format));
    // Each thumbnail is exactly 96 x 72 whatever the picture's shape. The 800 x 600 landscapes
    // have the same 4:3 ratio and keep their proportions. JPEG holds no alpha, hence the opaque
    // format.
    save(picture.scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32),
        base + QStringLiteral("_thumb.jpg"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Read after the application object is made, since Qt removes the options it knows, such as
    // -platform, from argc and argv. With "." the first picture goes to
    // ./data/templates/style/float/normal.jpg.
    g_root = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")) + QStringLiteral("/data/templates/");
    const Look normal { kDark, QColor(0x22, 0x22, 0x22), kBar, kAccent, kPaper };
    const Look ocean { QColor(0x9c, 0xd3, 0xf0), QColor(0x2f, 0x7f, 0xb8), QColor(0x10, 0x3a, 0x5c, 0xe0),
        QColor(0xf0, 0xa0, 0x30), kPaper };
    // Both stage colours are equal, so this look's gradient comes out as a flat ground.
    const Look paper { QColor(0xee, 0xe6, 0xd6), QColor(0xee, 0xe6, 0xd6), QColor(0x6b, 0x4f, 0x33, 0xe8),
        QColor(0xa0, 0x30, 0x30), QColor(0xff, 0xfd, 0xf6) };
    const Look night { QColor(0x1c, 0x22, 0x4a), QColor(0x05, 0x06, 0x10), QColor(0x0b, 0x0d, 0x1e, 0xf0),
        QColor(0xd8, 0xc0, 0x60), QColor(0xe8, 0xe8, 0xf0) };
    save(galleryPicture(normal), QStringLiteral("style/float/normal.jpg"));
    save(galleryPicture(ocean), QStringLiteral("style/float/ocean.jpg"));
    save(galleryPicture(paper, true), QStringLiteral("style/classic/paper.jpg"));
    save(galleryPicture(night, true), QStringLiteral("style/classic/night.jpg"));
    templateParts(QStringLiteral("float_normal"), normal);
    templateParts(QStringLiteral("float_ocean"), ocean);
    templateParts(QStringLiteral("classic_paper"), paper);
    templateParts(QStringLiteral("classic_night"), night);
    // The ocean template's own picture background.
    save(landscape(800, 600, ocean.stage, ocean.stage2, QColor(0x1d, 0x5a, 0x80)),
        QStringLiteral("data/float_ocean/skin/background.jpg"));

    background(QStringLiteral("nature"), QStringLiteral("sky"),
        landscape(800, 600, QColor(0x7e, 0xc0, 0xee), QColor(0xe6, 0xf4, 0xfd), QColor(0x5d, 0x9b, 0x4a)), "jpg");
    background(QStringLiteral("nature"), QStringLiteral("sunset"),
        landscape(800, 600, QColor(0x3b, 0x2a, 0x6e), QColor(0xf6, 0x9d, 0x4c), QColor(0x2a, 0x1d, 0x33)), "jpg");
    background(QStringLiteral("texture"), QStringLiteral("linen"),
        texture(64, QColor(0xe9, 0xe2, 0xd0), QColor(0xd6, 0xcc, 0xb4), false), "jpg");
    background(QStringLiteral("texture"), QStringLiteral("dots"),
        texture(64, QColor(0x2d, 0x33, 0x3a), QColor(0x4a, 0x55, 0x60), true), "png");
    return 0;
}
