/*
 * Converts between the bit-packed SWF matrix record and QTransform. Reader and writer go through
 * the same fields in the same order: optional scale pair, optional skew pair, then the
 * translation, each with its own 5-bit width. A change to one side has to be made on the other.
 */
#include "platform/swf/bitsengine.h"
#include "platform/swf/swfshape.h"

#include <cmath>

namespace platform::swf {

namespace {

// Gives 16.16 fixed point: 1.5 becomes 98304.
qint32 Fixed16(double value) { return qint32(std::lround(value * 65536.0)); }

} // namespace

QTransform ReadMatrix(TBitsEngine& bits)
{
    bits.align();
    double scaleX = 1.0;
    double scaleY = 1.0;
    double skew0 = 0.0;
    double skew1 = 0.0;
    // A clear flag means the pair is absent and the identity values above stand.
    if (bits.readBits(1)) {
        const int n = int(bits.readBits(5));
        scaleX = bits.readFixedBits(n);
        scaleY = bits.readFixedBits(n);
    }
    if (bits.readBits(1)) {
        const int n = int(bits.readBits(5));
        skew0 = bits.readFixedBits(n);
        skew1 = bits.readFixedBits(n);
    }
    const int n = int(bits.readBits(5));
    const qint32 dx = bits.readSignedBits(n);
    const qint32 dy = bits.readSignedBits(n);
    bits.align();
    // The first skew value is m12 (x into y) and the second m21 (y into x); the writer keeps that
    // order.
    return QTransform(scaleX, skew0, skew1, scaleY, dx, dy);
}

void WriteMatrix(TBitsEngine& bits, const QTransform& matrix)
{
    bits.flush();
    // The scale and the rotate-skew pairs: a flag, then both values when they differ from the identity.
    const auto writePair = [&bits](double first, double second, double identity) {
        const bool present = first != identity || second != identity;
        bits.writeBits(present ? 1 : 0, 1);
        if (!present)
            return;
        const qint32 a = Fixed16(first);
        const qint32 b = Fixed16(second);
        // Both values share one width, so it has to hold the larger of them with its sign.
        const int n = SignedBitsFor({ a, b });
        bits.writeBits(quint32(n), 5);
        bits.writeSignedBits(a, n);
        bits.writeSignedBits(b, n);
    };
    writePair(matrix.m11(), matrix.m22(), 1.0);
    writePair(matrix.m12(), matrix.m21(), 0.0);
    const qint32 dx = qint32(std::lround(matrix.dx()));
    const qint32 dy = qint32(std::lround(matrix.dy()));
    // The translation has no presence flag; a zero one is written as width 0, and its two values
    // then take no bits.
    const int n = (dx == 0 && dy == 0) ? 0 : SignedBitsFor({ dx, dy });
    bits.writeBits(quint32(n), 5);
    bits.writeSignedBits(dx, n);
    bits.writeSignedBits(dy, n);
    bits.flush();
}

} // namespace platform::swf
