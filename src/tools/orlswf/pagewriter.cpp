#include "tools/orlswf/pagewriter.h"

#include "core/gdiutils.h"
#include "core/pagebatch.h"
#include "core/rounding.h"
#include "platform/swf/swfmovie.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <emmintrin.h>
#include <jpeglib.h>

namespace tools::orlswf {

namespace {

// libjpeg reports a fatal error by calling a function that must not return.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

[[noreturn]] void failJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1); }

// What Qt's JPEG writer used when no quality was asked for.
constexpr int DefaultJpegQuality = 75;

// Only trivially destructible locals here: a failure leaves by longjmp. `bytes` is for the caller to free.
bool compressJpeg(const QImage& rgb, int quality, unsigned char** bytes, unsigned long* size)
{
    jpeg_compress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = failJpeg;
    if (setjmp(errors.failed)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    // The bytes of a 32-bit Qt pixel on a little-endian machine: blue, green, red, then alpha, ignored.
    info.in_color_space = JCS_EXT_BGRX;
    info.input_components = 4;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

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

// Exactly half the size, each pixel the mean of four (as two rounded averages of pairs): the usual case of
// a page rendered at two pixels per point, and much cheaper than a general smooth scaling.
QImage halved(const QImage& image)
{
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_RGB32);
    const int width = half.width();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (int y = 0; y < half.height(); ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y + 1));
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i first = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * x)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * x)));
            const __m128i second = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * x + 4)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * x + 4)));
            const __m128 a = _mm_castsi128_ps(first), b = _mm_castsi128_ps(second);
            const __m128i even = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_avg_epu8(even, odd), opaque));
        }
        for (; x < width; ++x) {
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
    if (image.isNull())
        return {};
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool done = compressJpeg(rgb, quality < 0 ? DefaultJpegQuality : std::clamp(quality, 0, 100), &bytes, &size);
    QByteArray jpeg = done ? QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)) : QByteArray();
    std::free(bytes);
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
    const QByteArray movie
        = platform::swf::BitmapPageSwf(stage, EncodeJpeg(page.image, quality), page.image.size(), version);
    if (movie.isEmpty() || !writeWhole(request.swf, movie)) {
        error = QStringLiteral("cannot write %1").arg(request.swf);
        return false;
    }
    return true;
}

} // namespace tools::orlswf
