/*
 * Builds SWF movies in memory, byte by byte, and offers pictures and a comparison for checking
 * results. The fill functions return style bytes that go into a shape, the shape and placement
 * functions return finished tags, and Movie wraps a run of tags in a header and an end tag.
 * Lengths are in twips, 20 to a pixel. A shape must be defined before the tag that places it, and
 * a bitmap comes before the shape that it fills.
 */
#include "swffixtures.h"

#include "platform/swf/swfshape.h"
#include "platform/swf/swftags.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

using namespace platform::swf;

namespace swftest {

QByteArray Tag(int code, const QByteArray& data)
{
    QByteArray out;
    AppendTag(out, code, data);
    return out;
}

QByteArray Movie(const SwfRect& stage, const QByteArray& tags, bool compressed, quint8 version)
{
    QByteArray payload;
    TBitsEngine bits(&payload);
    bits.writeRect(stage);
    // The frame rate has its whole part in the high byte, so this is 12 frames a second; the next
    // word is the frame count.
    bits.writeWord(12 << 8);
    bits.writeWord(1);
    payload += tags + Tag(TagEnd, {});
    QByteArray out = compressed ? "CWS" : "FWS";
    TBitsEngine header(&out);
    header.writeByte(version);
    // The length covers the whole uncompressed file, also for a compressed movie. The 8 stands for
    // three signature bytes, the version and this four-byte field.
    header.writeDWord(quint32(payload.size() + 8));
    // qCompress puts its own four-byte length before the zlib stream, and SWF has no place for it.
    // The header stays uncompressed.
    out += compressed ? qCompress(payload).sliced(4) : payload;
    return out;
}

// Alpha must match the shape tag that takes the fill: DefineShape3 and later read four colour
// bytes, earlier ones three. A wrong choice shifts everything after it.
QByteArray SolidFill(const QColor& colour, bool withAlpha)
{
    QByteArray data;
    data.append(char(0x00)).append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    if (withAlpha)
        data.append(char(colour.alpha()));
    return data;
}

QByteArray BitmapFill(int type, quint16 bitmapId, const QTransform& matrix)
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeByte(quint8(type));
    bits.writeWord(bitmapId);
    WriteMatrix(bits, matrix);
    return data;
}

QByteArray GradientFill()
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeByte(0x10);
    WriteMatrix(bits, QTransform::fromScale(0.5, 0.5));
    bits.writeByte(2);
    // Each stop is its ratio followed by red, green and blue, so the gradient runs from black at 0
    // to pure red at 255. There is no alpha byte.
    for (int ratio : { 0, 255 }) {
        bits.writeByte(quint8(ratio));
        bits.writeByte(quint8(ratio));
        bits.writeByte(0);
        bits.writeByte(0);
    }
    return data;
}

QByteArray RectShape(int code, quint16 id, int widthTwips, int heightTwips, const QByteArray& fillStyle)
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeWord(id);
    bits.writeRect({ 0, widthTwips, 0, heightTwips });
    if (code == TagDefineShape4) {
        bits.writeRect({ 0, widthTwips, 0, heightTwips });
        bits.writeByte(0);
    }
    bits.writeByte(1);
    data += fillStyle;
    bits.writeByte(0); // no line styles
    // One bit for each fill index and none for line indexes. The later one-bit write that selects
    // fill 1 depends on this width.
    bits.writeBits(1, 4);
    bits.writeBits(0, 4);
    bits.writeBits(0, 1); // move to the origin, fill style 0
    bits.writeBits(0x03, 5);
    bits.writeBits(2, 5);
    bits.writeSignedBits(0, 2);
    bits.writeSignedBits(0, 2);
    bits.writeBits(1, 1);
    // Down, right, up and left: the steps add up to zero, so the outline closes at the origin.
    const int corners[][2] = { { 0, heightTwips }, { widthTwips, 0 }, { 0, -heightTwips }, { -widthTwips, 0 } };
    for (const auto& delta : corners) {
        const int n = SignedBitsFor({ delta[0], delta[1] });
        bits.writeBits(1, 1);
        bits.writeBits(1, 1);
        // The width is stored less 2 in four bits, so n must lie between 2 and 17. A step of 2000
        // twips needs 12 bits with its sign, and 10 is written.
        bits.writeBits(quint32(n - 2), 4);
        bits.writeBits(1, 1); // general line
        bits.writeSignedBits(delta[0], n);
        bits.writeSignedBits(delta[1], n);
    }
    // Six zero bits end the shape records. The flush then fills up the last byte before the data
    // is wrapped in a tag.
    bits.writeBits(0, 6);
    bits.flush();
    return Tag(code, data);
}

QByteArray PlaceObject2(quint16 depth, quint16 id, const QTransform& matrix)
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeByte(0x06);
    bits.writeWord(depth);
    bits.writeWord(id);
    WriteMatrix(bits, matrix);
    return Tag(TagPlaceObject2, data);
}

QByteArray BackgroundTag(const QColor& colour)
{
    // The background tag holds bare red, green and blue, so the leading fill type byte is cut off.
    return Tag(TagSetBackgroundColor, SolidFill(colour, false).sliced(1));
}

QByteArray LargePicturesMovie(int count, int side, bool compressed)
{
    // One picture's deflated pixels, shared by all of them.
    QByteArray deflated;
    z_stream stream {};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out(1 << 16, Qt::Uninitialized);
    // Feeds the zero pixels, four bytes each, in pieces of at most 1 MiB, so the raw picture is
    // never held whole. A side of 1024 takes four passes; the last brings left to 0, asks zlib to
    // finish and leaves by the break.
    for (qint64 left = qint64(side) * side * 4; left >= 0;) {
        const qint64 take = std::min<qint64>(left, zeros.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = uInt(take);
        left -= take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full output buffer may mean that zlib holds more, so it is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            result = deflate(&stream, flush);
            deflated.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) {
            // If the stream did not end properly, the pixels are dropped and the bitmap tags carry
            // their headers alone.
            if (result != Z_STREAM_END)
                deflated.clear();
            break;
        }
    }
    deflateEnd(&stream);
    QByteArray tags = BackgroundTag(Qt::white);
    for (int i = 0; i < count; ++i) {
        const quint16 bitmap = quint16(i + 1);
        // Bitmaps and shapes share one set of ids. Bitmaps count from 1 and shapes from 100, so
        // count must stay below 100 to keep them apart.
        const quint16 shape = quint16(100 + i);
        QByteArray header;
        TBitsEngine bits(&header);
        bits.writeWord(bitmap);
        bits.writeByte(5);
        bits.writeWord(quint16(side));
        bits.writeWord(quint16(side));
        tags += Tag(TagDefineBitsLossless, header + deflated);
        // At 20 twips a pixel the 2000-twip square shows 100 x 100 pixels of the bitmap, however
        // large that is. Each square sits 1000 twips right of the one before, so neighbours
        // overlap by half.
        tags += RectShape(TagDefineShape, shape, 2000, 2000, BitmapFill(0x41, bitmap, QTransform::fromScale(20, 20)));
        tags += PlaceObject2(quint16(i + 1), shape, QTransform::fromTranslate(i * 1000, 0));
    }
    return Movie({ 0, 16000, 0, 12000 }, tags + Tag(TagShowFrame, {}), compressed);
}

QByteArray Jpeg(const QImage& image, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return buffer.data();
}

// Red rises from left to right and green from top to bottom, with two hard-edged boxes on top. At
// 16 x 8 the black box starts at (2, 1) and measures 4 x 2.
QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    }
    QPainter painter(&image);
    painter.fillRect(QRect(width / 8, height / 8, width / 4, height / 4), Qt::black);
    painter.fillRect(QRect(width / 2, height / 2, width / 3, height / 3), Qt::yellow);
    return image;
}

// Different sizes, or two null images, count as the largest possible difference, so a failed
// decode cannot pass as a match. Alpha is ignored. The mean runs over all three channels: in a 2 x
// 1 picture with one channel off by 6 it is 1, while the largest is 6.
PixelDifference Compare(const QImage& a, const QImage& b)
{
    PixelDifference result;
    if (a.size() != b.size() || a.isNull()) {
        result.mean = result.largest = 255;
        return result;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            for (int d :
                { std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) }) {
                sum += d;
                result.largest = std::max(result.largest, d);
            }
        }
    }
    result.mean = double(sum) / (3.0 * left.width() * left.height());
    return result;
}

} // namespace swftest
