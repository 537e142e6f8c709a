#pragma once

#include "platform/swf/bitsengine.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTransform>

// Small SWF movies built in code for the header, tag and renderer tests.
namespace swftest {

// A whole movie: header, stage, frame rate 12, one frame, the tags and an End tag. The compressed form
// is made with Qt's zlib, independently of the code under test.
QByteArray Movie(
    const platform::swf::SwfRect& stage, const QByteArray& tags, bool compressed = false, quint8 version = 8);
QByteArray Tag(int code, const QByteArray& data);

QByteArray SolidFill(const QColor& colour, bool withAlpha);
QByteArray BitmapFill(int type, quint16 bitmapId, const QTransform& matrix);
QByteArray GradientFill();
// A rectangle shape of the given size in twips, drawn counter-clockwise with general edges on fill style 0.
QByteArray RectShape(int code, quint16 id, int widthTwips, int heightTwips, const QByteArray& fillStyle);
QByteArray PlaceObject2(quint16 depth, quint16 id, const QTransform& matrix);
QByteArray BackgroundTag(const QColor& colour);

QByteArray Jpeg(const QImage& image, int quality = 95);
// A movie of `count` black pictures of side x side pixels (DefineBitsLossless, format 5), each filling its own
// placed rectangle: small on disk, as large as the pictures claim once decoded. The pixels are deflated as a
// stream, never held whole.
QByteArray LargePicturesMovie(int count, int side, bool compressed);
// A picture with gradients and blocks, so that offsets and scaling show.
QImage TestPicture(int width, int height);
// The mean and the largest difference of one colour channel between two pictures of the same size.
struct PixelDifference {
    double mean = 0;
    int largest = 0;
};
PixelDifference Compare(const QImage& a, const QImage& b);

} // namespace swftest
