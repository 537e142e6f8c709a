#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <stdexcept>

namespace core {

// Picture files: reading (EMF and WMF included), measuring, resizing and writing by extension.

// What ResizeImageFile raises when a picture cannot be loaded, drawn or saved.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads any picture Qt reads, and Windows metafiles through LibreOffice. A null image and `error` on failure.
QImage LoadImageFile(const QString& file, QString* error = nullptr);

// False when the picture cannot be read.
bool GetImageSize(const QString& file, int& width, int& height);

// W × H fitted into the box BW × BH keeping the aspect ratio, halves rounded to even: BW wide when BW/BH is
// less than W/H, else BH high. Smaller pictures are enlarged. An empty size for an empty picture.
QSize FitSizeInBox(int W, int H, int BW, int BH);

// Writes by the file's lower-case extension: .png, .jpg/.jpeg, .gif, .bmp, .tif. Any other extension writes
// nothing and gives false, as does a failed write.
bool SaveBitmapByExtension(const QImage& bitmap, const QString& file);
// JPEG has no transparency: a picture with an alpha channel laid on white (RGB32), else the picture itself.
QImage FlattenOnWhite(const QImage& picture);

// Scales the source into MaxWidth × MaxHeight (both above 0), or converts it at its own size (both 0), and
// writes it by the target's extension. mode: 1 fast, otherwise smooth. False when the target's extension is
// not one of SaveBitmapByExtension's (nothing written); raises ImageError when the source cannot be read,
// only one of the sides is given, or the target cannot be written.
bool ResizeImageFile(const QString& source, const QString& target, int MaxWidth, int MaxHeight, int mode);

} // namespace core
