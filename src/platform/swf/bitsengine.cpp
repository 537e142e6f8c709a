/*
 * Reads and writes bit-packed SWF fields, and works out how many bits such fields need. The
 * constructor decides whether an engine reads or writes, and both directions share the bit buffer
 * and its count: bits still unread when reading, bits gathered so far when writing. Whole-byte
 * calls first drop or pad a partly used byte, so bit fields and byte fields can follow each other.
 */
#include "platform/swf/bitsengine.h"

#include <algorithm>
#include <cstdlib>

namespace platform::swf {

namespace {

// Taken in 64 bits, since the magnitude of the lowest qint32 does not fit 32.
qint64 MaxMagnitude(const SwfRect& rect)
{
    return std::max({ std::llabs(rect.Xmin), std::llabs(rect.Xmax), std::llabs(rect.Ymin), std::llabs(rect.Ymax) });
}

} // namespace

int RectBits(const SwfRect& rect)
{
    const qint64 largest = MaxMagnitude(rect);
    if (largest == 0)
        return 0;
    for (int c = 1; c <= 32; ++c) {
        // One bit more than the magnitude needs, for the sign: 5 is below 8, so c is 3 and the
        // result 4. More than 31 bits cannot be written in the 5-bit size field.
        if (largest < (qint64(1) << c))
            return c + 1 > 31 ? -1 : c + 1;
    }
    return -1;
}

// Rounds up to whole bytes: 4 bits per value make 5 + 16 = 21 bits, so 3 bytes.
int RectBytes(int nbits) { return (5 + 4 * nbits + 7) / 8; }

int SignedBitsFor(std::initializer_list<qint64> values)
{
    qint64 largest = 0;
    // A negative value is mapped to the positive one of equal width: -8 becomes 7, and both need 4
    // bits, while 8 needs 5.
    for (qint64 v : values)
        largest = std::max(largest, v < 0 ? -v - 1 : v);
    int bits = 1;
    while (bits < 32 && largest >= (qint64(1) << (bits - 1)))
        ++bits;
    return bits;
}

TBitsEngine::TBitsEngine(const QByteArray& data, qsizetype offset)
    : m_data(reinterpret_cast<const uchar*>(data.constData()))
    , m_size(data.size())
    , m_pos(std::clamp<qsizetype>(offset, 0, data.size()))
{
}

TBitsEngine::TBitsEngine(QByteArray* out)
    : m_out(out)
{
}

quint8 TBitsEngine::readByte()
{
    m_bitCount = 0;
    if (m_pos >= m_size) {
        m_overrun = true;
        return 0;
    }
    return m_data[m_pos++];
}

quint16 TBitsEngine::readWord()
{
    const quint16 low = readByte();
    return quint16(low | (readByte() << 8));
}

quint32 TBitsEngine::readDWord()
{
    const quint32 low = readWord();
    return low | (quint32(readWord()) << 16);
}

quint32 TBitsEngine::readBits(int n)
{
    quint32 result = 0;
    for (int i = 0; i < n; ++i) {
        if (m_bitCount == 0) {
            if (m_pos >= m_size) {
                m_overrun = true;
                // A field cut off by the end of the data gives 0, not the bits read so far.
                return 0;
            }
            m_bitBuffer = m_data[m_pos++];
            m_bitCount = 8;
        }
        --m_bitCount;
        result = (result << 1) | ((m_bitBuffer >> m_bitCount) & 1u);
    }
    return result;
}

qint32 TBitsEngine::readSignedBits(int n)
{
    quint32 value = readBits(n);
    // Copies the sign bit upwards: the 4 bits 1110 are 14 and become -2. A full 32-bit field needs
    // none of this, and shifting by 32 would be undefined.
    if (n > 0 && n < 32 && (value & (1u << (n - 1))))
        value |= ~((1u << n) - 1);
    return static_cast<qint32>(value);
}

SwfRect TBitsEngine::readRect()
{
    const int nbits = int(readBits(5));
    SwfRect rect;
    rect.Xmin = readSignedBits(nbits);
    rect.Xmax = readSignedBits(nbits);
    rect.Ymin = readSignedBits(nbits);
    rect.Ymax = readSignedBits(nbits);
    align();
    return rect;
}

void TBitsEngine::skip(qsizetype count)
{
    m_bitCount = 0;
    if (count > remaining()) {
        m_overrun = true;
        m_pos = m_size;
        return;
    }
    m_pos += count;
}

void TBitsEngine::writeByte(quint8 value)
{
    flush();
    m_out->append(char(value));
}

void TBitsEngine::writeWord(quint16 value)
{
    writeByte(quint8(value & 0xff));
    writeByte(quint8(value >> 8));
}

void TBitsEngine::writeDWord(quint32 value)
{
    writeWord(quint16(value & 0xffff));
    writeWord(quint16(value >> 16));
}

void TBitsEngine::writeBits(quint32 value, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        m_bitBuffer = quint8((m_bitBuffer << 1) | ((value >> i) & 1u));
        if (++m_bitCount == 8) {
            m_out->append(char(m_bitBuffer));
            m_bitBuffer = 0;
            m_bitCount = 0;
        }
    }
}

void TBitsEngine::flush()
{
    if (m_bitCount == 0)
        return;
    // Moves the pending bits to the top of the byte: 101 is written as 10100000.
    m_out->append(char(quint8(m_bitBuffer << (8 - m_bitCount))));
    m_bitBuffer = 0;
    m_bitCount = 0;
}

bool TBitsEngine::writeRect(SwfRect rect)
{
    if (rect.Xmin > rect.Xmax)
        std::swap(rect.Xmin, rect.Xmax);
    if (rect.Ymin > rect.Ymax)
        std::swap(rect.Ymin, rect.Ymax);
    const int nbits = RectBits(rect);
    if (nbits < 0)
        return false;
    writeBits(quint32(nbits), 5);
    writeSignedBits(rect.Xmin, nbits);
    writeSignedBits(rect.Xmax, nbits);
    writeSignedBits(rect.Ymin, nbits);
    writeSignedBits(rect.Ymax, nbits);
    flush();
    return true;
}

} // namespace platform::swf
