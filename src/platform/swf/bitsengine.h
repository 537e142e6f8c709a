#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace platform::swf {

// A rectangle in twips, as the RECT record holds it.
struct SwfRect {
    qint32 Xmin = 0;
    qint32 Xmax = 0;
    qint32 Ymin = 0;
    qint32 Ymax = 0;
    friend bool operator==(const SwfRect&, const SwfRect&) = default;
};

// The number of bits a RECT needs per value (0 for an all-zero rectangle), or -1 when a value does not fit
// the record's 5-bit size field.
int RectBits(const SwfRect& rect);
// The RECT record's length in bytes for the given bit count.
int RectBytes(int nbits);

// Bit-level reader and writer of SWF records: bit fields are packed most significant bit first, byte and
// word fields are little-endian and start on a byte boundary. Reading past the end gives zeros and sets
// overrun(); it never throws.
class TBitsEngine {
public:
    // Reads from the data (which must outlive the engine), starting at the offset.
    explicit TBitsEngine(const QByteArray& data, qsizetype offset = 0);
    // Appends to the buffer.
    explicit TBitsEngine(QByteArray* out);

    quint8 readByte();
    quint16 readWord();
    quint32 readDWord();
    quint32 readBits(int n);
    qint32 readSignedBits(int n);
    // 16.16 fixed point as a double.
    double readFixedBits(int n) { return readSignedBits(n) / 65536.0; }
    SwfRect readRect();
    // Drops the rest of the current byte.
    void align() { m_bitCount = 0; }
    // Byte offset of the next byte-aligned read.
    qsizetype position() const { return m_pos; }
    void skip(qsizetype count);
    bool overrun() const { return m_overrun; }
    bool atEnd() const { return m_pos >= m_size; }
    qsizetype remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }

    void writeByte(quint8 value);
    void writeWord(quint16 value);
    void writeDWord(quint32 value);
    void writeBits(quint32 value, int n);
    void writeSignedBits(qint32 value, int n) { writeBits(static_cast<quint32>(value), n); }
    // Writes the pending bits padded with zeros to a whole byte.
    void flush();
    // Orders the rectangle (min <= max) first. Returns false, writing nothing, when it does not fit.
    bool writeRect(SwfRect rect);

private:
    const uchar* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    QByteArray* m_out = nullptr;
    quint8 m_bitBuffer = 0;
    int m_bitCount = 0;
    bool m_overrun = false;
};

// The number of bits a signed field needs to hold every one of the values.
int SignedBitsFor(std::initializer_list<qint64> values);

} // namespace platform::swf
