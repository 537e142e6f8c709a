#pragma once

#include <QString>

namespace core {

// The 200-pixel thumbnail of a page picture (a snapshot or an image); a picture that cannot be made into
// one is logged.
void WritePageThumbnail(const QString& Picture, const QString& Thumbnail);

} // namespace core
