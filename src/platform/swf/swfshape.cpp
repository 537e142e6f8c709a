/*
 * Turns a DefineShape tag into a list of fills and, in parallel, one outline path per fill. The
 * style arrays are read first, then the shape records hand each edge to the fills on its two
 * sides, and at the end the loose edges of each fill are chained into outlines. The data is one
 * bit stream without field offsets, so parts that are not kept, such as line styles and gradients,
 * must still be read exactly.
 */
#include "platform/swf/swfshape.h"

#include "platform/swf/bitsengine.h"
#include "platform/swf/swftags.h"

#include <QHash>

namespace platform::swf {

namespace {

// A straight line or a quadratic curve; the control point matters only when curved is set.
struct Edge {
    QPoint from;
    QPoint control;
    QPoint to;
    bool curved = false;
    Edge reversed() const { return { to, control, from, curved }; }
};

// Invariant between calls: edges has one entry per entry of shape.fills. Both only grow, since
// style arrays met among the records are appended, so earlier indices stay valid.
struct ShapeReader {
    int code;
    TBitsEngine& bits;
    SwfShape& shape;
    std::vector<std::vector<Edge>> edges; // per fill style, in the style's own direction

    bool hasAlpha() const { return code == TagDefineShape3 || code == TagDefineShape4; }

    QColor readColor()
    {
        const int r = bits.readByte();
        const int g = bits.readByte();
        const int b = bits.readByte();
        return QColor(r, g, b, hasAlpha() ? bits.readByte() : 255);
    }

    int readCount()
    {
        const int count = bits.readByte();
        // The byte 0xff announces a 16-bit count, except in the first DefineShape, where it is
        // simply 255.
        return (count == 0xff && code != TagDefineShape) ? bits.readWord() : count;
    }

    bool readFill(SwfFill& fill)
    {
        const int type = bits.readByte();
        if (type == 0x00) {
            fill.kind = SwfFill::Kind::Solid;
            fill.color = readColor();
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            // Gradients are read only to get past them; the fill's kind is left as it was. The low
            // four bits of the count byte give the stops, so 0x43 means 3.
            ReadMatrix(bits);
            const int stops = bits.readByte() & 0x0f;
            for (int i = 0; i < stops; ++i) {
                bits.readByte();
                readColor();
            }
            if (type == 0x13)
                bits.readWord();
        } else if (type >= 0x40 && type <= 0x43) {
            fill.bitmapId = bits.readWord();
            fill.matrix = ReadMatrix(bits);
            fill.kind = fill.bitmapId == 0xffff ? SwfFill::Kind::Other : SwfFill::Kind::Bitmap;
            // Of the four bitmap types, 0x40 and 0x42 repeat, and 0x40 and 0x41 are smoothed.
            fill.repeat = type == 0x40 || type == 0x42;
            fill.smooth = type < 0x42;
        } else {
            // The length of an unknown style is unknown too, so nothing after it could be read.
            return false;
        }
        return !bits.overrun();
    }

    bool readLine()
    {
        bits.readWord(); // width
        if (code != TagDefineShape4) {
            readColor();
            return true;
        }
        const int first = bits.readByte();
        bits.readByte();
        // Bits 4 and 5 hold the join style, and only the value 2 is followed by a miter limit.
        if (((first >> 4) & 3) == 2)
            bits.readWord(); // miter limit
        SwfFill ignored;
        // This bit replaces the plain colour with a whole fill style.
        if (first & 0x08)
            return readFill(ignored);
        readColor();
        return true;
    }

    bool readStyles()
    {
        bits.align();
        const int fills = readCount();
        for (int i = 0; i < fills; ++i) {
            SwfFill fill;
            if (!readFill(fill))
                return false;
            shape.fills.push_back(fill);
        }
        // Adds empty lists for the new fills and keeps the edges already collected for the older
        // ones.
        edges.resize(shape.fills.size());
        const int lines = readCount();
        for (int i = 0; i < lines; ++i) {
            if (!readLine())
                return false;
        }
        return !bits.overrun();
    }

    bool readRecords();

    // A straight or curved edge record after its type bit.
    Edge readEdge(const QPoint& at)
    {
        Edge edge { at, at, at, false };
        const bool straight = bits.readBits(1);
        // The width is stored less 2, so a stored 3 means 5 bits.
        const int n = int(bits.readBits(4)) + 2;
        if (straight) {
            const bool general = bits.readBits(1);
            const bool vertical = !general && bits.readBits(1);
            // A general line stores both deltas, any other only the one for its axis. The reads
            // must stay in this order.
            const int dx = (general || !vertical) ? bits.readSignedBits(n) : 0;
            const int dy = (general || vertical) ? bits.readSignedBits(n) : 0;
            edge.to = at + QPoint(dx, dy);
            return edge;
        }
        const int cx = bits.readSignedBits(n);
        const int cy = bits.readSignedBits(n);
        edge.control = at + QPoint(cx, cy);
        const int ax = bits.readSignedBits(n);
        // The end point is relative to the control point, not to the start. From (100,100), deltas
        // (50,0) and (0,50) give control (150,100) and end (150,150).
        edge.to = edge.control + QPoint(ax, bits.readSignedBits(n));
        edge.curved = true;
        return edge;
    }
};

bool ShapeReader::readRecords()
{
    int fillBits = int(bits.readBits(4));
    int lineBits = int(bits.readBits(4));
    size_t fillBase = 0;
    int fill0 = -1;
    int fill1 = -1;
    QPoint at;
    // A style index refers to the newest style arrays; 0 is no fill.
    auto resolve = [&](quint32 index) {
        // With three older fills, index 2 gives 3 + 2 - 1 = 4. An index beyond the list counts as
        // no fill, which keeps the accesses to edges in range.
        return index == 0 || fillBase + index > shape.fills.size() ? -1 : int(fillBase + index - 1);
    };
    while (!bits.overrun()) {
        if (bits.readBits(1) == 0) {
            const quint32 flags = bits.readBits(5);
            // The end record, and the only successful way out; running out of data fails the
            // shape.
            if (flags == 0)
                return true;
            if (flags & 0x01) {
                const int n = int(bits.readBits(5));
                const int x = bits.readSignedBits(n);
                // A move sets an absolute position, unlike the edge deltas.
                at = QPoint(x, bits.readSignedBits(n));
            }
            // The indices are stored before any new styles and use the old bit width, but refer to
            // the new arrays. So they are read here and resolved only after fillBase has moved.
            const quint32 index0 = (flags & 0x02) ? bits.readBits(fillBits) : 0;
            const quint32 index1 = (flags & 0x04) ? bits.readBits(fillBits) : 0;
            if (flags & 0x08)
                bits.readBits(lineBits);
            if (flags & 0x10) {
                fillBase = shape.fills.size();
                if (!readStyles())
                    return false;
                fillBits = int(bits.readBits(4));
                lineBits = int(bits.readBits(4));
                fill0 = fill1 = -1;
            }
            if (flags & 0x02)
                fill0 = resolve(index0);
            if (flags & 0x04)
                fill1 = resolve(index1);
            continue;
        }
        const Edge edge = readEdge(at);
        at = edge.to;
        // The two fills lie on opposite sides of the edge. Reversing it for fill0 makes the edges
        // of a fill run the same way round, so that they can be joined end to start.
        if (fill1 >= 0)
            edges[size_t(fill1)].push_back(edge);
        if (fill0 >= 0)
            edges[size_t(fill0)].push_back(edge.reversed());
    }
    return false;
}

// The cast to 32 bits keeps a negative y from spilling into the half that holds x: (1,-1) gives
// 0x00000001ffffffff.
quint64 PointKey(const QPoint& p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); }

// Joins the edges of one fill into closed outlines: the records give them in any order.
QPainterPath ChainEdges(const std::vector<Edge>& edges)
{
    QMultiHash<quint64, size_t> byStart;
    for (size_t i = 0; i < edges.size(); ++i)
        byStart.insert(PointKey(edges[i].from), i);
    std::vector<bool> used(edges.size(), false);
    QPainterPath path;
    // With the odd-even rule an inner outline cuts a hole whichever way it runs.
    path.setFillRule(Qt::OddEvenFill);
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first])
            continue;
        path.moveTo(edges[first].from);
        for (size_t current = first; current != size_t(-1);) {
            const Edge& edge = edges[current];
            used[current] = true;
            if (edge.curved)
                path.quadTo(edge.control, edge.to);
            else
                path.lineTo(edge.to);
            current = size_t(-1);
            // Several edges may start at the same point; the first unused one continues the
            // outline. Each edge is used once, so the walk ends.
            for (auto it = byStart.constFind(PointKey(edge.to)); it != byStart.cend() && it.key() == PointKey(edge.to);
                 ++it) {
                if (!used[it.value()]) {
                    current = it.value();
                    break;
                }
            }
        }
        // If no unused edge continues the chain before it is back at its start, this closes it
        // with a straight line.
        path.closeSubpath();
    }
    return path;
}

} // namespace

// On failure id and shape may already be partly filled, so the caller must discard them.
bool ReadDefineShape(int code, const QByteArray& data, quint16& id, SwfShape& shape)
{
    TBitsEngine bits(data);
    id = bits.readWord();
    // The bounds are not kept; DefineShape4 has a second rectangle and a flag byte to pass before
    // the styles.
    bits.readRect();
    if (code == TagDefineShape4) {
        bits.readRect();
        bits.readByte();
    }
    ShapeReader reader { code, bits, shape, {} };
    if (!reader.readStyles() || !reader.readRecords())
        return false;
    shape.paths.clear();
    for (const auto& fillEdges : reader.edges)
        shape.paths.push_back(ChainEdges(fillEdges));
    return true;
}

} // namespace platform::swf
