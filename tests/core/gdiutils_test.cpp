/*
 * Checks picture sizing, conversion and saving. The fitting rule is tested as plain arithmetic,
 * while resizing is tested through files on disk, by their first bytes and by the size read back.
 * Metafiles go through LibreOffice: one test is skipped where it is not installed, and another
 * hides it by changing PATH to see the failure reported.
 */
#include "core/gdiutils.h"

#include "core/libreoffice.h"
#include "support/metafiles.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace core;

namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. A failed save is
// reported, and the path is returned all the same.
QString writePicture(const testsupport::TestSandbox& sandbox, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = sandbox.root() + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

// Gives at most n bytes, and none when the file cannot be opened, which matches no expected
// signature.
QByteArray head(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

} // namespace

// The ratios of box and picture decide which side fills the box. For 1000x500 in 200x200, 200/200
// is less than 1000/500, so the width becomes 200 and the height 500 * 200 / 1000 = 100. A zero
// side gives QSize(), which is the invalid -1 x -1 and not 0 x 0.
TEST(GdiUtils, FitSizeInBoxKeepsTheAspectAndRoundsHalvesToEven)
{
    const struct {
        int w, h, bw, bh;
        QSize fitted;
    } cases[] = {
        { 1000, 500, 200, 200, QSize(200, 100) },
        { 500, 1000, 200, 200, QSize(100, 200) },
        { 100, 50, 200, 200, QSize(200, 100) }, // enlarged
        { 300, 300, 200, 100, QSize(100, 100) }, // 200/100 is not less than 300/300
        { 400, 100, 10, 10, QSize(10, 2) }, // 2.5 rounds to 2
        { 400, 140, 10, 10, QSize(10, 4) }, // 3.5 rounds to 4
        { 100, 300, 5, 10, QSize(3, 10) }, // 3.33
        { 0, 10, 10, 10, QSize() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 in %3x%4").arg(c.w).arg(c.h).arg(c.bw).arg(c.bh).toStdString());
        EXPECT_EQ(FitSizeInBox(c.w, c.h, c.bw, c.bh), c.fitted);
    }
}

TEST(GdiUtils, ResizeWritesByTheTargetsExtension)
{
    testsupport::TestSandbox sandbox;
    const QString source = writePicture(sandbox, QStringLiteral("src.png"), QSize(1000, 500), Qt::blue);
    const struct {
        const char* target;
        // The bytes the written file must start with, which prove the format independently of the
        // name. The TIFF mark ends in a zero byte, so its length has to be given.
        QByteArray magic;
    } cases[] = {
        { "t.jpeg", QByteArray("\xFF\xD8\xFF", 3) },
        { "t.JPG", QByteArray("\xFF\xD8\xFF", 3) },
        { "t.png", QByteArray("\x89PNG", 4) },
        { "t.gif", QByteArray("GIF89a") },
        { "t.bmp", QByteArray("BM") },
        { "t.tif", QByteArray("II*\0", 4) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QString target = sandbox.root() + QString::fromLatin1(c.target);
        EXPECT_TRUE(ResizeImageFile(source, target, 200, 200, 0));
        EXPECT_EQ(head(target, int(c.magic.size())), c.magic);
        int w = 0, h = 0;
        EXPECT_TRUE(GetImageSize(target, w, h));
        EXPECT_EQ(QSize(w, h), QSize(200, 100));
    }
    // Only ".tif" is known: ".tiff" writes nothing and says so.
    EXPECT_FALSE(ResizeImageFile(source, sandbox.root() + QStringLiteral("t.tiff"), 200, 200, 0));
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("t.tiff")));
}

TEST(GdiUtils, ResizeConvertsEnlargesAndFailsCleanly)
{
    testsupport::TestSandbox sandbox;
    const QString source = writePicture(sandbox, QStringLiteral("small.png"), QSize(100, 50), Qt::green);
    const QString same = sandbox.root() + QStringLiteral("same.jpg");
    // A box of 0 x 0 means no scaling: the picture is only converted and stays 100x50.
    EXPECT_TRUE(ResizeImageFile(source, same, 0, 0, 2));
    EXPECT_EQ(QImage(same).size(), QSize(100, 50));
    const QString big = sandbox.root() + QStringLiteral("big.png");
    EXPECT_TRUE(ResizeImageFile(source, big, 200, 200, 1));
    EXPECT_EQ(QImage(big).size(), QSize(200, 100));

    // One zero side alone is an error, unlike two. So are an unreadable source and a missing
    // target folder, and these throw, while an unknown extension only returns false.
    EXPECT_THROW(ResizeImageFile(source, sandbox.root() + QStringLiteral("x.png"), 200, 0, 0), ImageError);
    EXPECT_THROW(ResizeImageFile(sandbox.writeFile(QStringLiteral("bad.png"), "no picture"),
                     sandbox.root() + QStringLiteral("y.png"), 10, 10, 0),
        ImageError);
    EXPECT_THROW(
        ResizeImageFile(source, sandbox.root() + QStringLiteral("no/such/folder/z.png"), 10, 10, 0), ImageError);
}

TEST(GdiUtils, GifKeepsColoursAndTransparency)
{
    testsupport::TestSandbox sandbox;
    // Starts fully transparent with two opaque pixels, since a GIF pixel is either opaque or
    // transparent, with nothing in between.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 1, qRgb(0, 0, 255));
    const QString file = sandbox.root() + QStringLiteral("x.gif");
    ASSERT_TRUE(SaveBitmapByExtension(image, file));
    const QImage back = QImage(file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), QSize(4, 2));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(3, 1), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(back.pixel(1, 0)), 0);
}

TEST(GdiUtils, WmfIsReadThroughLibreOffice)
{
    if (!IsLibreOfficeAvailable())
        GTEST_SKIP() << "LibreOffice is not installed";
    testsupport::TestSandbox sandbox;
    // The space in the name checks that the path reaches the converter in one piece.
    const QString wmf = sandbox.writeFile(QStringLiteral("odd name.wmf"), testsupport::RedRectangleWmf());
    int w = 0, h = 0;
    ASSERT_TRUE(GetImageSize(wmf, w, h));
    // The tolerance leaves room for rounding when the metafile's units are turned into pixels.
    EXPECT_NEAR(w, 200, 2);
    EXPECT_NEAR(h, 100, 2);
    const QString png = sandbox.root() + QStringLiteral("thumb.png");
    EXPECT_TRUE(ResizeImageFile(wmf, png, 100, 100, 0));
    const QImage thumb(png);
    EXPECT_EQ(thumb.width(), 100);
    EXPECT_NEAR(thumb.height(), 50, 1);
    EXPECT_EQ(thumb.pixelColor(50, 25), QColor(Qt::red));
}

TEST(GdiUtils, MetafileWithoutLibreOfficeFailsWithAReason)
{
    testsupport::TestSandbox sandbox;
    const QString wmf = sandbox.writeFile(QStringLiteral("x.wmf"), testsupport::RedRectangleWmf());
    const QByteArray oldPath = qgetenv("PATH");
    // Points to a folder without programs, so LibreOffice cannot be found. PATH applies to the
    // whole process, so both calls come before it is restored.
    qputenv("PATH", (sandbox.root() + QStringLiteral("empty-bin")).toUtf8());
    QString error;
    const QImage image = LoadImageFile(wmf, &error);
    EXPECT_THROW(ResizeImageFile(wmf, sandbox.root() + QStringLiteral("x.png"), 0, 0, 0), ImageError);
    qputenv("PATH", oldPath);
    // The two functions report the same failure differently: LoadImageFile by a null image and a
    // text, ResizeImageFile by throwing.
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("LibreOffice is not installed"))) << error.toStdString();
}
