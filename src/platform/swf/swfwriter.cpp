/*
 * Builds small one-frame movies from scratch: one shows a JPEG stretched over the stage, the other
 * carries a role marker and an optional frame label on a plain background. Both check their input
 * first, then append tags to a body in playing order, definitions before the placement that uses
 * them and ShowFrame and End last. TSWFStreamReader serves as the container that adds the header
 * and turns the body into bytes.
 */
#include "platform/swf/bitsengine.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/swf/swfshape.h"
#include "platform/swf/swfstreamreader.h"
#include "platform/swf/swftags.h"

#include <QBuffer>
#include <QImageReader>
#include <QSaveFile>

#include <cstdlib>

namespace platform::swf {

namespace {

constexpr quint16 kFrameRate = 24 << 8; // 8.8 fixed point
constexpr quint16 kBitmapId = 1;
constexpr quint16 kShapeId = 2;
constexpr qint32 kMaxEdgeDelta = 65535; // the widest a straight edge record holds

QByteArray BackgroundTag(const QColor& colour)
{
    QByteArray data;
    data.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    return data;
}

QByteArray Header(const QColor& background)
{
    QByteArray body;
    // FileAttributes has to be the first tag of a movie, so other tags are appended after this
    // body.
    AppendTag(body, TagFileAttributes, QByteArray(4, '\0'));
    AppendTag(body, TagSetBackgroundColor, BackgroundTag(background));
    return body;
}

void AppendShowFrameAndEnd(QByteArray& body)
{
    AppendTag(body, TagShowFrame, {});
    AppendTag(body, TagEnd, {});
}

// Horizontal or vertical straight edges, split where one record cannot hold the distance.
void WriteStraight(TBitsEngine& bits, qint32 dx, qint32 dy)
{
    // Each pass writes one record and subtracts it from the distance left. A distance of 100000
    // twips becomes edges of 65535 and 34465.
    while (dx != 0 || dy != 0) {
        const qint32 stepX = std::clamp(dx, -kMaxEdgeDelta, kMaxEdgeDelta);
        const qint32 stepY = std::clamp(dy, -kMaxEdgeDelta, kMaxEdgeDelta);
        const bool vertical = stepX == 0;
        const qint32 delta = vertical ? stepY : stepX;
        // The record stores n - 2 in four bits, so n runs from 2 to 17. The clamp guarantees the
        // upper end, since 65535 takes 16 bits plus a sign.
        const int n = std::max(2, SignedBitsFor({ delta }));
        bits.writeBits(1, 1); // edge
        bits.writeBits(1, 1); // straight
        bits.writeBits(quint32(n - 2), 4);
        bits.writeBits(0, 1); // not general
        bits.writeBits(vertical ? 1 : 0, 1);
        bits.writeSignedBits(delta, n);
        (vertical ? dy : dx) -= delta;
    }
}

// A rectangle of the stage filled by the bitmap, clipped and smoothed, scaled to cover it.
QByteArray StageShape(const SwfRect& stage, const QSize& picture)
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeWord(kShapeId);
    bits.writeRect(stage);
    bits.writeByte(1); // fill styles
    bits.writeByte(0x41);
    bits.writeWord(kBitmapId);
    // The scale maps bitmap pixels to twips: a 550 pixel stage is 11000 twips, so a picture 1100
    // pixels wide gets 10. Dividing the right and bottom edges like this relies on the stage
    // starting at 0, 0.
    WriteMatrix(
        bits, QTransform::fromScale(double(stage.Xmax) / picture.width(), double(stage.Ymax) / picture.height()));
    bits.writeByte(0); // line styles
    // One bit per fill index and none per line index; the style change below must write its index
    // in exactly this width.
    bits.writeBits(1, 4);
    bits.writeBits(0, 4);
    bits.writeBits(0, 1); // style change: move to the origin, fill style 1
    bits.writeBits(0x05, 5);
    // The move takes one bit per coordinate, then x and y as zero, and the last bit selects fill
    // style 1.
    bits.writeBits(1, 5);
    bits.writeSignedBits(0, 1);
    bits.writeSignedBits(0, 1);
    bits.writeBits(1, 1);
    // The four edges run right, down, left and up, ending at the origin so that the outline is
    // closed.
    WriteStraight(bits, stage.Xmax, 0);
    WriteStraight(bits, 0, stage.Ymax);
    WriteStraight(bits, -stage.Xmax, 0);
    WriteStraight(bits, 0, -stage.Ymax);
    bits.writeBits(0, 6); // end of shape
    // Pads the last partial byte, which would otherwise be missing from the tag.
    bits.flush();
    return data;
}

QByteArray PlaceShapeTag()
{
    QByteArray data;
    TBitsEngine bits(&data);
    bits.writeByte(0x06); // a character with a matrix
    bits.writeWord(1); // depth
    bits.writeWord(kShapeId);
    // The identity matrix is enough because the shape is already in stage twips.
    WriteMatrix(bits, QTransform());
    return data;
}

// An empty reader is used as a probe, so the limits here are the same ones that resizing a movie
// applies. A zero or negative side is refused first.
bool StageFits(const QSize& stage, SwfRect& rect)
{
    if (stage.isEmpty())
        return false;
    rect = { 0, 0, 0, 0 };
    TSWFStreamReader probe;
    if (!probe.setWidth(stage.width()) || !probe.setHeight(stage.height()))
        return false;
    rect = probe.rect();
    return true;
}

TSWFStreamReader oneFrameMovie(const SwfRect& stage, const QByteArray& body, int version)
{
    TSWFStreamReader movie;
    movie.setVersion(quint8(version));
    movie.setRect(stage);
    movie.setFrameRate(kFrameRate);
    movie.setFrameCount(1);
    movie.setBody(body);
    return movie;
}

bool SaveMovie(const QString& target, const SwfRect& stage, const QByteArray& body, int version)
{
    // The range is tested before the version is narrowed to a byte, where 256 would turn into 0.
    return version >= 1 && version <= 255 && oneFrameMovie(stage, body, version).save(target);
}

} // namespace

QByteArray BitmapPageSwf(const QSize& stage, const QByteArray& jpeg, int version)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead())
        return {};
    // If the picture's size cannot be determined, the size is empty and the overload returns an
    // empty movie.
    return BitmapPageSwf(stage, jpeg, reader.size(), version);
}

QByteArray BitmapPageSwf(const QSize& stage, const QByteArray& jpeg, const QSize& picture, int version)
{
    SwfRect rect;
    if (version < 1 || version > 255 || !StageFits(stage, rect) || jpeg.isEmpty() || picture.isEmpty())
        return {};
    QByteArray body = Header(Qt::white);
    QByteArray bitmap;
    // The payload of the bitmap tag is the character id followed by the JPEG bytes as given.
    TBitsEngine(&bitmap).writeWord(kBitmapId);
    AppendTag(body, TagDefineBitsJPEG2, bitmap + jpeg, true);
    AppendTag(body, TagDefineShape, StageShape(rect, picture));
    AppendTag(body, TagPlaceObject2, PlaceShapeTag());
    AppendShowFrameAndEnd(body);
    return oneFrameMovie(rect, body, version).toBytes();
}

bool WriteBitmapPageSwf(const QString& target, const QSize& stage, const QByteArray& jpeg, int version)
{
    const QByteArray movie = BitmapPageSwf(stage, jpeg, version);
    QSaveFile file(target);
    // An empty movie stops the chain before the file is opened, so bad input leaves an existing
    // target alone.
    return !movie.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(movie) == movie.size() && file.commit();
}

bool WriteRoleMovie(
    const QString& target, const QSize& stage, const QString& role, const QColor& background, const QString& label)
{
    SwfRect rect;
    const QByteArray marker = RoleTagData(role);
    if (marker.isEmpty() || !StageFits(stage, rect) || (!label.isEmpty() && !IsPlainFrameLabel(label)))
        return false;
    QByteArray body = Header(background);
    AppendTag(body, kRoleTagCode, marker);
    // The label is stored as a zero-terminated string and must come before ShowFrame to belong to
    // this frame.
    if (!label.isEmpty())
        AppendTag(body, TagFrameLabel, label.toLatin1() + '\0');
    AppendShowFrameAndEnd(body);
    return SaveMovie(target, rect, body, 9);
}

} // namespace platform::swf
