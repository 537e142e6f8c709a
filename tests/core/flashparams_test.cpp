/*
 * Turns function calls into XML invoke requests and back, checking both directions against fixed
 * text. The merger collects typed values in the order they are added and gives the finished
 * request; the parser takes such a request and yields the function name and the text values. The
 * two are first tested apart, against literal XML, and then joined, so that a mistake made alike
 * on both sides would still show in the literal cases.
 */
#include "core/flashparams.h"

#include <gtest/gtest.h>

using namespace core;

TEST(FlashRequest, BuiltRequestsAreExact)
{
    struct Case {
        const char* what;
        // Adds the row's values to a merger that already has its function name; the order of the
        // calls is the order of the elements in the request.
        std::function<void(TFlashParamMerger&)> fill;
        const char* name;
        const char* xml;
    };
    // Results are compared character for character, so the short forms count: no values give
    // <arguments/>, and an empty text gives <string/>, not a pair of tags. Double quotes inside
    // text stay as they are, while &, < and > are escaped.
    const Case cases[] = {
        { "no values", [](TFlashParamMerger&) {}, "dispose",
            R"(<invoke name="dispose" returntype="xml"><arguments/></invoke>)" },
        { "string and number",
            [](TFlashParamMerger& m) {
                m.AddString(QStringLiteral("startpage"));
                m.AddNumber(QStringLiteral("3"));
            },
            "as_bookprop",
            R"(<invoke name="as_bookprop" returntype="xml"><arguments><string>startpage</string><number>3</number></arguments></invoke>)" },
        { "booleans and an empty text",
            [](TFlashParamMerger& m) {
                m.AddBoolean(true);
                m.AddBoolean(false);
                m.AddString(QString());
            },
            "f", R"(<invoke name="f" returntype="xml"><arguments><true/><false/><string/></arguments></invoke>)" },
        { "reserved characters escaped", [](TFlashParamMerger& m) { m.AddString(QStringLiteral("a & <b> \"c\"")); },
            "f",
            R"(<invoke name="f" returntype="xml"><arguments><string>a &amp; &lt;b&gt; "c"</string></arguments></invoke>)" },
        { "non-Latin text kept", [](TFlashParamMerger& m) { m.AddString(QStringLiteral("Книга 書")); }, "f",
            "<invoke name=\"f\" returntype=\"xml\"><arguments><string>Книга 書</string></arguments></invoke>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names and expected requests go through UTF-8, because one row holds Cyrillic and Chinese
        // text.
        TFlashParamMerger merger(QString::fromUtf8(c.name));
        c.fill(merger);
        EXPECT_EQ(merger.GetXml(), QString::fromUtf8(c.xml));
    }
    // Braces are needed here: with round brackets the line would declare a function instead of an
    // object.
    TFlashParamMerger unnamed { QString() };
    unnamed.AddString(QStringLiteral("x"));
    EXPECT_FALSE(unnamed.isValid());
    // Without a function name there is no request at all, even though a value was added.
    EXPECT_EQ(unnamed.GetXml(), QString());
}

TEST(FlashRequest, ParsedRequestsYieldNameAndTextValues)
{
    // Only string and number elements directly under arguments become entries. Booleans, null,
    // undefined and objects take no position: for <string>a</string><true/><number>2</number> the
    // "2" is entry 1, not 2. Empty strings and numbers do keep their place, or later values would
    // slide forward. A request that is refused, or that lacks the arguments element, gives an
    // empty name too, even where the root carries name="f".
    const struct {
        const char* what;
        const char* request;
        const char* name;
        QStringList arguments;
    } cases[] = {
        { "string, true and number: two entries",
            R"(<invoke name="de_page" returntype="xml"><arguments><string>a</string><true/><number>2</number></arguments></invoke>)",
            "de_page", { "a", "2" } },
        { "entities decoded", R"(<invoke name="f"><arguments><string>x &amp; y</string></arguments></invoke>)", "f",
            { "x & y" } },
        { "an empty text keeps its place",
            R"(<invoke name="de_txtmodify"><arguments><string/><string>7</string></arguments></invoke>)",
            "de_txtmodify", { "", "7" } },
        { "empty values of both kinds, before and after a boolean",
            R"(<invoke name="f"><arguments><number></number><false/><string></string><number>1.5</number></arguments></invoke>)",
            "f", { "", "", "1.5" } },
        { "null, undefined, objects skipped",
            R"(<invoke name="f"><arguments><null/><undefined/><object><property id="a"><string>in</string></property></object><string>out</string></arguments></invoke>)",
            "f", { "out" } },
        { "Unicode kept", "<invoke name=\"f\"><arguments><string>Книга</string></arguments></invoke>", "f",
            { QStringLiteral("Книга") } },
        { "no arguments element", R"(<invoke name="f"/>)", "", {} },
        { "not well-formed", R"(<invoke name="f"><arguments><string>a</arguments></invoke>)", "", {} },
        { "other root", R"(<call name="f"><arguments/></call>)", "", {} },
        { "empty text", "", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashParamParser parser(QString::fromUtf8(c.request));
        EXPECT_EQ(parser.GetFunctionName(), QString::fromUtf8(c.name));
        EXPECT_EQ(parser.Arguments(), c.arguments);
    }
}

TEST(FlashRequest, MissingValuesReadAsEmpty)
{
    TFlashParamParser parser(QStringLiteral(R"(<invoke name="f"><arguments><string>a</string></arguments></invoke>)"));
    EXPECT_EQ(parser.Argument(0), QStringLiteral("a"));
    // One value means index 0 alone is filled; an index past the end or below zero gives an empty
    // text instead of failing.
    EXPECT_EQ(parser.Argument(1), QString());
    EXPECT_EQ(parser.Argument(-1), QString());
}

TEST(FlashRequest, BuiltRequestParsesBack)
{
    TFlashParamMerger merger(QStringLiteral("as_bookprop"));
    merger.AddString(QStringLiteral("title"));
    // Markup inside a value must be escaped on building and decoded on parsing, or it would be
    // read as elements of the request.
    merger.AddString(QStringLiteral("<title>A & B</title>"));
    merger.AddNumber(QStringLiteral("0.7"));
    TFlashParamParser parser(merger.GetXml());
    EXPECT_EQ(parser.GetFunctionName(), QStringLiteral("as_bookprop"));
    EXPECT_EQ(parser.Arguments(), (QStringList { "title", "<title>A & B</title>", "0.7" }));
}
