#include "fuzz/fuzzentries.h"

#include "platform/swf/swfframe.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfstreamreader.h"

namespace fuzz {

// A movie as a page snapshot reads it: header, frame 1, then the picture at the stage's own size.
QString SwfFile(QByteArrayView input)
{
    using namespace platform::swf;
    TSWFStreamReader movie;
    if (!movie.readFrom(input.toByteArray()))
        return {};
    const SwfFrame frame = ReadFirstFrame(movie);
    const QImage picture = RenderFrame(frame, QSize(movie.width(), movie.height()));
    if (qint64(picture.width()) * picture.height() > MaxRenderArea || picture.width() > MaxRenderSide
        || picture.height() > MaxRenderSide)
        return QStringLiteral("a picture of %1 x %2 px").arg(picture.width()).arg(picture.height());
    // What was read is written back whole: the stage and every tag byte.
    const QByteArray again = movie.toBytes();
    if (again.isEmpty())
        return {};
    TSWFStreamReader reread;
    if (!reread.readFrom(again) || reread.rect() != movie.rect() || reread.body() != movie.body())
        return QStringLiteral("a movie written back reads differently");
    return {};
}

} // namespace fuzz
