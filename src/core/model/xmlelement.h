#pragma once

#include "core/model/xmlwriter.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace core {

// A small ordered XML tree: attributes keep their order (setAttribute replaces in place) and child nodes
// keep document order, which both the model writer and the model reader depend on.
class XmlElement {
public:
    enum class NodeType { Element, Text, CData };
    struct Attribute {
        QString name;
        QString value;
    };
    struct Node {
        NodeType type;
        QString text; // Text and CData nodes
        std::unique_ptr<XmlElement> element; // Element nodes
    };

    explicit XmlElement(const QString& name);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    const std::vector<Attribute>& attributes() const { return m_attributes; }
    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);

    const std::vector<Node>& nodes() const { return m_nodes; }
    XmlElement& appendElement(const QString& name);
    void appendText(const QString& text);
    void appendCData(const QString& text);

    // The text of all descendant text and CDATA nodes, in document order.
    QString text() const;
    // True when the only child is one text or CDATA node.
    bool isTextElement() const;

    // Throws ModelError with the parser's message when the data is not well-formed or nests too deeply.
    static std::unique_ptr<XmlElement> parse(const QByteArray& data);
    // UTF-8; characters that XML 1.0 forbids are dropped so that the text always parses again.
    QByteArray toXml(bool withDeclaration, bool indented) const;

private:
    QString m_name;
    std::vector<Attribute> m_attributes;
    std::vector<Node> m_nodes;
};

// Builds elements below an existing one, for the model writer.
class XmlElementOutput : public XmlOutput {
public:
    explicit XmlElementOutput(XmlElement& element)
        : m_open { &element }
    {
    }
    void startElement(const QString& name) override { m_open.push_back(&m_open.back()->appendElement(name)); }
    void attribute(const QString& name, const QString& value) override { m_open.back()->setAttribute(name, value); }
    void characters(const QString& text) override { m_open.back()->appendText(text); }
    void cdata(const QString& text) override { m_open.back()->appendCData(text); }
    void endElement() override { m_open.pop_back(); }

private:
    std::vector<XmlElement*> m_open;
};

} // namespace core
