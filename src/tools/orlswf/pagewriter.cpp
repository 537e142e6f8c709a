#include "tools/orlswf/pagewriter.h"

#include "core/pagebatch.h"
#include "core/rounding.h"
#include "platform/swf/swfmovie.h"

#include <QBuffer>
#include <QSaveFile>
#include <QImageWriter>

namespace tools::orlswf {

namespace {

bool writeWhole(const QString& target, const QByteArray& bytes)
{
    QSaveFile file(target);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// An empty page has an empty text file.
bool writeText(const QString& target, const QString& text)
{
    QSaveFile file(target);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The thumbnail box as the program's picture fitting has it: the long side fills the box, halves to even.
QSize thumbnailSize(const QSize& picture)
{
    const qint64 w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    if (w > h)
        return QSize(core::ThumbnailBox, int(core::RoundHalfEven(double(h) * core::ThumbnailBox / double(w))));
    return QSize(int(core::RoundHalfEven(double(w) * core::ThumbnailBox / double(h))), core::ThumbnailBox);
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

bool WritePageFiles(const RenderedPage& page, const QString& text, const core::PageBatchRequest& request,
    int quality, int version, QString& error)
{
    const QSize stage = StageOf(page);
    if (!request.text.isEmpty() && !writeText(request.text, text)) {
        error = QStringLiteral("cannot write %1").arg(request.text);
        return false;
    }
    if (!request.snapshot.isEmpty() || !request.thumbnail.isEmpty()) {
        const QImage snapshot = page.image.convertToFormat(QImage::Format_RGB32)
                                    .scaled(stage, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!request.snapshot.isEmpty() && !writeWhole(request.snapshot, EncodeJpeg(snapshot, -1))) {
            error = QStringLiteral("cannot write %1").arg(request.snapshot);
            return false;
        }
        const QImage thumbnail = snapshot.convertToFormat(QImage::Format_ARGB32)
                                     .scaled(thumbnailSize(stage), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!request.thumbnail.isEmpty() && !writeWhole(request.thumbnail, EncodeJpeg(thumbnail, -1))) {
            error = QStringLiteral("cannot write %1").arg(request.thumbnail);
            return false;
        }
    }
    if (request.swf.isEmpty())
        return true;
    const QByteArray jpeg = EncodeJpeg(page.image, quality);
    if (jpeg.isEmpty() || !platform::swf::WriteBitmapPageSwf(request.swf, stage, jpeg, version)) {
        error = QStringLiteral("cannot write %1").arg(request.swf);
        return false;
    }
    return true;
}

} // namespace tools::orlswf
