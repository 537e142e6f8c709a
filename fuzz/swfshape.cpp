/*
 * Feeds arbitrary bytes to the shape tag reader and reports a shape whose fill and path counts
 * differ; input that is empty or that the reader refuses passes.
 */
#include "fuzz/fuzzentries.h"

#include "platform/swf/swfshape.h"
#include "platform/swf/swftags.h"

namespace fuzz {

// First byte: which DefineShape; the rest is the tag's data.
QString SwfShape(QByteArrayView input)
{
    using namespace platform::swf;
    if (input.isEmpty())
        return {};
    // The modulo maps any first byte to a tag: 6 % 4 = 2 picks TagDefineShape3.
    static const int codes[] = { TagDefineShape, TagDefineShape2, TagDefineShape3, TagDefineShape4 };
    quint16 id = 0;
    platform::swf::SwfShape shape;
    if (!ReadDefineShape(codes[uchar(input[0]) % std::size(codes)], input.sliced(1).toByteArray(), id, shape))
        return {};
    if (shape.fills.size() != shape.paths.size())
        return QStringLiteral("%1 fills for %2 paths").arg(shape.fills.size()).arg(shape.paths.size());
    return {};
}

} // namespace fuzz
