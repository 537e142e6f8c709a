// The canvas on a real display (Xvfb): a page with a text, a bubble, a picture, a shape, a video and a gallery,
// the shape selected. Leaves canvas.png in the build's tests/pageeditor.
#include "canvasfixture.h"

#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a page of mixed elements on a painted backdrop, shows it in a real window, saves the
// grabbed picture and checks one pixel of it. The backdrop is written to the sandbox first,
// because the page XML refers to it by path. Loading and selecting come before the window is
// shown, so the grab includes the selection.
QString writeBackdrop(const QString& path)
{
    QImage image(CanvasFixture::kWidth, CanvasFixture::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(0xFD, 0xFB, 0xF5));
    gradient.setColorAt(1, QColor(0xE8, 0xE0, 0xCC));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(0xB0, 0xA8, 0x90));
    // Twelve rules, from y 560 to 758, inside the 800 pixel height.
    for (int y = 560; y < 760; y += 18)
        painter.drawLine(40, y, 560, y);
    // Painting has to be finished before the image is saved.
    painter.end();
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(CanvasScreenshot, APageWithEveryKindAndASelection)
{
    CanvasFixture canvas;
    const QString root = canvas.sandbox().root();
    const QString photo = canvas.writePicture(QStringLiteral("photo.png"), QSize(160, 120), 0x4A7FB5);
    canvas.sandbox().writeFile(
        QStringLiteral("work/gallery.xml"), "<gallery><photo filename=\"../gallery1.png\"/></gallery>");
    canvas.writePicture(QStringLiteral("gallery1.png"), QSize(120, 90), 0x6B8E23);
    const QStringList elements {
        QStringLiteral("<txt left=\"40\" top=\"30\" width=\"520\" height=\"60\" font=\"DejaVu Sans\" size=\"32\" "
                       "bold=\"true\" color=\"3355443\" align=\"center\" content=\"Spring Catalogue\"/>"),
        QStringLiteral("<butxt left=\"330\" top=\"120\" width=\"220\" height=\"70\" font=\"DejaVu Sans\" size=\"16\" "
                       "src=\"elements/Bubbles/bubble_left.swf\" bubblecolor=\"16770229\" "
                       "content=\"New colours for every room!\"/>"),
        QStringLiteral("<img left=\"50\" top=\"120\" width=\"240\" height=\"180\"><src>%1</src></img>").arg(photo),
        QStringLiteral(
            "<area left=\"360\" top=\"240\" width=\"160\" height=\"150\" rotation=\"12\" "
            "src=\"elements/shape/star.swf\" color=\"16750848\" borderside=\"3\" bordercolor=\"10040064\"/>"),
        QStringLiteral("<vid left=\"50\" top=\"330\" width=\"240\" height=\"160\"/>"),
        QStringLiteral("<gal left=\"330\" top=\"420\" width=\"200\" height=\"120\" xml=\"gallery.xml\"/>"),
    };
    // The backdrop takes index 0, so the list's fourth entry, the star, is element 4.
    canvas.load(PageXml(writeBackdrop(root + QStringLiteral("backdrop.png")), elements));
    ASSERT_TRUE(canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:4") }));

    canvas.host().show();
    // Grabbing waits until the window is on the display.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas.host()));
    QTest::qWait(100);
    // The star's box is centred on 440,315, so the pixel checked below, 440,320, stays within its
    // body despite the 12 degree turn. Its colour 16750848 is 0xFF9900.
    const QImage shot = canvas.host().grab().toImage();
    const QString folder = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/canvas.png")));
    // The selected star's fill shows inside its box.
    EXPECT_EQ(QColor(shot.pixel(440, 320)).rgb() & 0xFFFFFF, 0xFF9900u);
}

} // namespace
