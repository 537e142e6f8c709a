#include "platform/swf/swfmovie.h"

// Placeholder bodies until the tag reader, renderer and writer land.
namespace platform::swf {

SwfInfo InspectSwf(const QString&) { return {}; }

QImage RenderSwf(const QString&, const QSize&, SwfInfo* info)
{
    if (info)
        *info = {};
    return {};
}

bool WriteBitmapPageSwf(const QString&, const QSize&, const QByteArray&, int) { return false; }

bool WriteRoleMovie(const QString&, const QSize&, const QString&, const QColor&) { return false; }

} // namespace platform::swf
