#include "tools/orlswf/pagewriter.h"

#include "core/gdiutils.h"
#include "core/pagebatch.h"
#include "core/rounding.h"
#include "platform/swf/swfmovie.h"

#include <QBuffer>
#include <QFile>

#include <cstdio>
#include <QImageWriter>

namespace tools::orlswf {

namespace {

// The page files are made again by any new import, so they are not forced to disk one by one (that
// costs more than the render): each goes under a ".part" name and is renamed, whole.
bool writeWhole(const QString& target, const QByteArray& bytes)
{
    const QString part = target + core::PartSuffix;
    QFile file(part);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(part);
    return false;
}

// Exactly half the size, each pixel the mean of four: the usual case of a page rendered at two pixels per
// point, and much cheaper than a general smooth scaling.
QImage halved(const QImage& image)
{
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y + 1));
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            const quint32 redBlue
                = (((a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF) + 0x020002) >> 2) & 0xFF00FF;
            const quint32 green = (((a & 0xFF00) + (b & 0xFF00) + (c & 0xFF00) + (d & 0xFF00) + 0x200) >> 2) & 0xFF00;
            out[x] = 0xFF000000u | redBlue | green;
        }
    }
    return half;
}

QImage scaledTo(const QImage& image, const QSize& size)
{
    if (image.size() == size * 2)
        return halved(image);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QSize StageOf(const RenderedPage& page)
{
    return QSize(int(std::max<qint64>(1, core::RoundHalfEven(page.points.width()))),
        int(std::max<qint64>(1, core::RoundHalfEven(page.points.height()))));
}

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32)))
        return {};
    return jpeg;
}

bool WritePageFiles(const RenderedPage& page, const QString& text, const core::PageBatchRequest& request, int quality,
    int version, QString& error)
{
    const QSize stage = StageOf(page);
    if (!request.text.isEmpty() && !writeWhole(request.text, text.toUtf8())) {
        error = QStringLiteral("cannot write %1").arg(request.text);
        return false;
    }
    if (!request.snapshot.isEmpty() || !request.thumbnail.isEmpty()) {
        const QImage snapshot = scaledTo(page.image.convertToFormat(QImage::Format_RGB32), stage);
        if (!request.snapshot.isEmpty() && !writeWhole(request.snapshot, EncodeJpeg(snapshot, -1))) {
            error = QStringLiteral("cannot write %1").arg(request.snapshot);
            return false;
        }
        const QImage thumbnail
            = snapshot.scaled(core::FitSizeInBox(stage.width(), stage.height(), core::ThumbnailBox, core::ThumbnailBox),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!request.thumbnail.isEmpty() && !writeWhole(request.thumbnail, EncodeJpeg(thumbnail, -1))) {
            error = QStringLiteral("cannot write %1").arg(request.thumbnail);
            return false;
        }
    }
    if (request.swf.isEmpty())
        return true;
    const QByteArray movie = platform::swf::BitmapPageSwf(stage, EncodeJpeg(page.image, quality), version);
    if (movie.isEmpty() || !writeWhole(request.swf, movie)) {
        error = QStringLiteral("cannot write %1").arg(request.swf);
        return false;
    }
    return true;
}

} // namespace tools::orlswf
