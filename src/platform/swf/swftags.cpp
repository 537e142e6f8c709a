/*
 * Reads and writes tag records, whose first word holds the code in the upper ten bits and the
 * length in the lower six.
 */
#include "platform/swf/swftags.h"

#include "platform/swf/bitsengine.h"

namespace platform::swf {

bool SwfTagReader::next(SwfTag& tag)
{
    if (m_done)
        return false;
    TBitsEngine bits(m_body, m_pos);
    const quint16 head = bits.readWord();
    // Code 2 with 10 bytes is 2 * 64 + 10 = 138; a length of 63 means a 32-bit length follows.
    qsizetype length = head & 0x3f;
    if (length == 0x3f)
        length = bits.readDWord();
    if (bits.overrun() || length > bits.remaining()) {
        m_done = true;
        m_truncated = true;
        return false;
    }
    tag.code = head >> 6;
    if (tag.code == TagEnd) {
        m_done = true;
        return false;
    }
    tag.data = m_body.sliced(bits.position(), length);
    m_pos = bits.position() + length;
    return true;
}

void AppendTag(QByteArray& out, int code, const QByteArray& data, bool longHeader)
{
    TBitsEngine bits(&out);
    if (longHeader || data.size() >= 0x3f) {
        bits.writeWord(quint16((code << 6) | 0x3f));
        bits.writeDWord(quint32(data.size()));
    } else {
        bits.writeWord(quint16((code << 6) | data.size()));
    }
    out += data;
}

} // namespace platform::swf
