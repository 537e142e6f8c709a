/*
 * Keeps a whole XML document in a few flat arrays: nodes linked by index, attributes, names, and
 * one buffer with all text. The tree comes either from bytes through parse() or from an XmlElement
 * tree through fromElement(). XmlNode is only a document pointer with an index, so nodes and the
 * views they return are valid only while the document stays in place. Equal names share one id
 * within a document, so callers can use the number as a lookup key.
 */
#include "core/model/xmldocument.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Deeper trees are not produced by the program; refusing them keeps a crafted file from exhausting the stack.
constexpr int kMaxDepth = 256;

bool IsBlank(QStringView text) { return text.trimmed().isEmpty(); }

} // namespace

XmlNode::Type XmlNode::type() const { return m_doc->m_nodes[m_index].type; }

// A negative id marks a node without a name and gives an empty view.
QStringView XmlNode::name() const
{
    const int id = m_doc->m_nodes[m_index].name;
    return id < 0 ? QStringView() : QStringView(m_doc->m_names[id]);
}

int XmlNode::nameId() const { return m_doc->m_nodes[m_index].name; }

// The index must be from 0 to attributeCount() - 1. It is not checked here, and all elements share
// one array, so a larger one can land on another element's attribute.
int XmlNode::attributeNameId(int index) const
{
    return m_doc->m_attributes[m_doc->m_nodes[m_index].firstAttribute + index].name;
}

int XmlNode::attributeCount() const { return m_doc->m_nodes[m_index].attributeCount; }

QStringView XmlNode::attributeName(int index) const
{
    const auto& attribute = m_doc->m_attributes[m_doc->m_nodes[m_index].firstAttribute + index];
    return m_doc->m_names[attribute.name];
}

QStringView XmlNode::attributeValue(int index) const
{
    const auto& attribute = m_doc->m_attributes[m_doc->m_nodes[m_index].firstAttribute + index];
    return QStringView(m_doc->m_text).sliced(attribute.start, attribute.size);
}

// Gives a null node when there is no child, which is what ends the loops over siblings.
XmlNode XmlNode::firstChild() const
{
    const int child = m_doc->m_nodes[m_index].firstChild;
    return child < 0 ? XmlNode() : XmlNode(m_doc, child);
}

XmlNode XmlNode::nextSibling() const
{
    const int next = m_doc->m_nodes[m_index].next;
    return next < 0 ? XmlNode() : XmlNode(m_doc, next);
}

QStringView XmlNode::data() const
{
    const auto& node = m_doc->m_nodes[m_index];
    return QStringView(m_doc->m_text).sliced(node.start, node.size);
}

// Goes depth first in document order: "a", then a child element holding "c", then "d" gives "acd".
void XmlNode::appendText(QString& out) const
{
    if (type() != Type::Element) {
        out += data();
        return;
    }
    for (XmlNode child = firstChild(); !child.isNull(); child = child.nextSibling())
        child.appendText(out);
}

QString XmlNode::text() const
{
    // With a single text node the result is one copy, without the walk through the tree.
    if (isTextElement())
        return firstChild().data().toString();
    QString result;
    appendText(result);
    return result;
}

// True for exactly one child that is text or CDATA. An element without children is not a text
// element.
bool XmlNode::isTextElement() const
{
    const auto& node = m_doc->m_nodes[m_index];
    return node.firstChild >= 0 && node.firstChild == node.lastChild
        && m_doc->m_nodes[node.firstChild].type != Type::Element;
}

int XmlDocument::intern(QStringView name)
{
    int unused = -1;
    // A quick table of 256 slots in front of the hash, chosen by length, first and last character.
    // For "img" that is 3 * 31 + 105 + 103 * 7 = 919, and 919 & 255 gives slot 151. An empty name
    // has no first character, so it goes round the table.
    int& recent = name.isEmpty()
        ? unused
        : m_recentNames[(uint(name.size()) * 31 + name.front().unicode() + name.back().unicode() * 7) & 255];
    // Different names can fall into the same slot, so the name itself is compared; the later one
    // takes over the slot.
    if (recent >= 0 && QStringView(m_names[recent]) == name)
        return recent;
    const auto it = m_nameIds.constFind(name);
    if (it != m_nameIds.constEnd())
        return recent = *it;
    m_names.push_back(name.toString());
    const int id = int(m_names.size()) - 1;
    // The key is a view of the stored copy, since the caller's text may be gone later. The
    // characters of a stored name must therefore never change or move.
    m_nameIds.insert(QStringView(m_names.back()), id);
    return recent = id;
}

int XmlDocument::store(QStringView text)
{
    const qsizetype start = m_text.size();
    // Checked before appending, because positions and sizes are kept as int.
    if (start + text.size() > std::numeric_limits<int>::max())
        throw ModelError(QStringLiteral("The XML document is too large"));
    m_text += text;
    // Callers keep a position and not a pointer, as the buffer may move when it grows.
    return int(start);
}

// A parent of -1 adds a root, which is linked to nothing.
int XmlDocument::addNode(int parent, const Node& node)
{
    const int index = int(m_nodes.size());
    m_nodes.push_back(node);
    if (parent >= 0) {
        // Taken only after push_back, which may move the array and would leave an earlier
        // reference dangling.
        Node& p = m_nodes[parent];
        if (p.lastChild < 0)
            p.firstChild = index;
        else
            m_nodes[p.lastChild].next = index;
        // Knowing the last child lets the next one be added without a walk along the siblings.
        p.lastChild = index;
    }
    return index;
}

void XmlDocument::appendText(int parent, QStringView text, bool cdata)
{
    if (!cdata) {
        const int last = m_nodes[parent].lastChild;
        // A text run that the parser hands over in pieces stays one node; its piece is the buffer's end.
        if (last >= 0 && m_nodes[last].type == XmlNode::Type::Text) {
            store(text);
            // "ab" followed by "cd" makes the size go from 2 to 4 while the start stays. Had an
            // element come between them, it would be the last child and a new node would begin.
            m_nodes[last].size += int(text.size());
            return;
        }
    }
    // Each CDATA section gets its own node, so it stays distinguishable from plain text around it.
    Node node { cdata ? XmlNode::Type::CData : XmlNode::Type::Text };
    node.start = store(text);
    node.size = int(text.size());
    addNode(parent, node);
}

void XmlDocument::dropIndentation(int element)
{
    Node& e = m_nodes[element];
    bool hasElements = false;
    for (int c = e.firstChild; c >= 0 && !hasElements; c = m_nodes[c].next)
        hasElements = m_nodes[c].type == XmlNode::Type::Element;
    // Without child elements, blank text may be the element's actual value and is kept.
    if (!hasElements)
        return;
    int previous = -1;
    // Blank text nodes are only taken out of the chain; they and their characters remain in the
    // arrays, so the other indexes stay valid. Blank, element, blank, element, blank leaves the
    // two elements. Blank CDATA is kept.
    for (int c = e.firstChild; c >= 0; c = m_nodes[c].next) {
        const Node& child = m_nodes[c];
        if (child.type == XmlNode::Type::Text && IsBlank(QStringView(m_text).sliced(child.start, child.size))) {
            (previous < 0 ? e.firstChild : m_nodes[previous].next) = child.next;
            continue;
        }
        previous = c;
    }
    // The old last child may just have been dropped, so this moves back to the last one kept.
    e.lastChild = previous;
}

// 0 is a valid name id, so an empty slot has to be -1.
XmlDocument::XmlDocument() { std::fill(std::begin(m_recentNames), std::end(m_recentNames), -1); }

XmlDocument XmlDocument::parse(const QByteArray& data)
{
    XmlDocument doc;
    // Rough guesses that only save reallocations: 6400 bytes reserve 3200 characters, 100 nodes
    // and 266 attributes.
    doc.m_text.reserve(data.size() / 2);
    doc.m_nodes.reserve(data.size() / 64);
    doc.m_attributes.reserve(data.size() / 24);
    QXmlStreamReader reader(data);
    // Names keep their prefix as written, and an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    // Indexes of the elements whose end tag is still to come; the last one is the parent of
    // whatever follows.
    std::vector<int> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Checked before the element is added: 256 nested levels pass and the next one is
            // refused.
            if (open.size() >= kMaxDepth)
                throw ModelError(QStringLiteral("XML elements nested too deeply (line %1)").arg(reader.lineNumber()));
            Node node { XmlNode::Type::Element };
            node.name = doc.intern(reader.qualifiedName());
            // An element's attributes are all added before any child's, so a start and a count are
            // enough to find them.
            node.firstAttribute = int(doc.m_attributes.size());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QStringView value = attribute.value();
                doc.m_attributes.push_back(
                    { doc.intern(attribute.qualifiedName()), doc.store(value), int(value.size()) });
            }
            node.attributeCount = int(attributes.size());
            open.push_back(doc.addNode(open.empty() ? -1 : open.back(), node));
            break;
        }
        case QXmlStreamReader::EndElement:
            // Only at the end tag are all children known, so it can be decided here whether blank
            // text is indentation.
            doc.dropIndentation(open.back());
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // White space outside the root element has no parent and is ignored.
            if (!open.empty())
                doc.appendText(open.back(), reader.text(), reader.isCDATA());
            break;
        default:
            break;
        }
    }
    // Malformed or cut-off input ends the loop just as a complete document does, so the error has
    // to be asked for afterwards.
    if (reader.hasError())
        throw ModelError(QStringLiteral("%1 (line %2, column %3)")
                             .arg(reader.errorString())
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber()));
    if (doc.m_nodes.empty())
        throw ModelError(QStringLiteral("The XML document has no root element"));
    return doc;
}

// Copies the tree as it stands: neighbouring text nodes are not joined and blank ones are not
// dropped, unlike in parse().
void XmlDocument::addElementTree(int parent, const XmlElement& element)
{
    Node node { XmlNode::Type::Element };
    node.name = intern(element.name());
    node.firstAttribute = int(m_attributes.size());
    for (const auto& attribute : element.attributes())
        m_attributes.push_back({ intern(attribute.name), store(attribute.value), int(attribute.value.size()) });
    node.attributeCount = int(element.attributes().size());
    // The parent is passed on as an index because the recursive calls add nodes and may move the
    // array.
    const int index = addNode(parent, node);
    for (const auto& child : element.nodes()) {
        if (child.type == XmlElement::NodeType::Element) {
            addElementTree(index, *child.element);
            continue;
        }
        Node text { child.type == XmlElement::NodeType::CData ? XmlNode::Type::CData : XmlNode::Type::Text };
        text.start = store(child.text);
        text.size = int(child.text.size());
        addNode(index, text);
    }
}

XmlDocument XmlDocument::fromElement(const XmlElement& element)
{
    XmlDocument doc;
    // The root gets index 0, as it does in parse().
    doc.addElementTree(-1, element);
    return doc;
}

} // namespace core
