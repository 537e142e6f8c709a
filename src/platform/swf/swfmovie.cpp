#include "platform/swf/swfmovie.h"

#include "platform/imagework.h"
#include "platform/swf/swfframe.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfstreamreader.h"

namespace platform::swf {

SwfInfo InspectSwf(const QString& path)
{
    const TSWFStreamReader movie(path);
    SwfInfo info;
    info.valid = movie.isValid();
    if (!info.valid)
        return info;
    auto frame = std::make_shared<const SwfFrame>(ReadFirstFrame(movie));
    info.drawable = frame->drawable();
    info.stage = QSize(movie.width(), movie.height());
    info.background = frame->background;
    info.role = frame->role;
    info.label = frame->label;
    info.frame = std::move(frame);
    return info;
}

QImage RenderSwf(const SwfInfo& info, const QSize& size)
{
    if (!info.valid || !info.frame)
        return {};
    // Without a size of its own the picture takes the stage's.
    const QSize target = size.isEmpty() ? info.stage : size;
    if (target.isEmpty())
        return {};
    QImage picture;
    // A picture the pool cannot take under an address-space limit is no picture.
    RunImageWork([&] { picture = RenderFrame(*info.frame, target).convertToFormat(QImage::Format_RGB32); });
    return picture;
}

QImage RenderSwf(const QString& path, const QSize& size, SwfInfo* info)
{
    const SwfInfo found = InspectSwf(path);
    if (info)
        *info = found;
    return RenderSwf(found, size);
}

} // namespace platform::swf
