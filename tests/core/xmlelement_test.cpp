#include "core/model/xmlelement.h"

#include "core/model/modelerror.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace core;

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
    const auto external = XmlElement::parse("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>");
    EXPECT_TRUE(external->text().isEmpty()) << "external entities are never fetched";
}
