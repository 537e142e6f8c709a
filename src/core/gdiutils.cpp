/*
 * Loads, measures, resizes and saves pictures. Loading chooses between the metafile loader and
 * Qt's reader by the file's first bytes, saving between the GIF writer and Qt's writers by the
 * extension. ResizeImageFile chains load, fit, scale and save; it raises ImageError when a step
 * fails, but returns false for a target extension that is not written.
 */
#include "core/gdiutils.h"

#include "core/gifwriter.h"
#include "core/metafile.h"
#include "core/orlutils.h"
#include "core/rounding.h"
#include "platform/imagework.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace core {

namespace {

// The Qt writer format of an extension, or "" when the extension is not one the program writes.
QByteArray writerFormat(const QString& extension)
{
    if (extension == QLatin1String(".png"))
        return "png";
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return "jpeg";
    if (extension == QLatin1String(".gif"))
        return "gif";
    if (extension == QLatin1String(".bmp"))
        return "bmp";
    if (extension == QLatin1String(".tif"))
        return "tiff";
    return {};
}

} // namespace

QImage LoadImageFile(const QString& file, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(file, in.errorString());
        return {};
    }
    // peek leaves the position at the start, so the reader below still sees the whole file.
    if (IsMetafileData(in.peek(44))) {
        in.close();
        return LoadMetafileImage(file, error);
    }
    QImageReader reader(&in);
    // An orientation stored in the file is not applied; width and height are those of the stored
    // pixels.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = QStringLiteral("Cannot read the picture %1: %2").arg(file, reader.errorString());
    return image;
}

// Decodes the whole picture to learn its size. On failure width and height keep their values.
bool GetImageSize(const QString& file, int& width, int& height)
{
    const QImage image = LoadImageFile(file);
    if (image.isNull())
        return false;
    width = image.width();
    height = image.height();
    return true;
}

// A box narrower in shape than the picture is filled in width, otherwise in height: 400x300 in
// 100x100 gives 100x75, 300x400 gives 75x100. Smaller pictures are enlarged.
QSize FitSizeInBox(int W, int H, int BW, int BH)
{
    if (W <= 0 || H <= 0 || BH <= 0)
        return {};
    if (double(BW) / double(BH) < double(W) / double(H))
        return QSize(BW, int(RoundHalfEven(double(H) * BW / W)));
    return QSize(int(RoundHalfEven(double(W) * BH / H)), BH);
}

QImage FlattenOnWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so white must go in before the picture is drawn over
    // it.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

bool SaveBitmapByExtension(const QImage& bitmap, const QString& file)
{
    const QByteArray format = writerFormat(LowerExtension(file));
    if (format.isEmpty() || bitmap.isNull())
        return false;
    if (format == "gif")
        return WriteGifFile(bitmap, file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // commit runs only after a successful encoding, so a failure leaves the previous file.
    return bitmap.save(&out, format.constData()) && out.commit();
}

bool ResizeImageFile(const QString& source, const QString& target, int MaxWidth, int MaxHeight, int mode)
{
    QString error;
    const QImage picture = LoadImageFile(source, &error);
    if (picture.isNull())
        throw ImageError(error.toStdString());
    if (writerFormat(LowerExtension(target)).isEmpty())
        return false;
    QSize size = picture.size();
    // Without a box the picture keeps its size and is just written in the target's format.
    if (MaxWidth > 0 || MaxHeight > 0) {
        if (MaxWidth <= 0 || MaxHeight <= 0)
            throw ImageError("Both the width and the height of the box are needed to resize a picture.");
        size = FitSizeInBox(picture.width(), picture.height(), MaxWidth, MaxHeight);
    }
    // Rounding can bring a side to 0: 1000x1 in 100x100 gives 100x0.
    if (size.isEmpty())
        throw ImageError(QStringLiteral("The picture %1 has no size to resize to.").arg(source).toStdString());
    const Qt::TransformationMode transform = mode == 1 ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage scaled;
    platform::RunImageWork([&] {
        // The size already carries the proportions, so the ratio is ignored here to get exactly
        // those pixels.
        scaled = picture.convertToFormat(QImage::Format_ARGB32).scaled(size, Qt::IgnoreAspectRatio, transform);
    });
    if (scaled.isNull())
        throw ImageError(QStringLiteral("Out of memory resizing %1.").arg(source).toStdString());
    if (!SaveBitmapByExtension(scaled, target))
        throw ImageError(QStringLiteral("Cannot write the picture %1.").arg(target).toStdString());
    return true;
}

} // namespace core
