/*
 * Turns the bitmap tags of a SWF into images, or reads only their size. Both entry points branch
 * on the tag code: JPEG data is first merged into one plain stream and given to Qt's image
 * readers, while lossless data is inflated and converted pixel by pixel. The tag data starts with
 * a two-byte id, which the parsers step over. Data that cannot be used gives a null image or an
 * invalid size.
 */
#include "platform/swf/swfbitmap.h"

#include "platform/swf/bitsengine.h"
#include "platform/swf/swftags.h"
#include "platform/swf/swfzlib.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::swf {

namespace {

// Accepts positions outside the data, negative ones included, so callers may ask for "two bytes
// before the end" of an empty array.
bool IsMarker(const QByteArray& data, qsizetype at, uchar marker)
{
    return at >= 0 && at + 1 < data.size() && uchar(data[at]) == 0xff && uchar(data[at + 1]) == marker;
}

// The picture part of a DefineBitsJPEG3 tag, and where its alpha data begins; false when it does not fit.
bool Jpeg3Parts(const QByteArray& data, QByteArray& picture, qsizetype& alphaAt)
{
    TBitsEngine bits(data);
    bits.readWord();
    const quint32 alphaOffset = bits.readDWord();
    // Has to be checked before the slicing below, which requires a range inside the data.
    if (bits.overrun() || alphaOffset > quint32(bits.remaining()))
        return false;
    picture = data.sliced(bits.position(), alphaOffset);
    // With an alpha offset of 100, the picture is bytes 6 to 105 and the alpha data begins at 106.
    alphaAt = bits.position() + alphaOffset;
    return true;
}

// The one JPEG (or PNG, GIF) stream of a DefineBits or DefineBitsJPEG2 tag.
QByteArray JpegStream(int code, const QByteArray& data, const QByteArray& jpegTables)
{
    QByteArray picture = JoinJpegStreams(data.sliced(std::min<qsizetype>(2, data.size())));
    // Only DefineBits relies on the shared tables; the other tag's picture brings its own.
    if (code != TagDefineBits)
        return picture;
    QByteArray tables = JoinJpegStreams(jpegTables);
    // The end marker of the tables and the start marker of the picture are removed, so that the
    // two halves read as one stream.
    if (IsMarker(tables, tables.size() - 2, 0xd9))
        tables.chop(2);
    if (!tables.isEmpty() && IsMarker(picture, 0, 0xd8))
        picture.remove(0, 2);
    return JoinJpegStreams(tables + picture);
}

// Asks the image reader for the size, which spares decoding the pixels where the format allows it.
QSize StreamPictureSize(const QByteArray& stream)
{
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

QImage DecodeJpeg3(const QByteArray& data)
{
    QByteArray picture;
    qsizetype alphaAt = 0;
    if (!Jpeg3Parts(data, picture, alphaAt))
        return {};
    QImage image = QImage::fromData(JoinJpegStreams(picture));
    // Tested on the picture as stored, which may begin with a stray end marker. PNG and GIF
    // pictures carry their own transparency and are returned unchanged.
    const bool isJpeg = IsMarker(picture, 0, 0xd8) || IsMarker(picture, 0, 0xd9);
    const QByteArrayView alphaData = QByteArrayView(data).sliced(alphaAt);
    if (image.isNull() || !isJpeg || alphaData.isEmpty())
        return image;
    QByteArray alpha;
    // Expects exactly one alpha byte per pixel; if that fails, the picture is still returned,
    // without the alpha.
    if (!InflateExactly(alphaData, qsizetype(image.width()) * image.height(), alpha))
        return image;
    // Gives every pixel the 32-bit layout that the QRgb pointer below relies on.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto* a = reinterpret_cast<const uchar*>(alpha.constData());
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++a)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), *a);
    }
    return image;
}

// Format 3 (colour-mapped), 4 (15-bit, DefineBitsLossless only) and 5 (32-bit) pictures.
QImage DecodeLossless(bool withAlpha, const QByteArray& data)
{
    TBitsEngine bits(data);
    bits.readWord();
    const int format = bits.readByte();
    const int width = bits.readWord();
    const int height = bits.readWord();
    // The byte holds the number of colours less one, so 255 means 256.
    const int colours = format == 3 ? bits.readByte() + 1 : 0;
    if (bits.overrun() || width == 0 || height == 0 || (format != 3 && format != 5 && !(format == 4 && !withAlpha)))
        return {};
    const int paletteEntry = withAlpha ? 4 : 3;
    // Rows of formats 3 and 4 are padded to a multiple of 4 bytes: a width of 5 gives 8 bytes in
    // format 3 and 12 in format 4, while format 5 takes 20 with no padding.
    const qsizetype stride = format == 3 ? (width + 3) / 4 * 4
        : format == 4                    ? (width * 2 + 3) / 4 * 4
                                         : qsizetype(width) * 4;
    const qsizetype palette = qsizetype(colours) * paletteEntry;
    QByteArray pixels;
    // The colour table and the rows are compressed together, the table first; data of another
    // length is refused, so the loops below stay within the buffer.
    if (!InflateExactly(QByteArrayView(data).sliced(bits.position()), palette + stride * height, pixels))
        return {};
    const auto* p = reinterpret_cast<const uchar*>(pixels.constData());
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* row = p + palette + stride * y;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (format == 3) {
                // An index beyond the colour table falls back to the first colour instead of
                // reading pixel data as a colour.
                const uchar* c = p + qsizetype(row[x] < colours ? row[x] : 0) * paletteEntry;
                line[x] = qPremultiply(qRgba(c[0], c[1], c[2], withAlpha ? c[3] : 255));
            } else if (format == 4) {
                // The 15-bit value is stored high byte first; scaling by 255 / 31 maps 31 to 255,
                // so 0x7c00 becomes full red.
                const int v = (row[2 * x] << 8) | row[2 * x + 1];
                line[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const uchar* c = row + 4 * x;
                // Stored as alpha, red, green, blue. The colours go in as they are, as already
                // multiplied by alpha, unlike the table colours above.
                line[x] = qRgba(c[1], c[2], c[3], withAlpha ? c[0] : 255);
            }
        }
    }
    return image;
}

} // namespace

bool IsBitmapTag(int code)
{
    return code == TagDefineBits || code == TagDefineBitsJPEG2 || code == TagDefineBitsJPEG3
        || code == TagDefineBitsLossless || code == TagDefineBitsLossless2;
}

// Data too short for an id gives 0 for the bytes it lacks.
quint16 BitmapTagId(const QByteArray& data)
{
    TBitsEngine bits(data);
    return bits.readWord();
}

// Keeps the first start marker, copies the segments up to the scan and drops the markers left
// where streams were put together. From the scan on, everything is copied unchanged.
QByteArray JoinJpegStreams(const QByteArray& data)
{
    // Skips an end and start marker pair in front of the real stream.
    qsizetype at = IsMarker(data, 0, 0xd9) && IsMarker(data, 2, 0xd8) ? 4 : 0;
    if (!IsMarker(data, at, 0xd8))
        return data.sliced(at); // PNG or GIF pictures of DefineBitsJPEG2/3
    QByteArray out = data.sliced(at, 2);
    at += 2;
    // Four bytes must be left, as the length of a segment is read from the third and fourth.
    while (at + 4 <= data.size() && uchar(data[at]) == 0xff) {
        const uchar marker = uchar(data[at + 1]);
        if (marker == 0xd9) {
            // An end marker directly followed by a start marker is a seam between two streams and
            // is skipped; any other one is the real end.
            if (!IsMarker(data, at + 2, 0xd8))
                break;
            at += 4;
        } else if (marker == 0xd8 || marker == 0xff) {
            // A repeated start marker is dropped; a fill byte moves on by one, so that the marker
            // behind it is seen.
            at += marker == 0xd8 ? 2 : 1;
        } else if (marker == 0xda) {
            break;
        } else {
            // The length counts its own two bytes but not the marker: 67 means 69 bytes to copy,
            // or fewer when the data ends first.
            const qsizetype length = (uchar(data[at + 2]) << 8) | uchar(data[at + 3]);
            out += data.sliced(at, std::min(length + 2, data.size() - at));
            at += length + 2;
        }
    }
    // A cut-off last segment leaves `at` beyond the end, where slicing would not be allowed.
    if (at < data.size())
        out += data.sliced(at);
    return out;
}

QSize BitmapTagSize(int code, const QByteArray& data, const QByteArray& jpegTables)
{
    switch (code) {
    case TagDefineBits:
    case TagDefineBitsJPEG2:
        return StreamPictureSize(JpegStream(code, data, jpegTables));
    case TagDefineBitsJPEG3: {
        QByteArray picture;
        qsizetype alphaAt = 0;
        return Jpeg3Parts(data, picture, alphaAt) ? StreamPictureSize(JoinJpegStreams(picture)) : QSize();
    }
    case TagDefineBitsLossless:
    case TagDefineBitsLossless2: {
        // Width and height stand uncompressed in front of the pixels, so nothing has to be
        // inflated.
        TBitsEngine bits(data);
        bits.readWord();
        bits.readByte();
        const int width = bits.readWord();
        const int height = bits.readWord();
        return bits.overrun() ? QSize() : QSize(width, height);
    }
    default:
        return {};
    }
}

QImage DecodeBitmapTag(int code, const QByteArray& data, const QByteArray& jpegTables)
{
    switch (code) {
    case TagDefineBits:
    case TagDefineBitsJPEG2:
        return QImage::fromData(JpegStream(code, data, jpegTables));
    case TagDefineBitsJPEG3:
        return DecodeJpeg3(data);
    case TagDefineBitsLossless:
    case TagDefineBitsLossless2:
        return DecodeLossless(code == TagDefineBitsLossless2, data);
    default:
        return {};
    }
}

} // namespace platform::swf
