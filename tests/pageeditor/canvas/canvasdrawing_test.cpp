// What the canvas draws, read back pixel by pixel, and how it copes with bad values and missing files.
#include "canvasfixture.h"

#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/canvas/canvaspainter.h"
#include "pageeditor/canvas/canvasresources.h"
#include "pageeditor/canvas/canvasstyles.h"
#include "platform/swf/swfmovie.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace pageeditor::canvas;

namespace {

// Coordinates in these tests are pixels of an image this size, so the middle of the stage is (300,
// 400) and x and y run to 599 and 799.
const QSize kStage(600, 800);

// Compares channel by channel and ignores alpha, so an expected colour can be written as 0x0000FF
// although a pixel read from an RGB32 image carries 0xFF in its top byte.
bool near(QRgb a, QRgb b)
{
    // The tolerance absorbs JPEG losses and smoothing. It also limits which colours a test can
    // tell apart: the bars 0x333333 and 0x2E3B4E differ by 5, 8 and 27, so blue alone separates
    // them, and a limit above 27 would merge them.
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24
        && std::abs(qBlue(a) - qBlue(b)) < 24;
}

// Parses the page anew on each call but works with the caller's resources, so whatever these have
// noted, such as missing files, carries over from one render to the next when a test passes the
// same object again. A page that fails to parse marks the test as failed, yet painting still goes
// ahead.
QImage render(const QString& pageXml, CanvasResources& resources)
{
    CanvasPage page;
    QString error;
    EXPECT_TRUE(ReadPage(pageXml, page, &error)) << error.toStdString();
    QImage image(kStage, QImage::Format_RGB32);
    // A known starting colour that is neither the blue nor the white of the test pages, so a stage
    // the painter leaves uncovered shows up as black.
    image.fill(Qt::black);
    QPainter painter(&image);
    CanvasPainter(resources, CanvasStyles::Builtin()).paintPage(painter, page, kStage);
    return image;
}

class CanvasDrawing : public ::testing::Test {
protected:
    // Writes a 40 x 40 picture of one colour, given as 0xRRGGBB, and returns its full path. The
    // name is appended with no separator, so the sandbox root has to end in one. The suffix of the
    // name picks the file format.
    QString picture(const QString& name, unsigned rgb)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(rgb));
        const QString path = sandbox.root() + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The same plain square as JPEG bytes in memory, for embedding in an SWF or for writing as a
    // file. Even at quality 95 the colour may shift slightly, so compare it with near and not for
    // equality.
    QByteArray jpeg(unsigned rgb)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(rgb));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
        return bytes;
    }
    testsupport::TestSandbox sandbox;
};

TEST_F(CanvasDrawing, PagesLookAsTheViewerDrawsThem)
{
    const QString red = picture(QStringLiteral("red.png"), 0xFF0000);
    const QString swf = sandbox.root() + QStringLiteral("movie.swf");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(swf, QSize(40, 40), jpeg(0x0000FF)));
    // The copy is the same blue movie, but it gets a green clip.jpg beside it. Green on the canvas
    // therefore proves that the neighbouring picture wins over the movie's own frame.
    const QString swfWithPreview = sandbox.root() + QStringLiteral("clip.swf");
    ASSERT_TRUE(QFile::copy(swf, swfWithPreview));
    sandbox.writeFile(QStringLiteral("clip.jpg"), jpeg(0x00FF00));
    sandbox.writeFile(QStringLiteral("photos.xml"), "<gallery><photo filename=\"red.png\"/></gallery>");
    // Spans 100 to 300 both ways, with its centre at (200, 200). The trailing blank matters, since
    // the next attribute is appended straight after it.
    const QString box = QStringLiteral("left=\"100\" top=\"100\" width=\"200\" height=\"200\" ");
    // Each body is followed by one pixel to sample. The first img is the page picture, hence the
    // empty one before the elements. A 100 x 50 picture at center middle covers x 250 to 350 and y
    // 375 to 425, so (300, 400) hits it and (300, 300) misses. The bar of 200 x 20 at (100, 190)
    // turns about (200, 200) to cover x 190 to 210 and y 100 to 300, so (200, 280) is inside and
    // (280, 200) is not. The decimal 65280 is 0x00FF00.
    const struct {
        const char* what;
        QString body;
        QPoint at;
        QRgb colour;
    } cases[] = {
        { "the stage in the page colour", {}, { 10, 10 }, 0x0000FF },
        { "the page picture by its anchor",
            QStringLiteral("<img position=\"center middle\" width=\"100\" "
                           "height=\"50\"><src>%1</src></img>")
                .arg(red),
            { 300, 400 }, 0xFF0000 },
        { "outside the anchored picture",
            QStringLiteral("<img position=\"center middle\" width=\"100\" "
                           "height=\"50\"><src>%1</src></img>")
                .arg(red),
            { 300, 300 }, 0x0000FF },
        { "a shape by its style",
            QStringLiteral("<img/><area %1src=\"elements/shape/Ellipse.swf\" "
                           "color=\"65280\"/>")
                .arg(box),
            { 200, 200 }, 0x00FF00 },
        { "outside the ellipse",
            QStringLiteral("<img/><area %1src=\"elements/shape/ellipse.swf\" "
                           "color=\"65280\"/>")
                .arg(box),
            { 105, 105 }, 0x0000FF },
        { "an unknown shape is a rectangle",
            QStringLiteral("<img/><area %1src=\"x/none.swf\" color=\"65280\"/>").arg(box), { 105, 105 }, 0x00FF00 },
        { "rotation about the centre",
            QStringLiteral("<img/><area left=\"100\" top=\"190\" width=\"200\" height=\"20\" "
                           "rotation=\"90\" color=\"65280\"/>"),
            { 200, 280 }, 0x00FF00 },
        { "rotated away from its box",
            QStringLiteral("<img/><area left=\"100\" top=\"190\" width=\"200\" "
                           "height=\"20\" rotation=\"90\" color=\"65280\"/>"),
            { 280, 200 }, 0x0000FF },
        { "alpha 0 draws nothing", QStringLiteral("<img/><area %1alpha=\"0\" color=\"65280\"/>").arg(box), { 200, 200 },
            0x0000FF },
        { "a non-finite alpha draws as 1", QStringLiteral("<img/><area %1alpha=\"nan\" color=\"65280\"/>").arg(box),
            { 200, 200 }, 0x00FF00 },
        { "a picture element", QStringLiteral("<img/><img %1><src>%2</src></img>").arg(box, red), { 200, 200 },
            0xFF0000 },
        { "a mask cuts the picture",
            QStringLiteral("<img/><img %1mask=\"m/circle.swf\"><src>%2</src></img>").arg(box, red), { 105, 105 },
            0x0000FF },
        { "an SWF by the picture beside it",
            QStringLiteral("<img/><img %1filetype=\"1\"><src>%2</src></img>").arg(box, swfWithPreview), { 200, 200 },
            0x00FF00 },
        { "an SWF by its first frame", QStringLiteral("<img/><img %1filetype=\"1\"><src>%2</src></img>").arg(box, swf),
            { 200, 200 }, 0x0000FF },
        { "a gallery by its first photo", QStringLiteral("<img/><gal %1xml=\"photos.xml\"/>").arg(box), { 200, 200 },
            0xFF0000 },
        { "a video by its preview", QStringLiteral("<img/><vid %1preview=\"%2\"/>").arg(box, red), { 110, 110 },
            0xFF0000 },
        { "a bubble in its colour",
            QStringLiteral("<img/><butxt %1bubblecolor=\"16776960\" src=\"b/bubble.swf\"/>").arg(box), { 200, 250 },
            0xFFFF00 },
        { "an unknown kind is invisible", QStringLiteral("<img/><blob %1/>").arg(box), { 200, 200 }, 0x0000FF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh resources for each case, so a picture or a missing file met by one case cannot
        // influence the next.
        CanvasResources resources(sandbox.root());
        // 4278190335 is 0xFF0000FF, an opaque blue, with alpha in the top byte.
        const QImage image = render(QStringLiteral("<page bgcolor=\"4278190335\">%1</page>").arg(c.body), resources);
        const QRgb got = image.pixel(c.at);
        EXPECT_TRUE(near(got, c.colour)) << std::hex << (got & 0xFFFFFF) << " for " << c.colour;
    }
}

TEST_F(CanvasDrawing, TextUsesItsColourInsideItsBox)
{
    // The page's 16711680 is 0xFF0000, the same red that the scan below looks for.
    CanvasResources resources(sandbox.root());
    const QImage image
        = render(QStringLiteral("<page><img/><txt left=\"100\" top=\"100\" width=\"200\" height=\"60\" "
                                "size=\"40\" bold=\"true\" color=\"16711680\" content=\"WWWW\"/></page>"),
            resources);
    int red = 0;
    int outside = 0;
    // Every second pixel both ways is enough here and cuts the work to a quarter. Smoothed letter
    // edges that blend too far into the page count neither as red nor as outside.
    for (int y = 0; y < kStage.height(); y += 2) {
        for (int x = 0; x < kStage.width(); x += 2) {
            // The rectangle is the text's box of 200 x 60 at (100, 100) grown by 2 px on each
            // side, which leaves room for smoothing and slight overhang of the letters.
            if (near(image.pixel(x, y), 0xFF0000))
                (QRect(98, 98, 204, 64).contains(x, y) ? red : outside)++;
        }
    }
    // Without this lower limit a page that draws no text at all would pass the check for stray
    // pixels.
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
}

// What an element draws stays in its box, as the selection frame shows it: a shape's border lies inside it and
// leaves the fill in sight, a bubble's words stop at its padding (the viewer keeps the same rules).
TEST_F(CanvasDrawing, BordersAndWordsStayInsideTheirBoxes)
{
    // The bubble's rectangle is its box of 160 x 90 at (100, 100) less 10 px at the left and right
    // and 6 px at the top and bottom. For the small ellipse, a third of 60 is 20, so a 20 px
    // border on both sides leaves blue from 120 to 140 on the middle line, and (130, 130) lies in
    // it.
    const struct {
        const char* what;
        QString element;
        QRect inside; // where anything may be drawn
        QPoint fill; // a point in the fill colour (blue), or a null point
    } cases[] = {
        { "a star's points with a thick border",
            QStringLiteral("<area left=\"150\" top=\"200\" width=\"120\" height=\"120\" "
                           "src=\"elements/shape/Star.swf\" color=\"255\" borderside=\"20\" bordercolor=\"0\"/>"),
            QRect(150, 200, 120, 120), QPoint(210, 262) },
        { "an arrow's point with a thick border",
            QStringLiteral("<area left=\"100\" top=\"400\" width=\"200\" height=\"80\" "
                           "src=\"elements/shape/arrow.swf\" color=\"255\" borderside=\"20\" bordercolor=\"0\"/>"),
            QRect(100, 400, 200, 80), QPoint(245, 440) },
        { "a border wider than the shape is drawn at a third of its side",
            QStringLiteral("<area left=\"100\" top=\"100\" width=\"60\" height=\"60\" "
                           "src=\"elements/shape/Ellipse.swf\" color=\"255\" borderside=\"80\" bordercolor=\"0\"/>"),
            QRect(100, 100, 60, 60), QPoint(130, 130) },
        { "a bubble's words stop at its padding",
            QStringLiteral("<butxt left=\"100\" top=\"100\" width=\"160\" height=\"90\" size=\"32\" bold=\"true\" "
                           "color=\"16711680\" src=\"b/bubble.swf\" "
                           "content=\"Welcome aboard, mind the gap between the train and the platform\"/>"),
            QRect(110, 106, 140, 78), QPoint() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasResources resources(sandbox.root());
        const QImage image = render(QStringLiteral("<page><img/>%1</page>").arg(c.element), resources);
        // Counts over the whole stage, pixel by pixel, because a pointed corner or a single
        // overhanging letter may spill by just a few pixels that a coarser step would skip.
        int outside = 0;
        for (int y = 0; y < kStage.height(); ++y) {
            for (int x = 0; x < kStage.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // a shape's paint, or a word's red; a bubble's own outline and tail are neither
                const bool painted = c.fill.isNull() ? near(p, 0xFF0000) : p != qRgb(255, 255, 255);
                // For shapes the painted test is exact, so even a faintly smoothed pixel beyond
                // the box counts; it relies on a page without bgcolor being pure white. A null
                // fill point switches to the looser search for red words.
                if (painted && !c.inside.contains(x, y))
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
        if (!c.fill.isNull()) {
            // Shows that the border has not swallowed the fill, which the check for stray pixels
            // alone would not notice.
            EXPECT_TRUE(near(image.pixel(c.fill), 0x0000FF)) << std::hex << image.pixel(c.fill);
        }
    }
}

// An "Introduction" dynamic text shows its second text (the dialog's "Intro") as a bold title above its text,
// as the viewer does.
TEST_F(CanvasDrawing, AnIntroductionsTitleComesFirstInBold)
{
    CanvasResources resources(sandbox.root());
    const QString box = QStringLiteral("left=\"100\" top=\"100\" width=\"300\" height=\"200\" size=\"20\" ");
    // The two texts are checked against ordinary txt elements with the same box and size, so the
    // expected glyphs come from the same painter and no reference picture has to be kept for each
    // font or platform.
    const QImage introduction = render(QStringLiteral("<page><img/><dytxt %1src=\"e/DyText/Introduction.swf\" "
                                                      "content=\"The keeper climbs\" content2=\"Chapter one\"/></page>")
                                           .arg(box),
        resources);
    const QImage title = render(
        QStringLiteral("<page><img/><txt %1bold=\"true\" content=\"Chapter one\"/></page>").arg(box), resources);
    const QImage body
        = render(QStringLiteral("<page><img/><txt %1content=\"The keeper climbs\"/></page>").arg(box), resources);
    const QRect titleLine(100, 100, 300, 24); // one line of 20 px x 1.2
    // QImage equality compares the pixels exactly, so font, weight, position and smoothing all
    // have to match here.
    EXPECT_EQ(introduction.copy(titleLine), title.copy(titleLine));
    // the text below it, after the title's line and a gap of 0.3 of the size
    const QRect bodyLine(100, 130, 300, 24);
    // The title takes 24 px and the gap 0.3 x 20 = 6 px, so the text starts at 130. Moving the
    // rectangle up by 30 finds the same line in the plain rendering, where it starts at 100.
    EXPECT_EQ(introduction.copy(bodyLine), body.copy(bodyLine.translated(0, -30)));
}

TEST_F(CanvasDrawing, MissingFilesDrawAHatchedPlaceholderLoggedOnce)
{
    // Shared by both paints below on purpose: the second one meets paths that are already noted as
    // missing, and the list must not grow.
    CanvasResources resources(sandbox.root());
    const QString page
        = QStringLiteral("<page bgcolor=\"4278190335\"><img><src>gone.jpg</src></img>"
                         "<img left=\"100\" top=\"100\" width=\"200\" height=\"200\"><src>lost.png</src></img>"
                         "<gal left=\"300\" top=\"300\" width=\"100\" height=\"100\" xml=\"nowhere.xml\"/></page>");
    for (int paint = 0; paint < 2; ++paint) {
        const QImage image = render(page, resources);
        EXPECT_FALSE(near(image.pixel(50, 50), 0x0000FF)) << "the page picture's placeholder covers the page";
        EXPECT_FALSE(near(image.pixel(200, 200), 0x0000FF));
    }
    const QStringList expected { sandbox.root() + QStringLiteral("gone.jpg"),
        sandbox.root() + QStringLiteral("lost.png"), sandbox.root() + QStringLiteral("nowhere.xml") };
    QStringList missing = resources.missing().values();
    // The missing paths come in no order to rely on, while the expected ones are written
    // alphabetically.
    missing.sort();
    EXPECT_EQ(missing, expected);
    // Still selectable: the element is hit where its placeholder is.
    CanvasPage read;
    ASSERT_TRUE(ReadPage(page, read, nullptr));
    // The result is an index into the page's elements. The page picture is 0, so 1 is the lost.png
    // picture, whose box runs from 100 to 300.
    EXPECT_EQ(HitElement(read, QPointF(200, 200)), 1);
}

TEST_F(CanvasDrawing, BadNumbersAreMadeSafeToDrawAndGrab)
{
    // The last five numbers are what ReadPage must store, not what the page says. A zero size
    // stays zero, but its hit box of 8 px reaches from 96 to 104, so (103, 97) grabs it. A
    // rotation of 1e9 is 2777777 full turns of 360 plus 280. For "1,5" the whole value is rejected
    // and left becomes 0, neither 1 nor 1.5.
    const struct {
        const char* what;
        const char* attributes;
        QPointF grab; // a point that must hit the element
        double left, top, width, height, rotation;
    } cases[] = {
        { "zero size gets an 8 px hit box", "left=\"100\" top=\"100\" width=\"0\" height=\"0\"", { 103, 97 }, 100, 100,
            0, 0, 0 },
        { "negative sizes are zero", "left=\"100\" top=\"100\" width=\"-50\" height=\"-1\"", { 100, 103 }, 100, 100, 0,
            0, 0 },
        { "huge sizes are clipped", "left=\"0\" top=\"0\" width=\"2147483647\" height=\"2147483647\"", { 500, 700 }, 0,
            0, 20000, 20000, 0 },
        { "nan is the default", "left=\"nan\" top=\"inf\" width=\"50\" height=\"50\"", { 25, 25 }, 0, 0, 50, 50, 0 },
        { "a huge rotation stays finite", "left=\"100\" top=\"100\" width=\"50\" height=\"50\" rotation=\"1e9\"",
            { 125, 125 }, 100, 100, 50, 50, 280 },
        { "a comma is no decimal point", "left=\"1,5\" top=\"2.5\" width=\"50\" height=\"50\"", { 25, 25 }, 0, 2.5, 50,
            50, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case also carries an infinite scaleX and a nan alpha, which must both fall back to
        // 1 whatever the other attributes are.
        const QString xml = QStringLiteral("<page><img/><area %1 scaleX=\"inf\" alpha=\"nan\"/></page>")
                                .arg(QString::fromLatin1(c.attributes));
        CanvasPage page;
        ASSERT_TRUE(ReadPage(xml, page, nullptr));
        // Index 0 is the page picture, so the area is element 1. The ASSERT before it keeps a
        // failed read from leading to an access beyond the list.
        const CanvasElement& e = page.elements[1];
        EXPECT_EQ(e.left, c.left);
        EXPECT_EQ(e.top, c.top);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
        EXPECT_NEAR(e.rotation, c.rotation, 1e-6);
        EXPECT_EQ(e.scaleX, 1);
        EXPECT_EQ(e.alpha, 1);
        EXPECT_EQ(HitElement(page, c.grab), 1);
        CanvasResources resources(sandbox.root());
        render(xml, resources); // draws without hanging or failing
        // Pulls the bottom right grip absurdly far to the right and up, which stretches the width
        // and would turn the height negative. After rounding, the frame has to be within 5000 and
        // at least 1 px high, a tighter limit than the 20000 that reading a page allows.
        CanvasElement dragged = Dragged(e, Grip::BottomRight, QPointF(0, 0), QPointF(1e9, -1e9));
        RoundForFrames(dragged);
        EXPECT_GE(dragged.left, -5000);
        EXPECT_LE(dragged.width, 5000);
        EXPECT_GE(dragged.height, 1);
    }
}

TEST_F(CanvasDrawing, TheViewersShapeTableIsReadWhole)
{
    const CanvasStyles& styles = CanvasStyles::Builtin();
    // The outlines are drawn in a box of about 100 units, whatever size the element has later. An
    // empty path has width 0 and so fails the lower limit.
    for (const char* name : { "rectangle", "roundrect", "ellipse", "triangle", "diamond", "pentagon", "hexagon", "star",
             "arrow", "heart", "cross", "DZAN12" }) {
        SCOPED_TRACE(name);
        const QRectF bounds
            = styles.shape(QStringLiteral("elements/shape/%1.swf").arg(QString::fromLatin1(name))).boundingRect();
        EXPECT_GE(bounds.width(), 90);
        EXPECT_LE(bounds.width(), 117) << "the heart's curves reach a little beyond the box";
    }
    // These lookups also pin down how a path becomes a style name: folders and upper case do not
    // matter, and the digits of player01 belong to the name.
    EXPECT_EQ(styles.bubbleTail(QStringLiteral("B/Bubble_Left.swf")), QStringLiteral("left"));
    EXPECT_EQ(styles.dynamicTextMode(QStringLiteral("introduction.swf")), QStringLiteral("both"));
    EXPECT_EQ(styles.skin(QStringLiteral("p/blue.swf")).bar, QColor(0x1d, 0x3f, 0x72));
    EXPECT_EQ(styles.skin(QStringLiteral("elements/Player/Basic/player01.swf")).bar, QColor(0x2e, 0x3b, 0x4e));
    // Two half circles of radius 50, from (50, 0) down to (50, 100) and back, make a circle about
    // (50, 50). The point (3, 3) is some 66 units from the centre and so outside. Commands stand
    // directly against numbers, as in 0A50 and 0Z, which the parser must accept. The width has a
    // tolerance because Qt keeps arcs as curves that approximate them.
    const QPainterPath ellipse = ParseSvgPath(QStringLiteral("M50 0A50 50 0 1 1 50 100A50 50 0 1 1 50 0Z"));
    EXPECT_TRUE(ellipse.contains(QPointF(50, 50)));
    EXPECT_FALSE(ellipse.contains(QPointF(3, 3)));
    EXPECT_NEAR(ellipse.boundingRect().width(), 100, 0.5);
}

// The pickers' folders under the program's elements/ and the viewer table their styles are drawn from.
struct StylePicker {
    // Relative to elements/ in the program folder and searched with its subfolders.
    const char* folder;
    // The name under which CanvasStyles::names lists the looks, also used as the first half of the
    // keys in offeredStyles.
    const char* table;
};
// Three folders share SKINS, so a style name found in more than one of them yields a single key.
const StylePicker kStylePickers[] = { { "shape", "SHAPES" }, { "image/Mask", "MASKS" }, { "Bubbles", "BUBBLES" },
    { "DyText", "DYNAMIC_TEXTS" }, { "gal", "SKINS" }, { "Player", "SKINS" }, { "snds", "SKINS" } };

// Names the viewer draws that no picker offers: looks of books whose style movies were named elsewhere.
// A name added to the viewer's table without a picker item has to be named here on purpose.
const QStringList kDrawnButNotOffered
    = { QStringLiteral("SHAPES:cross"), QStringLiteral("SHAPES:diamond"), QStringLiteral("SHAPES:hexagon"),
          QStringLiteral("SHAPES:pentagon"), QStringLiteral("SHAPES:triangle"), QStringLiteral("MASKS:ellipse"),
          QStringLiteral("MASKS:hexagon"), QStringLiteral("MASKS:oval"), QStringLiteral("MASKS:roundrect"),
          QStringLiteral("MASKS:triangle"), QStringLiteral("BUBBLES:bubble"), QStringLiteral("BUBBLES:bubble_bottom"),
          QStringLiteral("SKINS:blue"), QStringLiteral("SKINS:green"), QStringLiteral("SKINS:red") };

// Every style a picker offers, as "TABLE:name" with the movie's path, from the program folder.
QMap<QString, QString> offeredStyles()
{
    QMap<QString, QString> offered;
    for (const StylePicker& picker : kStylePickers) {
        const QString folder
            = testsupport::ProgramFolder() + QStringLiteral("/elements/") + QLatin1String(picker.folder);
        // A folder that does not exist simply yields no files and no error, so callers have to
        // check how much was found.
        QDirIterator it(folder, { QStringLiteral("*.swf") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString movie = it.next();
            QString name = CanvasStyles::StyleName(movie);
            // A movie named classic_mini counts as the style classic. If both names exist they
            // fall together under one key.
            name.remove(QRegularExpression(QStringLiteral("_mini$")));
            // "None" in the shape picker is the plain rectangle, chosen on purpose.
            if (QLatin1String(picker.table) == QLatin1String("SHAPES") && name == QLatin1String("none"))
                continue;
            // A later movie with the same key replaces the earlier one, so one path stands for the
            // style.
            offered.insert(QLatin1String(picker.table) + u':' + name, movie);
        }
    }
    return offered;
}

// Tells whether the table knows the style when it is asked by this path. For the first four tables
// an empty answer means no; a table name other than those is treated as SKINS.
bool hasLook(const CanvasStyles& styles, const QString& table, const QString& name, const QString& path)
{
    if (table == QLatin1String("SHAPES"))
        return !styles.shape(path).isEmpty();
    if (table == QLatin1String("MASKS"))
        return !styles.mask(path).isEmpty();
    if (table == QLatin1String("BUBBLES"))
        return !styles.bubbleTail(path).isEmpty();
    if (table == QLatin1String("DYNAMIC_TEXTS"))
        return !styles.dynamicTextMode(path).isEmpty();
    const CanvasStyles::Skin skin = styles.skin(path);
    const CanvasStyles::Skin own = styles.skin(name + QStringLiteral(".swf"));
    // An unknown skin yields the default look rather than an empty one, so the name must be in the
    // table as well. Comparing with the look under the plain name then shows that the path,
    // perhaps a numbered copy, was resolved to this skin and not to the default.
    return styles.names(QStringLiteral("SKINS")).contains(name) && skin.bar == own.bar && skin.accent == own.accent;
}

} // namespace

// The editor offers exactly the styles the viewer draws: each picker item has its look in the viewer's table
// (also under the numbered names the editor's and the package's copies get, and the publication's skin
// names), and each look of the table has its picker item unless it is named above on purpose.
TEST(CanvasStyleTable, PickersAndViewerAgree)
{
    const CanvasStyles& styles = CanvasStyles::Builtin();
    const QMap<QString, QString> offered = offeredStyles();
    // Needed because an empty map would let the loop below pass without checking anything.
    ASSERT_GE(offered.size(), 20) << "the program folder's elements/ is missing";
    for (auto it = offered.cbegin(); it != offered.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString table = it.key().section(u':', 0, 0);
        // Taken from the file and not from the key, so it keeps its case and a possible _mini. A
        // movie classic_mini.swf is thus also tried as classic_mini_2.swf, and the lookup has to
        // strip both endings.
        const QString name = QFileInfo(it.value()).completeBaseName();
        for (const QString& path : { it.value(), QStringLiteral("files/elements/%1_2.swf").arg(name),
                 QStringLiteral("PageEditor/%1_0.swf").arg(name),
                 QStringLiteral("files/elements/Skin_%1.swf").arg(name) }) {
            // The Skin_ form is tried for skins alone; the other tables are not expected to
            // resolve it.
            if (path.contains(QLatin1String("Skin_")) && table != QLatin1String("SKINS"))
                continue;
            EXPECT_TRUE(hasLook(styles, table, it.key().section(u':', 1), path))
                << "no look in the viewer's table for " << path.toStdString();
        }
    }
    // Now the other direction: looks in the tables for which no picker has a movie. SKINS:none is
    // exempt and appears in neither list.
    QStringList drawnOnly;
    for (const char* table : { "SHAPES", "MASKS", "BUBBLES", "DYNAMIC_TEXTS", "SKINS" }) {
        for (const QString& name : styles.names(QLatin1String(table))) {
            const QString key = QLatin1String(table) + u':' + name;
            if (!offered.contains(key) && !(key == QLatin1String("SKINS:none")))
                drawnOnly << key;
        }
    }
    drawnOnly.sort();
    QStringList expected = kDrawnButNotOffered;
    expected.sort();
    EXPECT_EQ(drawnOnly, expected) << "a look of the viewer no picker offers, or a name listed that is offered now";
}

// Every offered shape and bubble style draws its own outline on the canvas, the same under the numbered name
// a package gives its copy (so a reopened star stays a star), and not the plain rectangle or tailless box.
TEST_F(CanvasDrawing, OfferedShapeAndBubbleStylesDrawTheirOutline)
{
    CanvasResources resources;
    const QString box = QStringLiteral("left=\"150\" top=\"200\" width=\"300\" height=\"200\" ");
    // Both helpers place the style in the same box with the same colours, so two images can differ
    // only through the outline that src selects.
    auto shapePage = [&](const QString& src) {
        return render(QStringLiteral("<page><img/><area %1src=\"%2\" color=\"255\"/></page>").arg(box, src), resources);
    };
    auto bubblePage = [&](const QString& src) {
        return render(
            QStringLiteral("<page><img/><butxt %1src=\"%2\" content=\"Hi\"/></page>").arg(box, src), resources);
    };
    // No table knows this name, so these two images show the fallbacks: the plain rectangle and
    // the bubble without a tail.
    const QImage plainShape = shapePage(QStringLiteral("x/plain.swf"));
    const QImage plainBubble = bubblePage(QStringLiteral("x/plain.swf"));
    const QMap<QString, QString> offered = offeredStyles();
    int drawn = 0;
    for (auto it = offered.cbegin(); it != offered.cend(); ++it) {
        const QString table = it.key().section(u':', 0, 0);
        const QString name = it.key().section(u':', 1);
        if (table != QLatin1String("SHAPES") && table != QLatin1String("BUBBLES"))
            continue;
        SCOPED_TRACE(it.key().toStdString());
        const bool shape = table == QLatin1String("SHAPES");
        const QImage styled = shape ? shapePage(it.value()) : bubblePage(it.value());
        const QImage copied = shape ? shapePage(QStringLiteral("files/elements/%1_2.swf").arg(name))
                                    : bubblePage(QStringLiteral("files/elements/%1_2.swf").arg(name));
        // Both names must give identical pixels. The copy is built from the key's name, so it
        // lacks any _mini that the offered movie has.
        EXPECT_EQ(styled, copied);
        // These two shapes are plain rectangles themselves, so for them looking like the fallback
        // is the right result.
        if (name == QLatin1String("rectangle") || name == QLatin1String("dzan12"))
            EXPECT_EQ(styled, plainShape);
        else
            EXPECT_NE(styled, shape ? plainShape : plainBubble);
        // Leaves a picture for viewing by eye in a folder fixed at build time. Its success is not
        // checked, so it does not affect the result.
        styled.save(QStringLiteral("%1/canvas-style-%2.png").arg(QStringLiteral(PAGEWING_CANVAS_SHOTS), name));
        ++drawn;
    }
    // Guards against a run in which the pickers' folders yield too little and the loop compares
    // next to nothing.
    EXPECT_GE(drawn, 10);
    // A white bubble on a white page still shows its box.
    const QImage onWhite
        = render(QStringLiteral("<page bgcolor=\"4294967295\"><img/><butxt %1/></page>").arg(box), resources);
    // The point lies on the left edge of the box, halfway down, where the outline has to show.
    EXPECT_NE(onWhite.pixel(150, 300), qRgb(255, 255, 255));
}

// A music player and a video do not look alike, and an SWF whose first frame is white still shows on a white
// page (its frame and tag): canvas-media.png holds the three side by side.
TEST_F(CanvasDrawing, MusicVideoAndSwfAreTellable)
{
    const QString white = sandbox.root() + QStringLiteral("white.swf");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(white, QSize(40, 40), jpeg(0xFFFFFF)));
    CanvasResources resources(sandbox.root());
    // Has its own placeholder for the left edge, filled before the text goes into an element.
    // Where several values follow, they are passed to one arg call, which replaces them in a
    // single pass and does not search the inserted text again.
    const QString place = QStringLiteral("left=\"%1\" top=\"100\" width=\"160\" height=\"120\" ");
    auto one = [&](const QString& element) {
        return render(QStringLiteral("<page bgcolor=\"4294967295\"><img/>%1</page>").arg(element), resources);
    };
    const QImage music
        = one(QStringLiteral("<snds %1srcorg=\"elements/snds/Basic/classic_mini.swf\"/>").arg(place.arg(20)));
    const QImage video = one(QStringLiteral("<vid %1/>").arg(place.arg(20)));
    EXPECT_NE(music, video);
    const QImage swf = one(QStringLiteral("<img %1filetype=\"1\"><src>%2</src></img>").arg(place.arg(20), white));
    const QImage blank = one(QString());
    EXPECT_NE(swf, blank) << "a white movie on a white page";
    // One pixel in from the left edge and two down from the top, inside the tag in the element's
    // corner.
    EXPECT_TRUE(near(swf.pixel(21, 102), 0xC0392B)) << "the SWF tag";
    // An imported SWF page is the page, not a movie element: no tag.
    CanvasPage swfPage;
    QString error;
    // Here filetype stands on the first img, which makes the movie the page picture instead of an
    // element on the page.
    ASSERT_TRUE(
        ReadPage(QStringLiteral("<page><img filetype=\"1\"><src>%1</src></img></page>").arg(white), swfPage, &error));
    QImage page(kStage, QImage::Format_RGB32);
    QPainter painter(&page);
    CanvasPainter(resources, CanvasStyles::Builtin()).paintPage(painter, swfPage, kStage);
    // Ends painting before the pixels are read back.
    painter.end();
    // The corner of the page, the place where an element of this kind would carry its tag.
    EXPECT_FALSE(near(page.pixel(2, 2), 0xC0392B));

    // With a width of 160 the three end at 180, 370 and 560, so they stay apart and fit the stage
    // of 600.
    const QImage all = one(QStringLiteral("<snds %1srcorg=\"elements/snds/Basic/classic_mini.swf\"/><vid %2/>"
                                          "<img %3filetype=\"1\"><src>%4</src></img>")
                               .arg(place.arg(20), place.arg(210), place.arg(400), white));
    all.save(QStringLiteral(PAGEWING_CANVAS_SHOTS "/canvas-media.png"));
}

// A video's control bar wears its player skin as in the viewer, a package's numbered copy of the skin too;
// "none" and an unknown skin keep the default bar.
TEST_F(CanvasDrawing, VideoBarWearsItsSkin)
{
    CanvasResources resources;
    // The second path is a numbered copy: _3 is dropped while the 01 stays, which leads to the
    // same bar colour that the table test expects for player01.
    const struct {
        const char* gui;
        QRgb bar;
    } cases[] = {
        { "elements/Player/Basic/light.swf", 0xEEEEEE },
        { "files/elements/player01_3.swf", 0x2E3B4E },
        { "elements/Player/Basic/none.swf", 0x333333 },
        { "x/unknown.swf", 0x333333 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gui);
        const QImage video = render(
            QStringLiteral("<page><img/><vid left=\"20\" top=\"100\" width=\"160\" height=\"120\" gui=\"%1\"/></page>")
                .arg(QLatin1String(c.gui)),
            resources);
        // The video reaches from y 100 to 220, so 210 lies in the bar along its lower edge and 120
        // in the picture above.
        EXPECT_TRUE(near(video.pixel(150, 210), c.bar)) << QColor(video.pixel(150, 210)).name().toStdString();
        EXPECT_TRUE(near(video.pixel(150, 120), 0x222222)) << "the picture above the bar";
    }
}
