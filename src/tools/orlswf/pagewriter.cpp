#include "tools/orlswf/pagewriter.h"

#include "tools/orlswf/whitepaper.h"

#include "core/gdiutils.h"
#include "core/pagebatch.h"
#include "core/rounding.h"
#include "platform/imagework.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <emmintrin.h>
#include <jpeglib.h>

namespace tools::orlswf {

namespace {

// libjpeg reports a fatal error by calling a function that must not return.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf* failed;
};

[[noreturn]] void failJpeg(j_common_ptr info) { std::longjmp(*reinterpret_cast<JpegErrors*>(info->err)->failed, 1); }

// What Qt's JPEG writer used when no quality was asked for.
constexpr int DefaultJpegQuality = 75;

int jpegQuality(int quality) { return quality < 0 ? DefaultJpegQuality : std::clamp(quality, 0, 100); }

bool encodableAsItIs(const QImage& image)
{
    return image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32
        || image.format() == QImage::Format_ARGB32;
}

// The rows go to libjpeg as they stand: three bytes a pixel as red, green, blue, or a 32-bit Qt pixel, which
// on a little-endian machine is blue, green, red, then alpha, ignored.
void startJpeg(jpeg_compress_struct& info, const QImage& image, int quality, unsigned char** bytes, unsigned long* size)
{
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    const bool packed = image.format() == QImage::Format_RGB888;
    info.in_color_space = packed ? JCS_RGB : JCS_EXT_BGRX;
    info.input_components = packed ? 3 : 4;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
}

void writeJpegRow(jpeg_compress_struct& info, const QImage& image, int y)
{
    auto* row = const_cast<JSAMPLE*>(image.constScanLine(y));
    jpeg_write_scanlines(&info, &row, 1);
}

// Only trivially destructible locals here: a failure leaves by longjmp. `bytes` is for the caller to free.
bool compressJpeg(const QImage& image, int quality, unsigned char** bytes, unsigned long* size)
{
    jpeg_compress_struct info {};
    JpegErrors errors {};
    std::jmp_buf failed;
    errors.failed = &failed;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = failJpeg;
    if (setjmp(failed)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    startJpeg(info, image, quality, bytes, size);
    while (info.next_scanline < info.image_height)
        writeJpegRow(info, image, int(info.next_scanline));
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

// One row of the exact half of a 32-bit image: each pixel the mean of four, as two rounded averages of pairs.
void halveRowRgb32(const uchar* topRow, const uchar* bottomRow, uchar* outRow, int width)
{
    const auto* top = reinterpret_cast<const QRgb*>(topRow);
    const auto* bottom = reinterpret_cast<const QRgb*>(bottomRow);
    auto* out = reinterpret_cast<QRgb*>(outRow);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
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

// The same for three bytes a pixel: sixteen bytes at a time, each averaged down the two rows and then with
// the byte three along (the next pixel's same colour); every other pixel of that is the half's. `scratch`
// holds at least 6 * width + 16 bytes.
void halveRowRgb888(const uchar* top, const uchar* bottom, uchar* out, int width, uchar* scratch)
{
    const int rowBytes = 6 * width;
    const auto load = [](const uchar* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    int i = 0;
    for (; i + 19 <= rowBytes; i += 16) {
        const __m128i here = _mm_avg_epu8(load(top + i), load(bottom + i));
        const __m128i next = _mm_avg_epu8(load(top + i + 3), load(bottom + i + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scratch + i), _mm_avg_epu8(here, next));
    }
    for (; i + 3 < rowBytes; ++i) {
        const int here = (top[i] + bottom[i] + 1) >> 1;
        const int next = (top[i + 3] + bottom[i + 3] + 1) >> 1;
        scratch[i] = uchar((here + next + 1) >> 1);
    }
    // Four bytes moved for each three kept, the fourth overwritten by the next pixel; not past the last one.
    int x = 0;
    for (; x + 1 < width; ++x) {
        quint32 pixel;
        std::memcpy(&pixel, scratch + 6 * x, 4);
        std::memcpy(out + 3 * x, &pixel, 4);
    }
    for (; x < width; ++x)
        std::memcpy(out + 3 * x, scratch + 6 * x, 3);
}

// Row y of `half` from rows 2y and 2y + 1 of `image`, which has half's format.
void halveRow(const QImage& image, QImage& half, int y, std::vector<uchar>& scratch)
{
    if (image.format() == QImage::Format_RGB888)
        halveRowRgb888(
            image.constScanLine(2 * y), image.constScanLine(2 * y + 1), half.scanLine(y), half.width(), scratch.data());
    else
        halveRowRgb32(image.constScanLine(2 * y), image.constScanLine(2 * y + 1), half.scanLine(y), half.width());
}

// Exactly half the size, much cheaper than a general smooth scaling: the usual case of a page rendered at two
// pixels per point. For the formats encodableAsItIs takes; 32-bit ones become RGB32.
QImage halfImageOf(const QImage& image)
{
    const bool packed = image.format() == QImage::Format_RGB888;
    QImage half(image.width() / 2, image.height() / 2, packed ? QImage::Format_RGB888 : QImage::Format_RGB32);
    std::vector<uchar> scratch(size_t(6 * half.width() + 16));
    for (int y = 0; y < half.height(); ++y)
        halveRow(image, half, y, scratch);
    return half;
}

// For each of `to` pixels along one side, the `from` pixels it covers and how much of each, in 256ths
// that sum to 256: an area average, as Qt's smooth scaling makes when it shrinks.
struct BoxSpan {
    int first = 0;
    std::vector<quint16> weights;
};

std::vector<BoxSpan> boxSpansOf(int from, int to)
{
    std::vector<BoxSpan> spans(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step, end = std::min(double(from), (i + 1) * step);
        BoxSpan& span = spans[size_t(i)];
        span.first = int(start);
        double covered = 0;
        int given = 0;
        for (int j = span.first; j < from && j < end; ++j) {
            covered += std::min(end, j + 1.0) - std::max(start, double(j));
            const int total = std::min(256, int(covered / step * 256 + 0.5));
            span.weights.push_back(quint16(total - given));
            given = total;
        }
        span.weights.back() = quint16(span.weights.back() + 256 - given);
    }
    return spans;
}

// An RGB888 picture shrunk to `size` (no side larger) by area averaging: the rows of each target row are
// summed in 16 bits, sixteen bytes at a time, then that sum is narrowed to the target's width. A fraction of
// the time Qt's smooth scaling takes, which first widens every pixel to 32 bits.
QImage boxShrunkRgb888(const QImage& image, const QSize& size)
{
    const std::vector<BoxSpan> across = boxSpansOf(image.width(), size.width());
    const std::vector<BoxSpan> down = boxSpansOf(image.height(), size.height());
    const int rowBytes = 3 * image.width();
    QImage shrunk(size, QImage::Format_RGB888);
    std::vector<quint16> column(static_cast<size_t>(rowBytes));
    for (int y = 0; y < size.height(); ++y) {
        const BoxSpan& span = down[size_t(y)];
        quint16* sums = column.data();
        std::fill(column.begin(), column.end(), quint16(0));
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const uchar* row = image.constScanLine(span.first + int(k));
            const quint16 weight = span.weights[k];
            const __m128i weights = _mm_set1_epi16(short(weight));
            const __m128i zero = _mm_setzero_si128();
            int i = 0;
            for (; i + 16 <= rowBytes; i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
                auto* low = reinterpret_cast<__m128i*>(sums + i);
                auto* high = reinterpret_cast<__m128i*>(sums + i + 8);
                _mm_storeu_si128(
                    low, _mm_add_epi16(_mm_loadu_si128(low), _mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), weights)));
                _mm_storeu_si128(high,
                    _mm_add_epi16(_mm_loadu_si128(high), _mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), weights)));
            }
            for (; i < rowBytes; ++i)
                sums[i] = quint16(sums[i] + weight * row[i]);
        }
        uchar* out = shrunk.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const BoxSpan& cell = across[size_t(x)];
            const quint16* pixel = sums + 3 * cell.first;
            quint32 red = 0, green = 0, blue = 0;
            for (const quint16 weight : cell.weights) {
                red += quint32(weight) * pixel[0];
                green += quint32(weight) * pixel[1];
                blue += quint32(weight) * pixel[2];
                pixel += 3;
            }
            out[3 * x] = uchar((red + (1u << 15)) >> 16);
            out[3 * x + 1] = uchar((green + (1u << 15)) >> 16);
            out[3 * x + 2] = uchar((blue + (1u << 15)) >> 16);
        }
    }
    return shrunk;
}

// The thumbnail from the snapshot: the box filter for the usual three-byte snapshot, Qt's otherwise.
QImage thumbnailOf(const QImage& snapshot, const QSize& size)
{
    if (snapshot.format() == QImage::Format_RGB888 && size.width() <= snapshot.width()
        && size.height() <= snapshot.height() && !size.isEmpty())
        return boxShrunkRgb888(snapshot, size);
    return snapshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage thumbOf(const QImage& snapshot, const QSize& stage)
{
    return thumbnailOf(
        snapshot, core::FitSizeInBox(stage.width(), stage.height(), core::ThumbnailBox, core::ThumbnailBox));
}

// The rows of a page the renderer left off its paper are laid on it here; the image wraps the renderer's own
// bitmap, which is there to be written.
void layRowOnPaper(const RenderedPage& page, int y)
{
    const int width = page.image.width();
    LayRowOnWhitePaper(const_cast<uchar*>(page.image.constScanLine(y)), page.coverage + qsizetype(y) * width, width);
}

void layOnPaper(const RenderedPage& page)
{
    if (page.coverage)
        for (int y = 0; y < page.image.height(); ++y)
            layRowOnPaper(page, y);
}

// The page's JPEG and its exact half's in one pass: each row is laid on the paper when the page has it still
// to do, and each pair of rows halved and encoded, while they are in the cache from the first encoding.
// `half` comes in at its size and format and leaves drawn. Only trivially destructible locals here, as in
// compressJpeg.
bool compressWithHalf(const RenderedPage& page, int quality, QImage& half, int halfQuality, std::vector<uchar>& scratch,
    unsigned char** bytes, unsigned long* size, unsigned char** halfBytes, unsigned long* halfSize)
{
    const QImage& image = page.image;
    jpeg_compress_struct whole {};
    jpeg_compress_struct small {};
    JpegErrors wholeErrors {};
    JpegErrors smallErrors {};
    std::jmp_buf failed;
    wholeErrors.failed = smallErrors.failed = &failed;
    whole.err = jpeg_std_error(&wholeErrors.manager);
    small.err = jpeg_std_error(&smallErrors.manager);
    wholeErrors.manager.error_exit = smallErrors.manager.error_exit = failJpeg;
    if (setjmp(failed)) {
        jpeg_destroy_compress(&whole);
        jpeg_destroy_compress(&small);
        return false;
    }
    jpeg_create_compress(&whole);
    jpeg_create_compress(&small);
    startJpeg(whole, image, quality, bytes, size);
    startJpeg(small, half, halfQuality, halfBytes, halfSize);
    for (int y = 0; y < image.height(); ++y) {
        if (page.coverage)
            layRowOnPaper(page, y);
        writeJpegRow(whole, image, y);
        if (y % 2 == 1 && y / 2 < half.height()) {
            halveRow(image, half, y / 2, scratch);
            writeJpegRow(small, half, y / 2);
        }
    }
    jpeg_finish_compress(&whole);
    jpeg_finish_compress(&small);
    jpeg_destroy_compress(&whole);
    jpeg_destroy_compress(&small);
    return true;
}

QByteArray takeJpeg(bool done, unsigned char* bytes, unsigned long size)
{
    QByteArray jpeg = done ? QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)) : QByteArray();
    std::free(bytes);
    return jpeg;
}

// The page's own JPEG and its picture at stage size, with that picture's JPEG when `snapshotWanted`.
struct PagePictures {
    QByteArray page;
    QImage snapshot;
    QByteArray snapshotJpeg;
};

PagePictures picturesOf(const RenderedPage& page, const QSize& stage, int quality, bool pageWanted, bool snapshotWanted)
{
    PagePictures pictures;
    const QImage& image = page.image;
    // The stage may be as large as a page can be: the snapshot is bounded as the program bounds every drawing of
    // a movie, so a huge page costs no more memory than the largest picture the program ever draws.
    const QSize shot = platform::swf::BoundedRenderSize(stage);
    if (pageWanted && encodableAsItIs(image) && image.size() == shot * 2) {
        pictures.snapshot
            = QImage(shot, image.format() == QImage::Format_RGB888 ? QImage::Format_RGB888 : QImage::Format_RGB32);
        std::vector<uchar> scratch(size_t(6 * shot.width() + 16));
        unsigned char *bytes = nullptr, *halfBytes = nullptr;
        unsigned long size = 0, halfSize = 0;
        const bool done = compressWithHalf(page, jpegQuality(quality), pictures.snapshot, DefaultJpegQuality, scratch,
            &bytes, &size, &halfBytes, &halfSize);
        pictures.page = takeJpeg(done, bytes, size);
        pictures.snapshotJpeg = takeJpeg(done, halfBytes, halfSize);
        if (!done)
            pictures.snapshot = QImage();
        return pictures;
    }
    layOnPaper(page);
    if (pageWanted)
        pictures.page = EncodeJpeg(image, quality);
    pictures.snapshot = encodableAsItIs(image) && image.size() == shot * 2
        ? halfImageOf(image)
        : image.scaled(shot, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (snapshotWanted)
        pictures.snapshotJpeg = EncodeJpeg(pictures.snapshot, -1);
    return pictures;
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
    const QImage rgb = encodableAsItIs(image) ? image : image.convertToFormat(QImage::Format_RGB888);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool done = compressJpeg(rgb, jpegQuality(quality), &bytes, &size);
    return takeJpeg(done, bytes, size);
}

bool WriteTextFile(const QString& target, const QString& text, QString& error)
{
    if (writeWhole(target, text.toUtf8()))
        return true;
    error = QStringLiteral("cannot write %1").arg(target);
    return false;
}

bool WritePageFiles(const RenderedPage& page, const QString& text, const core::PageBatchRequest& request, int quality,
    int version, QString& error)
{
    const QSize stage = StageOf(page);
    if (!request.text.isEmpty() && !WriteTextFile(request.text, text, error))
        return false;
    const bool pictures = !request.snapshot.isEmpty() || !request.thumbnail.isEmpty();
    PagePictures made;
    if (pictures) {
        QByteArray thumbnailJpeg;
        // Qt's smooth scaling splits a big picture across its thread pool and waits for every piece; under an
        // address-space limit a pool thread may never start. Without a limit this runs here as it stands.
        const bool ran = platform::RunImageWork([&] {
            made = picturesOf(page, stage, quality, !request.swf.isEmpty(), !request.snapshot.isEmpty());
            if (!request.thumbnail.isEmpty())
                thumbnailJpeg = EncodeJpeg(thumbOf(made.snapshot, stage), -1);
        });
        // A picture that could not be made (out of memory) is a failure, never an empty file.
        if (!ran
            || (!request.snapshot.isEmpty()
                && (made.snapshotJpeg.isEmpty() || !writeWhole(request.snapshot, made.snapshotJpeg)))) {
            error = QStringLiteral("cannot write %1").arg(request.snapshot);
            return false;
        }
        if (!request.thumbnail.isEmpty()
            && (thumbnailJpeg.isEmpty() || !writeWhole(request.thumbnail, thumbnailJpeg))) {
            error = QStringLiteral("cannot write %1").arg(request.thumbnail);
            return false;
        }
    }
    if (request.swf.isEmpty())
        return true;
    if (!pictures)
        layOnPaper(page);
    const QByteArray jpeg = pictures ? made.page : EncodeJpeg(page.image, quality);
    const QByteArray movie = platform::swf::BitmapPageSwf(stage, jpeg, page.image.size(), version);
    if (movie.isEmpty() || !writeWhole(request.swf, movie)) {
        error = QStringLiteral("cannot write %1").arg(request.swf);
        return false;
    }
    return true;
}

} // namespace tools::orlswf
