#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QTransform>

#include <vector>

namespace platform::swf {

class TBitsEngine;

// One fill style of a shape; gradients and anything else we do not draw are `Other`.
struct SwfFill {
    enum class Kind { Solid, Bitmap, Other };
    Kind kind = Kind::Other;
    QColor color;
    quint16 bitmapId = 0;
    QTransform matrix; // bitmap pixels to shape twips
    bool repeat = false;
    bool smooth = true;
};

// A shape's fill areas in twips, one path per fill style. Lines are not drawn.
struct SwfShape {
    std::vector<SwfFill> fills;
    std::vector<QPainterPath> paths;
};

// Reads DefineShape 1-4 (the tag code says which). False for a record we cannot follow.
bool ReadDefineShape(int code, const QByteArray& data, quint16& id, SwfShape& shape);

// The MATRIX record, starting on a byte boundary and ending on one.
QTransform ReadMatrix(TBitsEngine& bits);
void WriteMatrix(TBitsEngine& bits, const QTransform& matrix);

} // namespace platform::swf
