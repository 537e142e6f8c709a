#pragma once

#include "platform/swf/bitsengine.h"
#include "platform/swf/swfshape.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTransform>

#include <map>

namespace platform::swf {

class TSWFStreamReader;

// A character placed on the display list.
struct SwfPlacement {
    quint16 characterId = 0;
    QTransform matrix;
};

// What frame 1 of a movie shows, as far as our tag reader follows it. Bitmaps stay as tag data until
// they are drawn.
struct SwfFrame {
    SwfRect stage;
    QColor background = Qt::white;
    QString role;
    QString label; // the frame label, when it is a plain name (letters, digits, "-", "_")
    QByteArray jpegTables;
    std::map<quint16, std::pair<int, QByteArray>> bitmapTags; // id -> (tag code, tag data)
    std::map<quint16, SwfShape> shapes;
    std::map<quint16, SwfPlacement> displayList; // by depth

    // True when a placed shape has a solid fill or a fill with a defined bitmap.
    bool drawable() const;
};

// Reads the tags up to the first ShowFrame. Tags we do not follow are skipped.
SwfFrame ReadFirstFrame(const TSWFStreamReader& movie);

} // namespace platform::swf
