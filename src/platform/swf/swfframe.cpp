/*
 * Folds the tags of a movie, in file order and up to the first ShowFrame, into one SwfFrame.
 * Definition tags fill maps keyed by character id and placement tags edit a display list keyed by
 * depth, so the two meet only when the frame is queried or drawn. Shapes are parsed at once, while
 * bitmaps stay as raw tag data. A placement, background or shape tag that cannot be read to its
 * end changes nothing in the frame.
 */
#include "platform/swf/swfframe.h"

#include "platform/swf/swfbitmap.h"
#include "platform/swf/swfrole.h"
#include "platform/swf/swfstreamreader.h"
#include "platform/swf/swftags.h"

namespace platform::swf {

namespace {

constexpr int kHasMove = 0x01;
constexpr int kHasCharacter = 0x02;
constexpr int kHasMatrix = 0x04;
constexpr int kHasClassName = 0x08; // second flag byte of PlaceObject3
constexpr int kHasImage = 0x10; // second flag byte of PlaceObject3

// Stops on overrun too, so a string without its zero byte ends with the data.
void SkipString(TBitsEngine& bits)
{
    while (!bits.overrun() && bits.readByte() != 0) { }
}

// PlaceObject2 and PlaceObject3: a new character, a moved one, or a changed character at a depth.
void ReadPlaceObject2(const SwfTag& tag, SwfFrame& frame)
{
    TBitsEngine bits(tag.data);
    const int flags = bits.readByte();
    const int flags2 = tag.code == TagPlaceObject3 ? bits.readByte() : 0;
    const quint16 depth = bits.readWord();
    // The name stands before the character id, so leaving it unread would shift the fields after
    // it.
    if ((flags2 & kHasClassName) || ((flags2 & kHasImage) && (flags & kHasCharacter)))
        SkipString(bits);
    const quint16 character = (flags & kHasCharacter) ? bits.readWord() : 0;
    const QTransform matrix = (flags & kHasMatrix) ? ReadMatrix(bits) : QTransform();
    if (bits.overrun())
        return;
    auto found = frame.displayList.find(depth);
    // Flags 0x06 put a new character with its matrix at the depth, 0x05 changes only the matrix of
    // the one there, and 0x03 swaps the character but keeps the matrix. A move at an empty depth
    // counts as a new placement and needs a character.
    if (!(flags & kHasMove) || found == frame.displayList.end()) {
        if (flags & kHasCharacter)
            frame.displayList[depth] = { character, matrix };
        return;
    }
    if (flags & kHasCharacter)
        found->second.characterId = character;
    if (flags & kHasMatrix)
        found->second.matrix = matrix;
}

// Here the character id comes before the depth, the reverse of PlaceObject2, and an occupied depth
// is replaced outright.
void ReadPlaceObject(const SwfTag& tag, SwfFrame& frame)
{
    TBitsEngine bits(tag.data);
    const quint16 character = bits.readWord();
    const quint16 depth = bits.readWord();
    const QTransform matrix = ReadMatrix(bits);
    if (!bits.overrun())
        frame.displayList[depth] = { character, matrix };
}

void ReadTag(const SwfTag& tag, SwfFrame& frame)
{
    TBitsEngine bits(tag.data);
    switch (tag.code) {
    case TagSetBackgroundColor: {
        const int r = bits.readByte();
        const int g = bits.readByte();
        const int b = bits.readByte();
        if (!bits.overrun())
            frame.background = QColor(r, g, b);
        break;
    }
    case TagJPEGTables:
        frame.jpegTables = tag.data;
        break;
    case TagDefineShape:
    case TagDefineShape2:
    case TagDefineShape3:
    case TagDefineShape4: {
        quint16 id = 0;
        SwfShape shape;
        if (ReadDefineShape(tag.code, tag.data, id, shape))
            frame.shapes[id] = std::move(shape);
        break;
    }
    case TagPlaceObject:
        ReadPlaceObject(tag, frame);
        break;
    case TagPlaceObject2:
    case TagPlaceObject3:
        ReadPlaceObject2(tag, frame);
        break;
    case TagRemoveObject:
        // The character id is read only to reach the depth, which alone identifies the entry.
        bits.readWord();
        frame.displayList.erase(bits.readWord());
        break;
    case TagRemoveObject2:
        frame.displayList.erase(bits.readWord());
        break;
    case TagFrameLabel:
        if (frame.label.isEmpty()) {
            const QString label = QString::fromLatin1(tag.data.left(tag.data.indexOf('\0')));
            // A label that fails the test leaves the field empty, so a later label tag can still
            // set it.
            if (IsPlainFrameLabel(label))
                frame.label = label;
        }
        break;
    case kRoleTagCode:
        if (frame.role.isEmpty())
            frame.role = ReadRoleTag(tag.data);
        break;
    default:
        if (IsBitmapTag(tag.code))
            frame.bitmapTags[BitmapTagId(tag.data)] = { tag.code, tag.data };
        break;
    }
}

} // namespace

bool SwfFrame::drawable() const
{
    for (const auto& [depth, placement] : displayList) {
        const auto shape = shapes.find(placement.characterId);
        if (shape == shapes.end())
            continue;
        // Fills and paths run in parallel, one path per fill. A bitmap is only looked up here, not
        // decoded, so true does not promise that its data can be decoded.
        for (size_t i = 0; i < shape->second.fills.size(); ++i) {
            const SwfFill& fill = shape->second.fills[i];
            const bool paints = fill.kind == SwfFill::Kind::Solid
                || (fill.kind == SwfFill::Kind::Bitmap && bitmapTags.count(fill.bitmapId));
            if (paints && !shape->second.paths[i].isEmpty())
                return true;
        }
    }
    return false;
}

SwfFrame ReadFirstFrame(const TSWFStreamReader& movie)
{
    SwfFrame frame;
    frame.stage = movie.rect();
    SwfTagReader tags(movie.body());
    SwfTag tag;
    while (tags.next(tag) && tag.code != TagShowFrame)
        ReadTag(tag, frame);
    return frame;
}

} // namespace platform::swf
