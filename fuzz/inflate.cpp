#include "fuzz/fuzzentries.h"

#include "platform/swf/swfzlib.h"

#include <QtEndian>

namespace fuzz {

// The first four bytes (little-endian) are the count the caller expects; the rest is the stream.
QString Inflate(QByteArrayView input)
{
    if (input.size() < 4)
        return {};
    const qsizetype count = qFromLittleEndian<quint32>(input.data());
    QByteArray out;
    if (!platform::swf::InflateExactly(input.sliced(4), count, out))
        return {};
    if (out.size() != count)
        return QStringLiteral("%1 bytes inflated for %2 asked").arg(out.size()).arg(count);
    if (platform::swf::Deflate(out).isEmpty() && count > 0)
        return QStringLiteral("inflated bytes do not deflate again");
    return {};
}

} // namespace fuzz
