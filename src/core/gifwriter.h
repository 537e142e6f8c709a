#pragma once

#include <QImage>
#include <QString>

namespace core {

// Writes a picture as a GIF file through giflib (Qt reads GIF but cannot write it). Colours are reduced to a
// palette of at most 256; pixels less than half opaque become the transparent colour. The file is written
// under a temporary name and renamed over the target.
bool WriteGifFile(const QImage& image, const QString& file, QString* error = nullptr);

} // namespace core
