#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace core {

// One size of a Flickr photo as flickr.photos.getSizes lists it; width and height are -1 when not numbers.
struct TFlickrSize {
    QString label;
    QString source;
    QString url;
    int width = -1;
    int height = -1;
};
using TFlickrSizeList = QList<TFlickrSize>;

// Reads a getSizes answer. A failure answer (stat="fail" or a failed status) or malformed XML gives false
// with the service's message in error.
bool ParseFlickrSizes(const QByteArray& answer, TFlickrSizeList& sizes, QString& error);

// The picture address to use: the first of "Large", "Medium 640", "Medium" present, the last size with that
// label; empty when none is there.
QString PickFlickrSource(const TFlickrSizeList& sizes);

// The photo id in a pasted id, page address or picture file name: the last path part (one trailing "/"
// dropped) cut at its first "_". Only decimal digits make an id, so nothing else reaches the request.
QString FlickrPhotoId(const QString& pasted);

} // namespace core
