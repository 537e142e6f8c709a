#include "platform/swf/bitsengine.h"
#include "platform/swf/swfshape.h"

#include <cmath>

namespace platform::swf {

namespace {

qint32 Fixed16(double value) { return qint32(std::lround(value * 65536.0)); }

} // namespace

QTransform ReadMatrix(TBitsEngine& bits)
{
    bits.align();
    double scaleX = 1.0;
    double scaleY = 1.0;
    double skew0 = 0.0;
    double skew1 = 0.0;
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
    return QTransform(scaleX, skew0, skew1, scaleY, dx, dy);
}

void WriteMatrix(TBitsEngine& bits, const QTransform& matrix)
{
    bits.flush();
    const bool hasScale = matrix.m11() != 1.0 || matrix.m22() != 1.0;
    bits.writeBits(hasScale ? 1 : 0, 1);
    if (hasScale) {
        const qint32 sx = Fixed16(matrix.m11());
        const qint32 sy = Fixed16(matrix.m22());
        const int n = SignedBitsFor({ sx, sy });
        bits.writeBits(quint32(n), 5);
        bits.writeSignedBits(sx, n);
        bits.writeSignedBits(sy, n);
    }
    const bool hasRotate = matrix.m12() != 0.0 || matrix.m21() != 0.0;
    bits.writeBits(hasRotate ? 1 : 0, 1);
    if (hasRotate) {
        const qint32 r0 = Fixed16(matrix.m12());
        const qint32 r1 = Fixed16(matrix.m21());
        const int n = SignedBitsFor({ r0, r1 });
        bits.writeBits(quint32(n), 5);
        bits.writeSignedBits(r0, n);
        bits.writeSignedBits(r1, n);
    }
    const qint32 dx = qint32(std::lround(matrix.dx()));
    const qint32 dy = qint32(std::lround(matrix.dy()));
    const int n = (dx == 0 && dy == 0) ? 0 : SignedBitsFor({ dx, dy });
    bits.writeBits(quint32(n), 5);
    bits.writeSignedBits(dx, n);
    bits.writeSignedBits(dy, n);
    bits.flush();
}

} // namespace platform::swf
