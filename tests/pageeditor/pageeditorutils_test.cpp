/*
 * Checks the page editor's helper functions directly, without a session or canvas: zoom steps,
 * geometry, file names, captions, colours, label shortening and picture drawing. Many tests walk a
 * table whose rows pair inputs with exact results, and SCOPED_TRACE names the failing row. Tests
 * that write files do so inside a TestSandbox of their own.
 */
#include "pageeditor/pageeditorutils.h"

#include "support/testsandbox.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace pageeditor;

// Below position 100 a slider step is worth half a percent, so 80 gives 50 + 40 = 90; above it a
// step is worth five percent, so 102 gives 100 + 2 * 5 = 110.
TEST(PageEditorZoom, PercentAndStepsFollowTheSlider)
{
    struct Case {
        const char* what;
        int position;
        int percent;
        int in;
        int out;
    };
    // Zooming goes to the next multiple of 10 percent: 90, which is 95 percent, moves in to 100
    // and out to 80. Position 99 is worth 99.5 and reads 99, so the half is dropped.
    const Case cases[] = {
        { "lowest stays at the bottom when zooming out", 0, 50, 20, 0 },
        { "below 100 on a multiple of 10 percent", 80, 90, 100, 60 },
        { "below 100 between multiples", 90, 95, 100, 80 },
        { "just below 100", 99, 99, 100, 81 },
        { "100 percent", 100, 100, 102, 80 },
        { "105 percent rounds to the neighbours", 101, 105, 102, 100 },
        { "110 percent", 102, 110, 104, 100 },
        { "595 percent reaches 600", 199, 595, 200, 198 },
        { "the top stays at the top", 200, 600, 200, 198 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZoomPercent(c.position), c.percent);
        EXPECT_EQ(ZoomInPosition(c.position), c.in);
        EXPECT_EQ(ZoomOutPosition(c.position), c.out);
    }
    // Zooming in from 100 percent walks the multiples of 10, zooming out walks down to 50.
    int p = 100;
    for (int expected : { 110, 120, 130 }) {
        p = ZoomInPosition(p);
        EXPECT_EQ(ZoomPercent(p), expected);
    }
    p = 100;
    // The second 50 shows that a step at the bottom stays there.
    for (int expected : { 90, 80, 70, 60, 50, 50 }) {
        p = ZoomOutPosition(p);
        EXPECT_EQ(ZoomPercent(p), expected);
    }
}

TEST(PageEditorGeometry, FitRectInBoxKeepsTheAspectCentred)
{
    struct Case {
        const char* what;
        QRect content;
        QRect box;
        QRect fitted;
    };
    // The smaller scale wins: 400 x 100 in 200 x 200 takes min(0.5, 2), giving 200 x 50 with 75
    // rows free above and below. The offset box adds its own corner, so the top is 20 + (200 -
    // 100) / 2 = 70.
    const Case cases[] = {
        { "wider content spans the width", QRect(0, 0, 400, 100), QRect(0, 0, 200, 200), QRect(0, 75, 200, 50) },
        { "taller content spans the height", QRect(0, 0, 100, 400), QRect(0, 0, 200, 200), QRect(75, 0, 50, 200) },
        { "small content is enlarged", QRect(0, 0, 10, 20), QRect(0, 0, 300, 300), QRect(75, 0, 150, 300) },
        { "an offset box keeps its offset", QRect(0, 0, 100, 100), QRect(10, 20, 100, 200), QRect(10, 70, 100, 100) },
        { "an empty content gives the box", QRect(0, 0, 0, 0), QRect(0, 0, 50, 60), QRect(0, 0, 50, 60) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitRectInBox(c.content, c.box), c.fitted);
    }
}

TEST(PageEditorGeometry, EnsureMinFormSizeOnlyEnlarges)
{
    struct Case {
        const char* what;
        QSize form;
        QSize screen;
        QSize result;
    };
    // Each side is raised on its own. The first fraction is for the height, 1024 * 0.85 = 870.4
    // cut to 870, the second for the width, 1280 * 0.8 = 1024; a width of 1090 already exceeds
    // that.
    const Case cases[] = {
        { "the design size grows to the screen fractions", QSize(1090, 481), QSize(1280, 1024), QSize(1090, 870) },
        { "a small form reaches 1024 x 870", QSize(300, 200), QSize(1280, 1024), QSize(1024, 870) },
        { "a larger form stays", QSize(2000, 1500), QSize(1280, 1024), QSize(2000, 1500) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EnsureMinFormSize(c.form, c.screen, 0.85, 0.8), c.result);
    }
}

TEST(PageEditorFiles, MakeUniqueFileNameCountsInBrackets)
{
    testsupport::TestSandbox sandbox;
    const QString shot = sandbox.root() + QStringLiteral("ScreenShot/ScreenShot_0_1.jpg");
    EXPECT_EQ(MakeUniqueFileName(shot), shot);
    sandbox.writeFile(QStringLiteral("ScreenShot/ScreenShot_0_1.jpg"), "x");
    // The number is the first one free on disk, which is why each file is written before the next
    // name is asked for.
    EXPECT_EQ(MakeUniqueFileName(shot), sandbox.root() + QStringLiteral("ScreenShot/ScreenShot_0_1(1).jpg"));
    sandbox.writeFile(QStringLiteral("ScreenShot/ScreenShot_0_1(1).jpg"), "x");
    EXPECT_EQ(MakeUniqueFileName(shot), sandbox.root() + QStringLiteral("ScreenShot/ScreenShot_0_1(2).jpg"));
    // A name without extension and a folder with a dot in it.
    sandbox.writeFile(QStringLiteral("a.b/noext"), "x");
    // The last dot belongs to the folder, so the number goes at the very end.
    EXPECT_EQ(MakeUniqueFileName(sandbox.root() + QStringLiteral("a.b/noext")),
        sandbox.root() + QStringLiteral("a.b/noext(1)"));
}

TEST(PageEditorFiles, NamePartsAndSplitting)
{
    EXPECT_EQ(FileNameFromUrl(QStringLiteral("http://h/a/b.jpg")), QStringLiteral("b.jpg"));
    EXPECT_EQ(FileNameFromUrl(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("/x.y/skin1_mini.swf")), QStringLiteral("skin1_mini"));
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("C:\\a\\b.c.d")), QStringLiteral("b.c"));
    EXPECT_EQ(GetLastDotPart(QStringLiteral("a.b.swf")), QStringLiteral("swf"));
    EXPECT_EQ(GetLastDotPart(QStringLiteral("none")), QStringLiteral("none"));
    QStringList pieces { QStringLiteral("kept") };
    // Pieces are appended, so the list keeps what it held, and empty pieces are left out.
    SplitByChar(QStringLiteral("a||b|"), QLatin1Char('|'), pieces);
    EXPECT_EQ(pieces, (QStringList { QStringLiteral("kept"), QStringLiteral("a"), QStringLiteral("b") }));
    // An empty string passes, so a caller that needs some text has to check for it separately.
    EXPECT_TRUE(IsAlphaNumeric(QString()));
    EXPECT_TRUE(IsAlphaNumeric(QStringLiteral("dQw4w9WgXcQ")));
    EXPECT_FALSE(IsAlphaNumeric(QStringLiteral("a-b")));
    EXPECT_FALSE(IsAlphaNumeric(QStringLiteral("ä1")));
}

// The frames name a style as its picker item is called, whatever copy of its movie the element points to.
TEST(PageEditorUtils, StyleCaptionIsThePickerItemsName)
{
    // The base name is the caption, less a copy's number. A DZAN name reads Action Button in
    // either case and without its folder, while None.swf inside that folder stays None, so the
    // folder alone does not decide.
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {
        { "", "None" },
        { "C:/prog/elements/shape/Basic/star.swf", "star" },
        { "files/elements/star_2.swf", "star" }, // a package's numbered copy
        { "/p/elements/shape/Action Button/DZAN12.swf", "Action Button" },
        { "elements\\Shape\\Action Button\\dzan12.SWF", "Action Button" }, // an old project's spelling
        { "files/elements/DZAN12_3.swf", "Action Button" },
        { "/p/elements/Player/Basic/player01.swf", "player01" }, // digits without a copy's underscore stay
        { "/p/elements/Action Button/None.swf", "None" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StyleCaption(QString::fromUtf8(c.path)), QString::fromUtf8(c.caption));
    }
}

TEST(PageEditorColours, WindowOrderBecomesArgb)
{
    // The input has red in its lowest byte, so 0x000000FF is pure red. 50 percent gives 255 * 50 /
    // 100 = 127.5, cut to 0x7F, and 250 percent is held at full opacity.
    EXPECT_EQ(ColorToOpaqueArgb(0x000000FFu), 0xFFFF0000u);
    EXPECT_EQ(ColorToArgbPercent(0x000000FFu, 50), 0x7FFF0000u);
    EXPECT_EQ(ColorToArgbPercent(0x000000FFu, 250), 0xFFFF0000u);
    EXPECT_EQ(AlphaOfArgb(0x80123456u), 0x80u);
}

TEST(PageEditorText, EllipsizeTextAlwaysShortens)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Call Javascript Function");
    // The widths below are built from the same metrics, so the cases hold whichever font the
    // system puts in place of DejaVu Sans.
    const int dots = metrics.horizontalAdvance(QStringLiteral("..."));
    struct Case {
        const char* what;
        QString text;
        int width;
    };
    const Case cases[] = {
        { "a text that fits still gets the dots", text, 10000 },
        { "a narrow label keeps a short prefix", text, dots + metrics.horizontalAdvance(QStringLiteral("Call J")) },
        { "room for the dots only", text, dots + 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString result = EllipsizeText(metrics, c.text, c.width);
        ASSERT_TRUE(result.endsWith(QStringLiteral("...")));
        const QString prefix = result.chopped(3);
        // At width 10000 everything fits, yet the last character still gives way to the dots.
        EXPECT_LT(prefix.size(), c.text.size());
        EXPECT_TRUE(c.text.startsWith(prefix));
        EXPECT_LE(metrics.horizontalAdvance(prefix) + dots, c.width);
        // The longest: one more character would not fit (or would be the whole text).
        if (prefix.size() + 1 < c.text.size()) {
            EXPECT_GT(metrics.horizontalAdvance(c.text.left(prefix.size() + 1)) + dots, c.width);
        }
    }
    EXPECT_EQ(EllipsizeText(metrics, QString(), 100), QString());
    EXPECT_EQ(EllipsizeText(metrics, text, 0), QString());
    // The width has to exceed the dots: at exactly their width nothing is returned, not even the
    // dots.
    EXPECT_EQ(EllipsizeText(metrics, text, dots), QString());
}

TEST(PageEditorText, ActionTypeNames)
{
    EXPECT_EQ(ActionTypeName(0), QStringLiteral("No Action"));
    EXPECT_EQ(ActionTypeName(6), QStringLiteral("Call Javascript Function"));
    EXPECT_EQ(ActionTypeName(10), QStringLiteral("Play Gallery"));
    EXPECT_EQ(ActionTypeName(11), QString());
    EXPECT_EQ(ActionTypeName(-1), QString());
}

TEST(PageEditorPictures, DrawImageFittedLetterboxesOnWhite)
{
    testsupport::TestSandbox sandbox;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = sandbox.root() + QStringLiteral("red.png");
    ASSERT_TRUE(red.save(path));
    QImage target(32, 32, QImage::Format_RGB32);
    target.fill(Qt::black);
    ASSERT_TRUE(DrawImageFitted(path, target));
    // 40 x 20 scales by 0.8 to 32 x 16, leaving 8 rows above and below, so row 1 is background and
    // row 16 picture. The black fill beforehand shows that the white was painted by the call.
    EXPECT_EQ(target.pixelColor(16, 1), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(16, 16), QColor(Qt::red));
    QImage untouched(8, 8, QImage::Format_RGB32);
    untouched.fill(Qt::black);
    // A picture that cannot be read gives false and leaves the target as it was, without the white
    // background.
    EXPECT_FALSE(DrawImageFitted(sandbox.root() + QStringLiteral("missing.png"), untouched));
    EXPECT_EQ(untouched.pixelColor(4, 4), QColor(Qt::black));
}
