#include "fuzz/fuzzentries.h"

#include "platform/swf/swfframe.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfstreamreader.h"

namespace fuzz {

// A movie as a page snapshot reads it: header, frame 1, the picture's size from the stage, the picture.
QString SwfFile(QByteArrayView input)
{
    using namespace platform::swf;
    TSWFStreamReader movie;
    if (!movie.readFrom(input.toByteArray()))
        return {};
    const SwfFrame frame = ReadFirstFrame(movie);
    const QSize snapshot = BoundedRenderSize(QSize(movie.width(), movie.height()));
    // A stage with no area draws nothing at all.
    if (!snapshot.isEmpty()
        && (qint64(snapshot.width()) * snapshot.height() > MaxRenderArea || snapshot.width() > MaxRenderSide
            || snapshot.height() > MaxRenderSide))
        return QStringLiteral("a snapshot of %1 x %2 px").arg(snapshot.width()).arg(snapshot.height());
    // Drawn small: the tags are read and drawn alike at any size, and many more movies get through.
    RenderReport report;
    const QImage picture = RenderFrame(frame, snapshot.scaled(QSize(256, 256), Qt::KeepAspectRatio), &report);
    if (report.decodedPixels > MaxDecodedPixels)
        return QStringLiteral("pictures of %1 px decoded for one frame").arg(report.decodedPixels);
    if (picture.width() > 256 || picture.height() > 256)
        return QStringLiteral("a picture of %1 x %2 px").arg(picture.width()).arg(picture.height());
    // What was read is written back whole: the stage and every tag byte.
    const QByteArray again = movie.toBytes();
    if (again.isEmpty())
        return {};
    // The writer puts the stage's edges in order; nothing else changes.
    SwfRect stage = movie.rect();
    if (stage.Xmin > stage.Xmax)
        std::swap(stage.Xmin, stage.Xmax);
    if (stage.Ymin > stage.Ymax)
        std::swap(stage.Ymin, stage.Ymax);
    TSWFStreamReader reread;
    if (!reread.readFrom(again) || reread.rect() != stage || reread.body() != movie.body())
        return QStringLiteral("a movie written back reads differently");
    return {};
}

} // namespace fuzz
