/*
 * Turns the JavaScript text of the viewer's module into lookup tables with regular expressions,
 * then answers style lookups from them. FromViewerModule cuts out each table by name and splits it
 * into entries, and PathReader turns the shape entries into painter paths. Every lookup goes
 * through entryOf, which reduces a style path to a lower-case name and tries it in ever shorter
 * forms, so a table key is found only when it is lower case itself. Builtin keeps one parsed
 * instance for the whole run, and the lookups never change it.
 */
#include "pageeditor/canvas/canvasstyles.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace pageeditor::canvas {

namespace {

// The body of `export const NAME = { ... };` in the viewer's module.
QString tableBody(const QString& source, const QString& name)
{
    // The body ends at the first "};" after the opening brace. Nested objects that close with "},"
    // stay inside it, but a "};" within an entry would cut the table short. A missing table gives
    // empty text, from which the entry patterns read nothing.
    const QRegularExpression start(QStringLiteral("export const %1\\s*=\\s*\\{").arg(name));
    const auto m = start.match(source);
    if (!m.hasMatch())
        return {};
    const qsizetype end = source.indexOf(QLatin1String("};"), m.capturedEnd());
    return end < 0 ? QString() : source.mid(m.capturedEnd(), end - m.capturedEnd());
}

// `export const NAME = /pattern/flags;` of the viewer's module as a pattern; none when it is missing.
QRegularExpression regexConstant(const QString& source, const QString& name)
{
    // The dot does not match a line break, so the constant has to stand on one line. The flags are
    // matched but dropped: the pattern runs case-sensitively, on names StyleName has already put
    // in lower case.
    const QRegularExpression constant(QStringLiteral("export const %1\\s*=\\s*/(.+)/[a-z]*;").arg(name));
    const auto m = constant.match(source);
    return m.hasMatch() ? QRegularExpression(m.captured(1)) : QRegularExpression();
}

// Collects the pairs written as key: 'value'. A value in other quotes is passed over, a quote
// inside a value ends it, and of two equal keys the later one wins.
QHash<QString, QString> quotedEntries(const QString& body)
{
    QHash<QString, QString> entries;
    static const QRegularExpression entry(QStringLiteral("(\\w+)\\s*:\\s*'([^']*)'"));
    for (auto it = entry.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        entries.insert(m.captured(1), m.captured(2));
    }
    return entries;
}

// A cursor over the path text: m_at only moves forward, and each helper leaves it behind what it
// has read. One reader therefore serves one call of read().
class PathReader {
public:
    explicit PathReader(const QString& data)
        : m_data(data)
    {
    }

    QPainterPath read()
    {
        QPainterPath path;
        // Kept between rounds, because a path may leave out a repeated letter: "L 10 0 20 0" draws
        // two lines with one L. Text that starts with a number meets the null command, which step
        // refuses, so the path stays empty.
        QChar command;
        while (skipSpace()) {
            if (m_data[m_at].isLetter())
                command = m_data[m_at++].toUpper();
            // What was drawn before an unreadable token is kept, so a damaged path still gives its
            // beginning.
            if (!step(path, command))
                break;
        }
        return path;
    }

private:
    bool skipSpace()
    {
        while (m_at < m_data.size() && (m_data[m_at].isSpace() || m_data[m_at] == QLatin1Char(',')))
            ++m_at;
        return m_at < m_data.size();
    }

    // Reads the longest number at the cursor and needs no separator after it: "10-5" gives 10 and
    // then -5, and "1.5.5" gives 1.5 and then .5.
    bool number(double& value)
    {
        if (!skipSpace())
            return false;
        static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
        const auto m = re.match(QStringView(m_data).mid(m_at));
        if (!m.hasMatch())
            return false;
        value = m.captured(0).toDouble();
        m_at += m.capturedLength(0);
        return true;
    }

    // Fills `values` in order. When it fails part way the earlier values are already written, but
    // step then draws nothing, so a half-read segment never reaches the path.
    bool numbers(double* values, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (!number(values[i]))
                return false;
        }
        return true;
    }

    bool step(QPainterPath& path, QChar command)
    {
        // Seven is the longest argument list, that of A: two radii, the rotation, the two flags
        // and the end point.
        double v[7] = {};
        const QPointF at = path.currentPosition();
        switch (command.unicode()) {
        case 'M':
            // The comma expression turns the void drawing call into true, so each case draws only
            // after all its numbers are read and reports success in the same line.
            return numbers(v, 2) && (path.moveTo(v[0], v[1]), true);
        case 'L':
            return numbers(v, 2) && (path.lineTo(v[0], v[1]), true);
        case 'H':
            return numbers(v, 1) && (path.lineTo(v[0], at.y()), true);
        case 'V':
            return numbers(v, 1) && (path.lineTo(at.x(), v[0]), true);
        case 'Q':
            return numbers(v, 4) && (path.quadTo(v[0], v[1], v[2], v[3]), true);
        case 'C':
            return numbers(v, 6) && (path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]), true);
        case 'A':
            return numbers(v, 7) && (arc(path, at, v), true);
        case 'Z':
            path.closeSubpath();
            return true;
        default:
            return false;
        }
    }

    // SVG's endpoint arc (without axis rotation) as a QPainterPath arc through the centre form.
    static void arc(QPainterPath& path, const QPointF& from, const double* v)
    {
        double rx = std::abs(v[0]);
        double ry = std::abs(v[1]);
        const QPointF to(v[5], v[6]);
        // Without a radius there is no ellipse and the formulas below would divide by zero; SVG
        // asks for a straight line here.
        if (rx == 0 || ry == 0) {
            path.lineTo(to);
            return;
        }
        const double x1 = (from.x() - to.x()) / 2;
        const double y1 = (from.y() - to.y()) / 2;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Radii too small to span the two ends grow until they just reach. From (0,0) to (100,0)
        // with radii of 25, x1 is -50 and lambda is 2500 / 625 = 4, so both radii double to 50 and
        // the centre falls on (50,0).
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Two ellipses of this size pass through both ends; equal flags choose one centre,
        // different flags the other.
        const double sign = (v[3] != 0) == (v[4] != 0) ? -1 : 1;
        // Both ends at one point make den zero, which must not be divided by. After the radii have
        // grown, rounding can leave num just below zero, and the square root of that would be NaN.
        const double coef = den == 0 ? 0 : sign * std::sqrt(std::max(0.0, num / den));
        const double cx1 = coef * rx * y1 / ry;
        const double cy1 = -coef * ry * x1 / rx;
        const QPointF centre(cx1 + (from.x() + to.x()) / 2, cy1 + (from.y() + to.y()) / 2);
        const double start = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
        double sweep = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - start;
        // The difference of two atan2 results can run either way round, so a full turn is added or
        // taken off until its sign agrees with the sweep flag.
        if (v[4] == 0 && sweep > 0)
            sweep -= 2 * std::numbers::pi;
        else if (v[4] != 0 && sweep < 0)
            sweep += 2 * std::numbers::pi;
        const double degrees = 180 / std::numbers::pi;
        // SVG angles grow clockwise on a y-down canvas and QPainterPath's grow counter-clockwise,
        // hence both minus signs.
        path.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), -start * degrees, -sweep * degrees);
    }

    QString m_data;
    qsizetype m_at = 0;
};

// When the resource cannot be opened all tables stay empty, and every style name then looks plain.
CanvasStyles loadBuiltin()
{
    QFile file(QStringLiteral(":/pageeditor/styles.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CanvasStyles::FromViewerModule(QString::fromUtf8(file.readAll()));
}

} // namespace

QPainterPath ParseSvgPath(const QString& data) { return PathReader(data).read(); }

const CanvasStyles& CanvasStyles::Builtin()
{
    static const CanvasStyles styles = loadBuiltin();
    return styles;
}

CanvasStyles CanvasStyles::FromViewerModule(const QString& source)
{
    CanvasStyles s;
    const auto shapes = quotedEntries(tableBody(source, QStringLiteral("SHAPES")));
    for (auto it = shapes.cbegin(); it != shapes.cend(); ++it)
        s.m_shapes.insert(it.key(), ParseSvgPath(it.value()));
    // A mask's value is the name of a shape, not an outline; mask() resolves it later.
    s.m_masks = quotedEntries(tableBody(source, QStringLiteral("MASKS")));
    s.m_bubbles = quotedEntries(tableBody(source, QStringLiteral("BUBBLES")));
    s.m_dynamicTexts = quotedEntries(tableBody(source, QStringLiteral("DYNAMIC_TEXTS")));
    s.m_numberedCopy = regexConstant(source, QStringLiteral("NUMBERED_COPY"));
    s.m_skinAffixes = regexConstant(source, QStringLiteral("SKIN_AFFIXES"));
    // The pattern wants bar before accent, both in single quotes; an entry written in another
    // order is not picked up.
    static const QRegularExpression skin(
        QStringLiteral("(\\w+)\\s*:\\s*\\{\\s*bar\\s*:\\s*'([^']*)'\\s*,\\s*accent\\s*:\\s*'([^']*)'"));
    for (auto it = skin.globalMatch(tableBody(source, QStringLiteral("SKINS"))); it.hasNext();) {
        const auto m = it.next();
        s.m_skins.insert(m.captured(1), { QColor(m.captured(2)), QColor(m.captured(3)) });
    }
    // A skin of no colours of its own ("none: null") shows the default ones.
    static const QRegularExpression plainSkin(QStringLiteral("(\\w+)\\s*:\\s*null"));
    // These are the same colours as the fallback in skin(), so the two places must change
    // together. The entry itself puts the name into names("SKINS") and lets an exact match end the
    // search in entryOf.
    for (auto it = plainSkin.globalMatch(tableBody(source, QStringLiteral("SKINS"))); it.hasNext();)
        s.m_skins.insert(it.next().captured(1), { QColor(0x33, 0x33, 0x33), QColor(Qt::white) });
    return s;
}

QString CanvasStyles::StyleName(const QString& path)
{
    // Both kinds of slash separate folders, whatever the platform. Only the last dot is cut, so
    // "a.b.swf" gives "a.b", and ".swf" gives an empty name that matches nothing.
    QString file = path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        file.truncate(dot);
    return file.toLower().trimmed();
}

// Returns the key rather than the value, so one search serves tables of different value types. The
// empty result is never a key, since the patterns ask for at least one character, and the callers'
// value() then gives its default.
template <typename Table>
QString CanvasStyles::entryOf(const Table& table, const QString& stylePath, bool skinAffixes) const
{
    const QString name = StyleName(stylePath);
    QStringList candidates { name };
    // A default-constructed expression counts as valid, so the empty pattern has to be tested as
    // well to notice a missing constant.
    if (m_numberedCopy.isValid() && !m_numberedCopy.pattern().isEmpty())
        candidates << QString(name).remove(m_numberedCopy);
    if (skinAffixes && m_skinAffixes.isValid() && !m_skinAffixes.pattern().isEmpty()) {
        // The count is taken before the loop because the list grows inside it. With both patterns
        // present a skin has four candidates: the name, the name without its copy number, and each
        // of these without the affixes.
        for (qsizetype i = 0, count = candidates.size(); i < count; ++i)
            candidates << QString(candidates[i]).remove(m_skinAffixes);
    }
    // The order matters: the full name comes first, so a table entry that itself looks like a
    // numbered copy is found before the shorter name.
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && table.contains(candidate))
            return candidate;
    }
    return {};
}

QStringList CanvasStyles::names(const QString& table) const
{
    QStringList list;
    if (table == QLatin1String("SHAPES"))
        list = m_shapes.keys();
    else if (table == QLatin1String("MASKS"))
        list = m_masks.keys();
    else if (table == QLatin1String("BUBBLES"))
        list = m_bubbles.keys();
    else if (table == QLatin1String("DYNAMIC_TEXTS"))
        list = m_dynamicTexts.keys();
    else if (table == QLatin1String("SKINS"))
        list = m_skins.keys();
    // QHash gives its keys in no fixed order; sorting makes the list the same on every run. An
    // unknown table name leaves it empty.
    list.sort();
    return list;
}

QPainterPath CanvasStyles::shape(const QString& stylePath) const
{
    return m_shapes.value(entryOf(m_shapes, stylePath));
}

QPainterPath CanvasStyles::mask(const QString& stylePath) const
{
    // Two lookups: the style path finds the mask entry, whose value is then used as an exact key
    // of the shapes, without the shortening of entryOf.
    const QString target = m_masks.value(entryOf(m_masks, stylePath));
    return target.isEmpty() ? QPainterPath() : m_shapes.value(target);
}

QString CanvasStyles::bubbleTail(const QString& stylePath) const
{
    return m_bubbles.value(entryOf(m_bubbles, stylePath));
}

QString CanvasStyles::dynamicTextMode(const QString& stylePath) const
{
    return m_dynamicTexts.value(entryOf(m_dynamicTexts, stylePath));
}

CanvasStyles::Skin CanvasStyles::skin(const QString& stylePath) const
{
    return m_skins.value(entryOf(m_skins, stylePath, true), { QColor(0x33, 0x33, 0x33), QColor(Qt::white) });
}

} // namespace pageeditor::canvas
