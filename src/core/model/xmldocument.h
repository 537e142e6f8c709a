#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <vector>

namespace core {

class XmlDocument;
class XmlElement;

// One node of an XmlDocument, a view that lives as long as its document.
class XmlNode {
public:
    enum class Type { Element, Text, CData };

    XmlNode() = default;
    bool isNull() const { return !m_doc; }
    Type type() const;
    // Element nodes: the name, and its number among the document's distinct names.
    QStringView name() const;
    int nameId() const;
    int attributeCount() const;
    QStringView attributeName(int index) const;
    int attributeNameId(int index) const;
    QStringView attributeValue(int index) const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    // Text and CDATA nodes: their text.
    QStringView data() const;

    // The text of all descendant text and CDATA nodes, in document order.
    QString text() const;
    // True when the only child is one text or CDATA node.
    bool isTextElement() const;

private:
    friend class XmlDocument;
    XmlNode(const XmlDocument* doc, int index)
        : m_doc(doc)
        , m_index(index)
    {
    }
    void appendText(QString& out) const;

    const XmlDocument* m_doc = nullptr;
    int m_index = -1;
};

// A parsed XML document held in a few flat arrays: nodes, attributes, one text buffer and the distinct
// names, so that reading a large file costs no allocation per element or attribute. Whitespace between
// child elements is layout and is dropped; adjacent text runs are one node.
class XmlDocument {
public:
    // Throws ModelError with the parser's message when the data is not well-formed, nests more than 256
    // deep or expands entities past the parser's limit.
    static XmlDocument parse(const QByteArray& data);
    // The same tree as an XmlElement, node for node.
    static XmlDocument fromElement(const XmlElement& element);

    XmlNode root() const { return XmlNode(this, 0); }

private:
    friend class XmlNode;
    XmlDocument();

    struct Attribute {
        int name;
        int start;
        int size;
    };
    struct Node {
        XmlNode::Type type;
        int name = -1; // elements
        int start = 0; // text and CDATA: their text in m_text
        int size = 0;
        int firstAttribute = 0;
        int attributeCount = 0;
        int firstChild = -1;
        int lastChild = -1;
        int next = -1;
    };

    int intern(QStringView name);
    int store(QStringView text);
    int addNode(int parent, const Node& node);
    void appendText(int parent, QStringView text, bool cdata);
    void dropIndentation(int element);
    void addElementTree(int parent, const XmlElement& element);

    std::vector<Node> m_nodes;
    std::vector<Attribute> m_attributes;
    QString m_text;
    std::deque<QString> m_names;
    QHash<QStringView, int> m_nameIds; // views into m_names
    int m_recentNames[256]; // by a cheap hash of the name: most names repeat, most lookups end here
};

} // namespace core
