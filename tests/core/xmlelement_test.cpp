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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(XmlElement::parse(c.xml), ModelError);
    }
}
