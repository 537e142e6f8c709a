/*
 * Converts between XML bytes and a tree of owned, editable XmlElement nodes. Reading goes through
 * XmlDocument, whose flat read-only nodes are then copied recursively into elements; writing walks
 * the tree depth first and feeds an XmlWriter. The rest are the tree's own edits and lookups,
 * which keep attributes and child nodes in order.
 */
#include "core/model/xmlelement.h"

#include "core/model/xmldocument.h"
#include "core/model/xmlwriter.h"

namespace core {

namespace {

void WriteElement(XmlWriter& writer, const XmlElement& element)
{
    writer.startElement(element.name());
    // Attributes must go out before any node: the writer closes the start tag at the first
    // content, and an attribute sent later would wait and land on the next start tag.
    for (const auto& attribute : element.attributes())
        writer.attribute(attribute.name, attribute.value);
    for (const auto& node : element.nodes()) {
        switch (node.type) {
        case XmlElement::NodeType::Element:
            WriteElement(writer, *node.element);
            break;
        case XmlElement::NodeType::Text:
            writer.characters(node.text);
            break;
        case XmlElement::NodeType::CData:
            writer.cdata(node.text);
            break;
        }
    }
    writer.endElement();
}

// The tree of a parsed node, so that this class and the model reader parse by the same rules.
void CopyChildren(const XmlNode& from, XmlElement& to)
{
    for (XmlNode child = from.firstChild(); !child.isNull(); child = child.nextSibling()) {
        switch (child.type()) {
        case XmlNode::Type::Element: {
            // The reference survives the recursion because the parent's vector holds a pointer to
            // the element, not the element itself.
            XmlElement& element = to.appendElement(child.name().toString());
            for (int i = 0; i < child.attributeCount(); ++i)
                element.setAttribute(child.attributeName(i).toString(), child.attributeValue(i).toString());
            CopyChildren(child, element);
            break;
        }
        case XmlNode::Type::Text:
            to.appendText(child.data().toString());
            break;
        case XmlNode::Type::CData:
            to.appendCData(child.data().toString());
            break;
        }
    }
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
    // A missing attribute and one with an empty value both give an empty string; use hasAttribute
    // to tell them apart.
    for (const auto& attribute : m_attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return {};
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    // Names stay unique and keep their place: setting a to 3 in a=1, b=2 gives a=3, b=2.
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
    // Adjacent text is merged, so "a" then "b" is one node "ab" and isTextElement stays true.
    if (!m_nodes.empty() && m_nodes.back().type == NodeType::Text)
        m_nodes.back().text += text;
    else
        m_nodes.push_back({ NodeType::Text, text, nullptr });
}

// CDATA is never merged: two calls leave two nodes, and isTextElement is then false.
void XmlElement::appendCData(const QString& text) { m_nodes.push_back({ NodeType::CData, text, nullptr }); }

QString XmlElement::text() const
{
    QString result;
    for (const auto& node : m_nodes)
        result += node.type == NodeType::Element ? node.element->text() : node.text;
    return result;
}

bool XmlElement::isTextElement() const { return m_nodes.size() == 1 && m_nodes.front().type != NodeType::Element; }

std::unique_ptr<XmlElement> XmlElement::parse(const QByteArray& data)
{
    // The document must outlive root and the views taken from it; the toString calls copy, so the
    // returned tree does not depend on it.
    const XmlDocument doc = XmlDocument::parse(data);
    const XmlNode root = doc.root();
    // CopyChildren handles only what lies below a node, so the root's name and attributes are
    // copied here.
    auto element = std::make_unique<XmlElement>(root.name().toString());
    for (int i = 0; i < root.attributeCount(); ++i)
        element->setAttribute(root.attributeName(i).toString(), root.attributeValue(i).toString());
    CopyChildren(root, *element);
    return element;
}

QByteArray XmlElement::toXml(bool withDeclaration, bool indented) const
{
    XmlWriter writer(indented);
    if (withDeclaration)
        writer.startDocument();
    WriteElement(writer, *this);
    if (withDeclaration)
        writer.endDocument();
    return writer.take();
}

} // namespace core
