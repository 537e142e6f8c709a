/*
 * Reads old XML into objects described by property tables and writes them back in either of two
 * forms. Each object keeps three vectors parallel to its table, for values, parts and lists, so
 * one index from indexOf serves them all. Reading recurses through readFrom and readChild with one
 * shared item budget, skips names the table lacks and leaves unmentioned properties as they were.
 * Writing walks the table in order, so table order is file order.
 */
#include "core/oldformat/oldobject.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/model/xmlwriter.h"
#include "core/orllog.h"

#include <QFileInfo>
#include <QDir>
#include <QLocale>
#include <QSaveFile>

namespace core {

namespace {

// The generic text-to-value conversion of an attribute; false when the text does not fit.
bool convert(OldKind kind, const QString& text, QVariant& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    switch (kind) {
    case OldKind::Int:
        // On failure the number conversions still store a zero in value, so a caller may use it
        // only when the result is true. Empty text fails here.
        value = t.toInt(&ok);
        return ok;
    case OldKind::Card:
        // Widened to qint64 so that the upper half of the range stays positive: "4294967295" is
        // kept as it is, while "-1" fails.
        value = qint64(t.toUInt(&ok));
        return ok;
    case OldKind::Int64:
        value = t.toLongLong(&ok);
        return ok;
    case OldKind::Double: {
        double number = 0;
        ok = ParseOldDouble(t, number);
        value = number;
        return ok;
    }
    case OldKind::Bool:
        // Only the two words count, in any case; "1" or "0" is rejected.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            return false;
        return true;
    case OldKind::Str:
        // Strings take the untrimmed text, so leading and trailing spaces survive.
        value = text;
        return true;
    default:
        return false;
    }
}

// The child form writes "True" and "False", the attribute form "true" and "false"; convert()
// accepts both.
QString valueText(OldKind kind, const QVariant& value, bool capitalBooleans)
{
    switch (kind) {
    case OldKind::Bool:
        if (capitalBooleans)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case OldKind::Double:
        return OldDoubleText(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace

bool ParseOldDouble(const QString& text, double& value)
{
    QString t = text.trimmed();
    // "0,5" becomes "0.5". Text with both separators, such as "1.234,5", turns into "1.234.5" and
    // fails, which leaves value at 0.
    t.replace(u',', u'.');
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        value = 0;
    return ok;
}

// Fifteen significant digits without trailing zeros: 1.0 gives "1" and 0.1 gives "0.1".
QString OldDoubleText(double value) { return QLocale::c().toString(value, 'g', 15); }

std::unique_ptr<XmlElement> ParseOldXml(const QByteArray& data) { return XmlElement::parse(data); }

void SaveOldXml(const QString& path, const QString& rootName, const std::function<void(XmlOutput&)>& write)
{
    XmlWriter writer(true);
    writer.startDocument();
    writer.startElement(rootName);
    // The whole document is built in memory first, so an exception thrown by the callback leaves
    // the file on disk untouched.
    write(writer);
    writer.endDocument();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The order matters: the target is replaced only by commit(), after open and write have
    // succeeded. A folder that could not be made shows up here as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.take()) < 0 || !file.commit())
        throw ModelError(QStringLiteral("Cannot write ") + path);
}

// The table is kept by reference and must outlive the object. Parts are made at once, which builds
// the whole tree of parts, so a table must not lead back to itself through Object properties.
// Lists start empty but not null, and the writers rely on that to tell them from simple values.
OldObject::OldObject(const QString& className, const std::vector<OldProp>& table)
    : m_className(className)
    , m_table(table)
{
    m_values.resize(table.size());
    m_parts.resize(table.size());
    m_lists.resize(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const OldProp& prop = table[i];
        if (prop.kind == OldKind::Object)
            m_parts[i] = prop.make(QString());
        else if (prop.kind == OldKind::List)
            m_lists[i] = std::make_unique<std::vector<std::unique_ptr<OldObject>>>();
        else
            m_values[i] = prop.initial;
    }
}

OldObject::~OldObject() = default;

QString OldObject::ElementName() const { return m_className.mid(2).toLower(); }

// Ignores case, and the first match wins; -1 means the table has no such name.
int OldObject::indexOf(const QString& name) const
{
    for (size_t i = 0; i < m_table.size(); ++i)
        if (name.compare(QLatin1String(m_table[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// An Object or List property gives an invalid QVariant, just as an unknown name does.
QVariant OldObject::Value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values[size_t(i)];
}

void OldObject::Set(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    // Relies on Object and List being the last kinds in the enum. Other names are ignored
    // silently, and the value is stored without being converted to the property's kind.
    if (i >= 0 && m_table[size_t(i)].kind < OldKind::Object)
        m_values[size_t(i)] = value;
}

OldObject* OldObject::Part(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_parts[size_t(i)].get();
}

// The object keeps ownership. Reading the list again clears this same vector, so the pointer stays
// good but pointers to its items do not.
std::vector<std::unique_ptr<OldObject>>* OldObject::List(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_lists[size_t(i)].get();
}

void OldObject::ReadFrom(const XmlElement& element)
{
    // One budget covers the whole tree, nested lists included.
    int budget = MaxItems;
    readFrom(element, budget);
}

void OldObject::readFrom(const XmlElement& element, int& budget)
{
    for (const XmlElement::Attribute& attribute : element.attributes()) {
        const int i = indexOf(attribute.name);
        if (i < 0 || m_table[size_t(i)].kind >= OldKind::Object)
            continue;
        QVariant value;
        if (!convert(m_table[size_t(i)].kind, attribute.value, value)) {
            const QString message = QStringLiteral("'%1' is not a valid value").arg(attribute.value);
            WriteLog(QStringLiteral("Error on LoadXMLAttr:") + message + QStringLiteral("  PropName:") + attribute.name
                + QStringLiteral("  PropValue:") + attribute.value);
            // Values set before the bad attribute stay, so after a throw the object may be partly
            // loaded.
            throw ModelError(message);
        }
        m_values[size_t(i)] = value;
    }
    // Children come after the attributes, so a child that names the same simple property overrides
    // it.
    for (const XmlElement::Node& node : element.nodes()) {
        if (node.type != XmlElement::NodeType::Element)
            continue;
        const int i = indexOf(node.element->name());
        if (i >= 0)
            readChild(i, *node.element, budget);
    }
}

void OldObject::readChild(int index, const XmlElement& child, int& budget)
{
    const OldProp& prop = m_table[size_t(index)];
    switch (prop.kind) {
    case OldKind::Object:
        m_parts[size_t(index)]->readFrom(child, budget);
        return;
    case OldKind::List: {
        auto& items = *m_lists[size_t(index)];
        // When a list element occurs twice, the last one's items replace the earlier ones, though
        // all of them count against the budget.
        items.clear();
        for (const XmlElement::Node& node : child.nodes()) {
            if (node.type != XmlElement::NodeType::Element)
                continue;
            // Counted before the item is made: the 100000th brings the budget to 0 and passes, the
            // next one throws.
            if (--budget < 0)
                throw ModelError(QStringLiteral("More than %1 items").arg(MaxItems));
            std::unique_ptr<OldObject> item = prop.make(node.element->name());
            item->readFrom(*node.element, budget);
            items.push_back(std::move(item));
        }
        return;
    }
    case OldKind::Int64:
        return; // the old readers never took these from a child
    case OldKind::Int:
    case OldKind::Card:
    case OldKind::Double: {
        QVariant value;
        // Unlike a bad attribute, a bad number in a child is no error and becomes 0, not the
        // default: "abc" for a property that starts at 900 gives 0.
        if (!convert(prop.kind, child.text(), value))
            value = prop.kind == OldKind::Double ? QVariant(0.0) : QVariant(0);
        m_values[size_t(index)] = value;
        return;
    }
    default: {
        QVariant value;
        // A bad boolean keeps the value it had; a string is always taken, even when empty.
        if (convert(prop.kind, child.text(), value))
            m_values[size_t(index)] = value;
    }
    }
}

void OldObject::WriteAsChildren(XmlOutput& out) const
{
    for (size_t i = 0; i < m_table.size(); ++i) {
        out.startElement(QLatin1String(m_table[i].name));
        if (m_parts[i]) {
            m_parts[i]->WriteAsChildren(out);
        } else if (m_lists[i]) {
            for (const auto& item : *m_lists[i]) {
                // Items go by class name here, but by ElementName() in the attribute form.
                out.startElement(item->ClassName());
                item->WriteAsChildren(out);
                out.endElement();
            }
        } else {
            const QString text = valueText(m_table[i].kind, m_values[i], true);
            if (!text.isEmpty())
                out.characters(text);
        }
        out.endElement();
    }
}

// Compares the written text, not the stored value, and both name and text must match exactly. Only
// WriteAsAttributes asks it, so the child form leaves nothing out.
bool OldObject::Omitted(const QString& name, const QString& text) const
{
    static const std::vector<std::pair<const char*, const char*>> usual {
        { "password", "" },
        { "zoominit", "0.5" },
        { "zoomsnap", "" },
        { "gaaccount", "" },
        { "startpage", "1" },
        { "gui", "" },
        { "spinecolor", "13421772" },
    };
    for (const auto& [prop, value] : usual)
        if (name == QLatin1String(prop) && text == QLatin1String(value))
            return true;
    return false;
}

void OldObject::WriteAsAttributes(XmlOutput& out) const
{
    // An element takes its attributes before its first child.
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (m_parts[i] || m_lists[i])
            continue;
        const QString name = QLatin1String(m_table[i].name);
        const QString text = valueText(m_table[i].kind, m_values[i], false);
        if (!Omitted(name, text))
            out.attribute(name, text);
    }
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (!m_parts[i] && !m_lists[i])
            continue;
        out.startElement(QLatin1String(m_table[i].name));
        if (m_parts[i]) {
            m_parts[i]->WriteAsAttributes(out);
        } else {
            for (const auto& item : *m_lists[i]) {
                out.startElement(item->ElementName());
                item->WriteAsAttributes(out);
                out.endElement();
            }
        }
        out.endElement();
    }
}

} // namespace core
