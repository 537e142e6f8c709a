/*
 * Turns a picture into a one-frame GIF: the image is reduced to indexed pixels, its colour table
 * becomes giflib's global colour map, and the rows pass through a callback into a QSaveFile. The
 * calls follow the order of the format: version, screen descriptor, transparency extension, image
 * descriptor, rows, close. The target is replaced only by the final commit, so a failure before it
 * leaves an existing file as it was.
 */
#include "core/gifwriter.h"

#include <QFile>
#include <QSaveFile>

#include <gif_lib.h>

#include <memory>

namespace core {

namespace {

int writeToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<QIODevice*>(gif->UserData);
    return int(out->write(reinterpret_cast<const char*>(data), length));
}

// A close through this deleter loses its error code, so WriteGifFile releases the pointer and
// closes by hand to learn the result.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The palette picture, and the index of the transparent colour or -1.
QImage toPalette(const QImage& image, int* transparent)
{
    *transparent = -1;
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
    QList<QRgb> table = indexed.colorTable();
    if (!image.hasAlphaChannel())
        return indexed;
    for (int i = 0; i < table.size(); ++i) {
        if (qAlpha(table[i]) < 128) {
            *transparent = i;
            break;
        }
    }
    if (*transparent < 0)
        return indexed;
    // A GIF frame can name just one transparent index, so pixels on other see-through entries move
    // to the chosen one: with entries 3 and 7 both at alpha 0, index 3 is kept and each 7 becomes
    // 3.
    for (int y = 0; y < indexed.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (qAlpha(table[line[x]]) < 128)
                line[x] = uchar(*transparent);
        }
    }
    return indexed;
}

} // namespace

bool WriteGifFile(const QImage& image, const QString& file, QString* error)
{
    auto failed = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (image.isNull())
        return failed(QStringLiteral("There is no picture to write."));
    int transparent = -1;
    const QImage indexed = toPalette(image, &transparent);
    const QList<QRgb> table = indexed.colorTable();
    // GIF colour maps hold a power of two entries: 5 colours need 3 bits and a map of 8, where the
    // loop below fills the 3 spare slots with black.
    const int bits = std::max(1, GifBitSize(int(table.size())));
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return failed(QStringLiteral("Out of memory."));
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        map->Colors[i] = GifColorType { GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c)) };
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, writeToDevice, &code));
    if (!gif)
        return failed(QString::fromUtf8(GifErrorString(code)));
    // The transparency extension belongs to GIF89a, and the version must be chosen before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif.get(), true);
    const int w = indexed.width();
    const int h = indexed.height();
    bool ok = EGifPutScreenDesc(gif.get(), w, h, bits, 0, map.get()) == GIF_OK;
    if (ok && transparent >= 0) {
        GraphicsControlBlock gcb { DISPOSAL_UNSPECIFIED, false, 0, transparent };
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif.get(), 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif.get(), const_cast<GifByteType*>(indexed.constScanLine(y)), w) == GIF_OK;
    // Read before closing, because the close frees the handle.
    const int gifError = gif->Error;
    int closeError = 0;
    // Released first, so that the deleter does not close it a second time. Closing writes the
    // trailer, so its failure counts as a failed write too.
    const bool closed = EGifCloseFile(gif.release(), &closeError) == GIF_OK;
    if (!ok || !closed)
        return failed(QStringLiteral("Cannot write %1: %2")
                          .arg(file, QString::fromUtf8(GifErrorString(ok ? closeError : gifError))));
    if (!out.commit())
        return failed(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
    return true;
}

} // namespace core
