/*
 * Wraps zlib for movie data: inflating stops at an exact, bounded output size, and deflating works
 * in a single call.
 */
#include "platform/swf/swfzlib.h"

#include <zlib.h>

#include <algorithm>

namespace platform::swf {

namespace {

constexpr qsizetype kChunk = 64 * 1024;
constexpr qsizetype kMaxZlibStep = 1 << 30; // zlib counts in unsigned int

} // namespace

bool InflateExactly(QByteArrayView compressed, qsizetype count, QByteArray& out)
{
    out.clear();
    if (count < 0 || count > kMaxInflatedBytes)
        return false;
    if (count == 0)
        return true;
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(std::min<qsizetype>(compressed.size(), kMaxZlibStep));
    qsizetype produced = 0;
    int status = Z_OK;
    while (produced < count && status == Z_OK) {
        // The buffer starts at 64 KB and then at most doubles, to 128, 256 and 512 KB, so memory
        // follows the data produced and not the requested count.
        const qsizetype step = std::min({ count - produced, std::max(kChunk, produced), kMaxZlibStep });
        out.resize(produced + step);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = uInt(step);
        status = inflate(&stream, Z_NO_FLUSH);
        produced += step - qsizetype(stream.avail_out);
        // Running out of output room is no failure, so the loop goes on. With room left, the same
        // status means the input is used up, and the loop ends short of the count.
        if (status == Z_BUF_ERROR && stream.avail_out == 0)
            status = Z_OK;
    }
    inflateEnd(&stream);
    out.resize(produced);
    if (produced < count) {
        out.clear();
        return false;
    }
    return true;
}

QByteArray Deflate(QByteArrayView data)
{
    // The bound covers the worst case; compress2 replaces it with the real size, used to trim the
    // buffer.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            uLong(data.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

} // namespace platform::swf
