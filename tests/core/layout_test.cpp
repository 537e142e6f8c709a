/*
 * Checks the XML that a layout and its parts write: a new layout against a stored golden file, two
 * single elements against literal strings, and a template layout through load, save and load
 * again. Each test creates a TestSandbox before its TKlayout, and the files it saves lie under the
 * sandbox root. The expected strings fix the order of the attributes as well as their values, so
 * moving a property breaks them.
 */
#include "core/model/xmlelement.h"
#include "core/pathgetter.h"
#include "core/viewer/layout.h"

#include "goldenfile.h"
#include "support/commadecimallocale.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

using testsupport::CommaDecimalLocale;
using testsupport::ReadAll;

TEST(Layout, NewLayoutFileMatchesGolden)
{
    testsupport::TestSandbox sandbox;
    TKlayout layout;
    const QString path = sandbox.root() + QStringLiteral("files/data/layout.xml");
    layout.SaveToFile(path);
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("layout.xml"), ReadAll(path));
}

TEST(Layout, BackgroundLeavesOutDefaultsAndWritesDecimalPoints)
{
    testsupport::TestSandbox sandbox;
    // Stays alive for the whole test. A number conversion that followed a comma locale would write
    // alpha="0,5" and miss the expected "0.5".
    CommaDecimalLocale locale;
    const struct {
        const char* what;
        double alpha;
        const char* anchors;
        bool repeat;
        const char* expected;
    } cases[] = {
        { "defaults", 1, "0,0,pw,ph", false, R"x(<megazinebg background="image(/p/ü.jpg)"/>)x" },
        { "half transparent", 0.5, "0,0,pw,ph", false, R"x(<megazinebg background="image(/p/ü.jpg)" alpha="0.5"/>)x" },
        { "centred and tiled", 1, "(pw-w)/2,(ph-h)/2", true,
            R"x(<megazinebg anchors="(pw-w)/2,(ph-h)/2" background="image(/p/ü.jpg)" backgroundrepeat="true"/>)x" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new layout for each case keeps the alpha, anchors and repeat flag of one case out of
        // the next.
        TKlayout layout;
        TKmegazinebg& bg = *layout.megazine->megazinebg;
        bg.background = QStringLiteral("image(/p/ü.jpg)");
        bg.alpha = c.alpha;
        bg.anchors = QString::fromLatin1(c.anchors);
        bg.backgroundrepeat = c.repeat;
        EXPECT_EQ(bg.GetXml(QStringLiteral("megazinebg")).toStdString(), c.expected);
    }
}

TEST(Layout, BrandFragmentCarriesAllItsAttributes)
{
    testsupport::TestSandbox sandbox;
    CommaDecimalLocale locale;
    TKlayout layout;
    layout.brand->background = QStringLiteral("image(/logos/logo.png)");
    // The 10.0 forces floating-point division. With 3 / 10 the integer quotient 0 would make alpha
    // 1 instead of 0.7.
    layout.brand->alpha = 1 - 3 / 10.0;
    layout.brand->url = QStringLiteral("https://example.org/");
    // Unlike the background element, the brand writes its empty target too. The anchors, width and
    // height were not set above, so these are the values a new brand holds.
    EXPECT_EQ(layout.brand->GetXml(QStringLiteral("brand")).toStdString(),
        R"x(<brand alpha="0.7" background="image(/logos/logo.png)" anchors="pw-20-w, ph-20-h, pw-20, ph-20" )x"
        R"x(url="https://example.org/" target="" width="100" height="100"/>)x");
}

TEST(Layout, ProgramFolderLayoutReadsAndWritesBackTheSameTree)
{
    testsupport::TestSandbox sandbox;
    const QString source = core::GetTemplateDataFolder() + QStringLiteral("layouts/float_normal.xml");
    TKlayout layout;
    layout.LoadFromFile(source);
    // Spot checks on the loaded tree, because two equally wrong trees would still pass the
    // comparison of texts below.
    EXPECT_EQ(layout.name, QStringLiteral("normal"));
    EXPECT_EQ(layout.navigation->navbottombar->alpha, 0.9);
    EXPECT_EQ(layout.brand->target, QStringLiteral("_blank"));

    const QString copy = sandbox.root() + QStringLiteral("layout.xml");
    layout.SaveToFile(copy);
    TKlayout again;
    again.LoadFromFile(copy);
    EXPECT_EQ(again.SaveXmlText().toStdString(), layout.SaveXmlText().toStdString());
    // Every element and attribute of the authored file survives (the version is the program's own).
    const auto original = core::XmlElement::parse(ReadAll(source));
    // An attribute that reading drops is absent from both layouts above, so comparing them cannot
    // show the loss. Parsing the two files as plain elements can.
    const auto written = core::XmlElement::parse(ReadAll(copy));
    original->setAttribute(QStringLiteral("version"), core::ProgramVersion());
    EXPECT_EQ(written->toXml(false, false).toStdString(), original->toXml(false, false).toStdString());
}

} // namespace
