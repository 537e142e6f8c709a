#include "platform/swf/swfmovie.h"

#include "platform/swf/swfframe.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfstreamreader.h"

namespace platform::swf {

namespace {

SwfInfo InfoOf(const TSWFStreamReader& movie, const SwfFrame& frame)
{
    SwfInfo info;
    info.valid = movie.isValid();
    if (!info.valid)
        return info;
    info.drawable = frame.drawable();
    info.stage = QSize(movie.width(), movie.height());
    info.background = frame.background;
    info.role = frame.role;
    return info;
}

} // namespace

SwfInfo InspectSwf(const QString& path)
{
    const TSWFStreamReader movie(path);
    return InfoOf(movie, movie.isValid() ? ReadFirstFrame(movie) : SwfFrame());
}

QImage RenderSwf(const QString& path, const QSize& size, SwfInfo* info)
{
    const TSWFStreamReader movie(path);
    const SwfFrame frame = movie.isValid() ? ReadFirstFrame(movie) : SwfFrame();
    const SwfInfo found = InfoOf(movie, frame);
    if (info)
        *info = found;
    if (!found.valid)
        return {};
    // Without a size of its own the picture takes the stage's.
    const QSize target = size.isEmpty() ? found.stage : size;
    if (target.isEmpty())
        return {};
    return RenderFrame(frame, target).convertToFormat(QImage::Format_RGB32);
}

} // namespace platform::swf
