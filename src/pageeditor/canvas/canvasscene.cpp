/*
 * Turns page XML into the plain structures the canvas draws from. ReadPage and ReadElementXml
 * parse the text and pass elements to ReadElement, which copies the attributes and derives the
 * numeric fields through ReadNumber and ReadBool. Bad values do not fail the read: they fall back
 * to defaults, and numbers are brought into bounded ranges. Malformed XML or a wrong page root
 * returns false and leaves the caller's object untouched.
 */
#include "pageeditor/canvas/canvasscene.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"

#include <algorithm>
#include <cmath>

namespace pageeditor::canvas {

namespace {

// Beyond this a box is clipped: enough for any page, small enough for QPainter's fixed-point paths.
constexpr double kMaxCoordinate = 20000;

double clampCoordinate(double value) { return std::clamp(value, -kMaxCoordinate, kMaxCoordinate); }

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

std::unique_ptr<core::XmlElement> parseXml(const QString& xml, QString* error)
{
    try {
        return core::XmlElement::parse(xml.toUtf8());
    } catch (const core::ModelError& e) {
        if (error)
            *error = e.message();
        return nullptr;
    }
}

} // namespace

ElementKind KindOfName(const QString& name)
{
    static const QHash<QString, ElementKind> kinds {
        { QStringLiteral("img"), ElementKind::Picture },
        { QStringLiteral("gif"), ElementKind::Picture },
        { QStringLiteral("txt"), ElementKind::Text },
        { QStringLiteral("dytxt"), ElementKind::DynamicText },
        { QStringLiteral("butxt"), ElementKind::Bubble },
        { QStringLiteral("gal"), ElementKind::Gallery },
        { QStringLiteral("snds"), ElementKind::Music },
        { QStringLiteral("vid"), ElementKind::Video },
        { QStringLiteral("vim"), ElementKind::Vimeo },
        { QStringLiteral("area"), ElementKind::Shape },
    };
    return kinds.value(name, ElementKind::Unknown);
}

QString ElementNameOfAddRequest(const QString& request)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("as_addtxt"), QStringLiteral("txt") },
        { QStringLiteral("as_adddytxt"), QStringLiteral("dytxt") },
        { QStringLiteral("as_addbutxt"), QStringLiteral("butxt") },
        { QStringLiteral("as_addimage"), QStringLiteral("img") },
        { QStringLiteral("as_addgal"), QStringLiteral("gal") },
        { QStringLiteral("as_addsnds"), QStringLiteral("snds") },
        { QStringLiteral("as_addvid"), QStringLiteral("vid") },
        { QStringLiteral("as_addvimeo"), QStringLiteral("vim") },
        { QStringLiteral("as_addshape"), QStringLiteral("area") },
    };
    // An unlisted request gives an empty string.
    return names.value(request);
}

double ReadNumber(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? finiteOr(value, fallback) : fallback;
}

bool ReadBool(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1");
}

// Colours are decimal integers: 16711680 is 0xFF0000 and gives (255, 0, 0). Bits above the lowest
// 24 are ignored, and hex text such as FF0000 fails to parse and takes the fallback.
QRgb ReadRgb(const QString& text, QRgb fallback)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? qRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) : fallback;
}

CanvasElement ReadElement(const core::XmlElement& xml)
{
    CanvasElement e;
    e.name = xml.name();
    e.kind = KindOfName(e.name);
    for (const auto& a : xml.attributes())
        e.attributes.insert(a.name, a.value);
    for (const auto& node : xml.nodes()) {
        // An empty src is kept, so a source's index matches its place among the src children.
        if (node.element && node.element->name() == QLatin1String("src"))
            e.sources.append(node.element->text().trimmed());
    }
    e.left = clampCoordinate(ReadNumber(e.attribute(QStringLiteral("left")), 0));
    e.top = clampCoordinate(ReadNumber(e.attribute(QStringLiteral("top")), 0));
    // A negative width or height becomes 0; position and scale keep their sign.
    e.width = std::clamp(ReadNumber(e.attribute(QStringLiteral("width")), 0), 0.0, kMaxCoordinate);
    e.height = std::clamp(ReadNumber(e.attribute(QStringLiteral("height")), 0), 0.0, kMaxCoordinate);
    // fmod keeps a huge angle finite and exact enough to draw.
    e.rotation = std::fmod(ReadNumber(e.attribute(QStringLiteral("rotation")), 0), 360.0);
    e.scaleX = std::clamp(ReadNumber(e.attribute(QStringLiteral("scaleX")), 1), -100.0, 100.0);
    e.scaleY = std::clamp(ReadNumber(e.attribute(QStringLiteral("scaleY")), 1), -100.0, 100.0);
    e.alpha = std::clamp(ReadNumber(e.attribute(QStringLiteral("alpha")), 1), 0.0, 1.0);
    e.keepRatio = ReadBool(e.attribute(QStringLiteral("kar")));
    return e;
}

bool ReadElementXml(const QString& xml, CanvasElement& element, QString* error)
{
    const auto parsed = parseXml(xml, error);
    if (!parsed)
        return false;
    element = ReadElement(*parsed);
    return true;
}

// Alpha 0 is made opaque, so a bare RGB number works: 16711680 gives solid red, while 2164195328
// (0x80FF0000) gives the same red at alpha 128. A negative number is read by its low 32 bits,
// -65536 as 0xFFFF0000.
QRgb PageBackground(qint64 argb)
{
    const int alpha = int((argb >> 24) & 0xFF);
    return qRgba(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), alpha == 0 ? 255 : alpha);
}

bool ReadPage(const QString& xml, CanvasPage& page, QString* error)
{
    const auto parsed = parseXml(xml, error);
    if (!parsed)
        return false;
    if (parsed->name() != QLatin1String("page") && parsed->name() != QLatin1String("spreadpage")) {
        if (error)
            *error = QStringLiteral("The root element is \"%1\", not a page.").arg(parsed->name());
        return false;
    }
    CanvasPage read;
    read.name = parsed->name();
    bool ok = false;
    const qlonglong argb = parsed->attribute(QStringLiteral("bgcolor")).trimmed().toLongLong(&ok);
    // A missing or unreadable bgcolor leaves the default background of CanvasPage.
    if (ok)
        read.background = PageBackground(argb);
    for (const auto& node : parsed->nodes()) {
        // Elements of unknown name are kept too, so an index in the list equals the position among
        // the page's child elements; paintElement passes over them when drawing.
        if (node.element)
            read.elements.push_back(ReadElement(*node.element));
    }
    page = std::move(read);
    return true;
}

} // namespace pageeditor::canvas
