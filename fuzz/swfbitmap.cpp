#include "fuzz/fuzzentries.h"

#include "platform/swf/swfbitmap.h"
#include "platform/swf/swftags.h"

namespace fuzz {

// First byte: the bitmap tag; second: how many of the following bytes are the movie's JPEG tables.
QString SwfBitmap(QByteArrayView input)
{
    using namespace platform::swf;
    if (input.size() < 2)
        return {};
    static const int codes[]
        = { TagDefineBits, TagDefineBitsJPEG2, TagDefineBitsJPEG3, TagDefineBitsLossless, TagDefineBitsLossless2 };
    const int code = codes[uchar(input[0]) % std::size(codes)];
    const qsizetype tables = std::min<qsizetype>(uchar(input[1]), input.size() - 2);
    const QByteArray jpegTables = input.sliced(2, tables).toByteArray();
    const QImage image = DecodeBitmapTag(code, input.sliced(2 + tables).toByteArray(), jpegTables);
    if (!image.isNull() && (image.width() > 65535 || image.height() > 65535))
        return QStringLiteral("a bitmap larger than its tag can describe");
    JoinJpegStreams(jpegTables);
    return {};
}

} // namespace fuzz
