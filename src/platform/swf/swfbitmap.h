#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform::swf {

// True for the tags that define bitmaps.
bool IsBitmapTag(int code);

// The character id of a bitmap tag.
quint16 BitmapTagId(const QByteArray& data);

// The pixel size a bitmap tag claims, read from its header without decoding; empty when it cannot be read.
QSize BitmapTagSize(int code, const QByteArray& data, const QByteArray& jpegTables);

// Decodes DefineBits (with the movie's JPEGTables), DefineBitsJPEG2/3 and DefineBitsLossless/2. A null
// image when the data cannot be decoded or is larger than we are willing to inflate.
QImage DecodeBitmapTag(int code, const QByteArray& data, const QByteArray& jpegTables);

// Joins the JPEG streams of a tag into one: drops the stray end/start pair (FF D9 FF D8) some writers put
// in front of the data or between the tables and the picture.
QByteArray JoinJpegStreams(const QByteArray& data);

} // namespace platform::swf
