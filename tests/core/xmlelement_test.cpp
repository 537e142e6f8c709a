/*
 * Checks how an XML tree is parsed, built and written. Parsing tests start from bytes and look at
 * the resulting attributes, nodes and text, or at the ModelError that malformed input must raise.
 * Writing tests build a tree through the set and append calls and compare toXml byte for byte,
 * with a literal or with what QXmlStreamWriter makes of the same tree. The last test joins both
 * directions by parsing its own output.
 */
#include "core/model/xmlelement.h"

#include "core/model/modelerror.h"

#include <QStringList>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace core;

// Setting version a second time must change its value to 4 without moving it behind b and a. That
// b stays ahead of a shows that nothing is sorted by name.
TEST(XmlElement, KeepsAttributeOrderAndReplacesInPlace)
{
    XmlElement element(QStringLiteral("e"));
    element.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    element.setAttribute(QStringLiteral("b"), QStringLiteral("2"));
    element.setAttribute(QStringLiteral("a"), QStringLiteral("3"));
    element.setAttribute(QStringLiteral("version"), QStringLiteral("4"));
    EXPECT_EQ(element.toXml(false, false), QByteArray(R"(<e version="4" b="2" a="3"/>)"));

    const auto parsed = XmlElement::parse(R"(<e z="1" a="2" m="3"/>)");
    QStringList names;
    for (const auto& attribute : parsed->attributes())
        names << attribute.name;
    EXPECT_EQ(names, (QStringList { "z", "a", "m" })) << "document order";
}

TEST(XmlElement, ParsesTextCDataAndLayout)
{
    // Whitespace between sibling elements is dropped, but the same characters inside the childless
    // c are kept. That is why the joined text of root ends in a line break and two spaces.
    const auto root = XmlElement::parse("<r>\n  <a> x &amp; y </a>\n  <b><![CDATA[<i>]]></b>\n  <c>\n  </c>\n</r>");
    ASSERT_EQ(root->nodes().size(), 3u) << "indentation between elements is no content";
    const XmlElement& a = *root->nodes()[0].element;
    EXPECT_TRUE(a.isTextElement());
    EXPECT_EQ(a.text(), QStringLiteral(" x & y "));
    EXPECT_EQ(root->nodes()[1].element->nodes().front().type, XmlElement::NodeType::CData);
    EXPECT_EQ(root->text(), QStringLiteral(" x & y <i>\n  "));
}

TEST(XmlElement, RefusesHostileDocuments)
{
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    // Entity l0 is lol and each further one repeats its predecessor ten times, so l9 would unfold
    // to 10^9 copies, three billion characters, from less than a kilobyte of input.
    QByteArray laughs = "<!DOCTYPE a [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">")
                      .arg(i)
                      .arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10))
                      .toUtf8();
    laughs += "]><a>&l9;</a>";
    const struct {
        const char* what;
        QByteArray xml;
    } cases[] = {
        { "unclosed element", "<a><b></a>" },
        { "two roots", "<a/><b/>" },
        { "empty", "" },
        { "not XML", "PK\x03\x04 zip data" },
        { "deep nesting", deep },
        { "undeclared entity", "<a>&nothing;</a>" },
        { "entity expansion bomb", laughs },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(XmlElement::parse(c.xml), ModelError);
    }
    // Unlike the cases above, a document with an external entity parses without an exception; the
    // reference just yields no text.
    const auto external = XmlElement::parse("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>");
    EXPECT_TRUE(external->text().isEmpty()) << "external entities are never fetched";
}

namespace {

// The bytes QXmlStreamWriter makes of a tree, as the model files were written before.
void WriteReference(QXmlStreamWriter& writer, const XmlElement& element)
{
    writer.writeStartElement(element.name());
    for (const auto& attribute : element.attributes())
        writer.writeAttribute(attribute.name, attribute.value);
    // Children are written between the start and end calls, so the recursion gives the nesting.
    // writeCharacters is called even for an empty string, so an empty text node is not treated
    // like a missing one.
    for (const auto& node : element.nodes()) {
        if (node.type == XmlElement::NodeType::Element)
            WriteReference(writer, *node.element);
        else if (node.type == XmlElement::NodeType::Text)
            writer.writeCharacters(node.text);
        else
            writer.writeCDATA(node.text);
    }
    writer.writeEndElement();
}

QByteArray Reference(const XmlElement& element, bool withDeclaration, bool indented)
{
    QByteArray result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(indented);
    writer.setAutoFormattingIndent(2);
    if (withDeclaration)
        writer.writeStartDocument();
    WriteReference(writer, element);
    if (withDeclaration)
        writer.writeEndDocument();
    return result;
}

} // namespace

TEST(XmlElement, WritesTheBytesOfQXmlStreamWriter)
{
    // Mixes what each context has to escape in its own way: markup characters, quotes, tab and
    // line breaks, text beyond ASCII, a surrogate pair, and ]]>, which cannot stand inside a
    // single CDATA section.
    const QString awkward = QStringLiteral("a<b>&\"c' \t\n\r d é 中 \U0001F600 ]]> end");
    XmlElement root(QStringLiteral("book"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("4.0.0"));
    root.setAttribute(QStringLiteral("title"), awkward);
    root.appendElement(QStringLiteral("empty"));
    XmlElement& chapter = root.appendElement(QStringLiteral("chapter"));
    chapter.appendElement(QStringLiteral("page")).setAttribute(QStringLiteral("x"), QStringLiteral("1"));
    XmlElement& deep = chapter.appendElement(QStringLiteral("page")).appendElement(QStringLiteral("txt"));
    deep.appendText(awkward);
    root.appendElement(QStringLiteral("src")).appendCData(awkward);
    root.appendElement(QStringLiteral("blank")).appendText(QString());
    // Text next to an element is the delicate case for indented output, since added whitespace
    // would become part of the content.
    XmlElement& mixed = root.appendElement(QStringLiteral("mixed"));
    mixed.appendText(QStringLiteral("before"));
    mixed.appendElement(QStringLiteral("inner")).appendCData(QString());
    mixed.appendText(QStringLiteral("after"));
    root.appendElement(QStringLiteral("last")).appendElement(QStringLiteral("leaf"));

    for (const bool declaration : { true, false }) {
        for (const bool indented : { true, false }) {
            SCOPED_TRACE(QStringLiteral("declaration %1, indented %2").arg(declaration).arg(indented).toStdString());
            EXPECT_EQ(root.toXml(declaration, indented), Reference(root, declaration, indented));
        }
    }
}

TEST(XmlElement, WritingDropsWhatXml10Forbids)
{
    // 0x0B is joined on as a QChar because a hex escape takes in every hex digit after it: written
    // in one literal, the b that follows would be read as part of the number.
    const struct {
        const char* what;
        QString value;
        QByteArray attribute; // the value as written in an attribute
    } cases[] = {
        { "control characters", QStringLiteral("a\x01") + QChar(0x0B) + QStringLiteral("b\x1F"), "ab" },
        { "non-characters", QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b"), "ab" },
        { "pair kept", QStringLiteral("\U0001F600"), "\xF0\x9F\x98\x80" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlElement element(QStringLiteral("e"));
        element.setAttribute(QStringLiteral("a"), c.value);
        element.appendElement(QStringLiteral("t")).appendText(c.value);
        element.appendElement(QStringLiteral("c")).appendCData(c.value);
        EXPECT_EQ(element.toXml(false, false),
            "<e a=\"" + c.attribute + "\"><t>" + c.attribute + "</t><c><![CDATA[" + c.attribute + "]]></c></e>");
        EXPECT_NO_THROW(XmlElement::parse(element.toXml(true, true)));
    }
}
