/*
 * Hands the picture to ResizeImageFile and turns an ImageError into a log line, so the caller is
 * not told.
 */
#include "core/pagethumbnail.h"

#include "core/gdiutils.h"
#include "core/orllog.h"

namespace core {

void WritePageThumbnail(const QString& Picture, const QString& Thumbnail)
{
    try {
        ResizeImageFile(Picture, Thumbnail, 200, 200, 0);
    } catch (const ImageError& error) {
        WriteLog(QStringLiteral("no thumbnail of %1: %2").arg(Picture, QString::fromUtf8(error.what())));
    }
}

} // namespace core
