#include "core/model/xmlelement.h"

#include "core/model/modelerror.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace core {

namespace {

// Deeper trees are not produced by the program; refusing them keeps a crafted file from exhausting the stack.
constexpr int kMaxDepth = 256;

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Plain BMP characters outside the surrogate range: the text needs no filtering when all are of this kind.
bool IsPlainXmlUnit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0xD800) || u == 0x9 || u == 0xA || u == 0xD || (u >= 0xE000 && u <= 0xFFFD);
}

QString XmlSafe(const QString& text)
{
    // Nearly every value is clean; only decode it when some unit needs a closer look.
    if (std::all_of(text.cbegin(), text.cend(), IsPlainXmlUnit))
        return text;
    QString result;
    result.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (IsXmlChar(c))
            result.append(QString::fromUcs4(&c, 1));
    }
    return result;
}

void WriteElement(QXmlStreamWriter& writer, const XmlElement& element)
{
    writer.writeStartElement(element.name());
    for (const auto& attribute : element.attributes())
        writer.writeAttribute(attribute.name, XmlSafe(attribute.value));
    for (const auto& node : element.nodes()) {
        switch (node.type) {
        case XmlElement::NodeType::Element:
            WriteElement(writer, *node.element);
            break;
        case XmlElement::NodeType::Text:
            writer.writeCharacters(XmlSafe(node.text));
            break;
        case XmlElement::NodeType::CData:
            writer.writeCDATA(XmlSafe(node.text));
            break;
        }
    }
    writer.writeEndElement();
}

} // namespace

XmlElement::XmlElement(const QString& name)
    : m_name(name)
{
}

bool XmlElement::hasAttribute(const QString& name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.name == name)
            return true;
    }
    return false;
}

QString XmlElement::attribute(const QString& name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return {};
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    for (auto& attribute : m_attributes) {
        if (attribute.name == name) {
            attribute.value = value;
            return;
        }
    }
    m_attributes.push_back({ name, value });
}

XmlElement& XmlElement::appendElement(const QString& name)
{
    m_nodes.push_back({ NodeType::Element, {}, std::make_unique<XmlElement>(name) });
    return *m_nodes.back().element;
}

void XmlElement::appendText(const QString& text)
{
    if (!m_nodes.empty() && m_nodes.back().type == NodeType::Text)
        m_nodes.back().text += text;
    else
        m_nodes.push_back({ NodeType::Text, text, nullptr });
}

void XmlElement::appendCData(const QString& text) { m_nodes.push_back({ NodeType::CData, text, nullptr }); }

QString XmlElement::text() const
{
    QString result;
    for (const auto& node : m_nodes)
        result += node.type == NodeType::Element ? node.element->text() : node.text;
    return result;
}

void XmlElement::dropIndentation()
{
    const bool hasElements
        = std::any_of(m_nodes.begin(), m_nodes.end(), [](const Node& node) { return node.type == NodeType::Element; });
    if (!hasElements)
        return;
    std::erase_if(
        m_nodes, [](const Node& node) { return node.type == NodeType::Text && node.text.trimmed().isEmpty(); });
}

bool XmlElement::isTextElement() const { return m_nodes.size() == 1 && m_nodes.front().type != NodeType::Element; }

std::unique_ptr<XmlElement> XmlElement::parse(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kMaxDepth)
                throw ModelError(QStringLiteral("XML elements nested too deeply (line %1)").arg(reader.lineNumber()));
            const QString name = reader.qualifiedName().toString();
            XmlElement* element;
            if (open.empty()) {
                root = std::make_unique<XmlElement>(name);
                element = root.get();
            } else {
                element = &open.back()->appendElement(name);
            }
            for (const auto& attribute : reader.attributes())
                element->m_attributes.push_back({ attribute.qualifiedName().toString(), attribute.value().toString() });
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.back()->dropIndentation();
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (open.empty())
                break;
            if (reader.isCDATA())
                open.back()->appendCData(reader.text().toString());
            else
                open.back()->appendText(reader.text().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw ModelError(QStringLiteral("%1 (line %2, column %3)")
                             .arg(reader.errorString())
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber()));
    if (!root)
        throw ModelError(QStringLiteral("The XML document has no root element"));
    return root;
}

QByteArray XmlElement::toXml(bool withDeclaration, bool indented) const
{
    QByteArray result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(indented);
    writer.setAutoFormattingIndent(2);
    if (withDeclaration)
        writer.writeStartDocument();
    WriteElement(writer, *this);
    if (withDeclaration)
        writer.writeEndDocument();
    return result;
}

} // namespace core
