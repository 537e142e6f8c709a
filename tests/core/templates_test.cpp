/*
 * Covers the three lists behind the template chooser: TRecents counts uses and moves entries
 * forward, TTemplatesData merges catalogue files, and TOrders rearranges the style names. Each is
 * filled in memory or from small XML files in a TestSandbox and then compared as a list of short
 * strings, so a failure shows both content and order. The last test reads the shipped templates
 * and checks that the files and styles they name exist.
 */
#include "core/pathgetter.h"
#include "core/templates/orders.h"
#include "core/templates/recents.h"
#include "core/templates/templatesdata.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The result must be kept in a variable before it goes to AddUse, which takes the pointer by
// reference and may empty it.
std::unique_ptr<TRecent> Use(const char* category, const char* value)
{
    auto recent = std::make_unique<TRecent>();
    recent->Category = QString::fromLatin1(category);
    recent->value = QString::fromLatin1(value);
    recent->ImagePath = QStringLiteral("/templates/style/%1/%2.jpg").arg(recent->Category, recent->value);
    return recent;
}

// "value:count" of every entry, front first.
QStringList Entries(const TRecents& recents)
{
    QStringList result;
    for (int i = 0; i < recents.Count(); ++i)
        result << QStringLiteral("%1:%2").arg(recents.Recent(i)->value).arg(recents.Recent(i)->RecentCount);
    return result;
}

// A template without a category shows up with a leading slash, as "/a".
QStringList Names(const TTemplatesData& data)
{
    QStringList result;
    for (int i = 0; i < data.Count(); ++i)
        result << data.Template(i)->category + QLatin1Char('/') + data.Template(i)->value;
    return result;
}

// A new entry is moved into the list and its index returned: 0 for "normal", 1 for "Normal". For a
// repeated use only the count goes up, and the caller keeps its object.
TEST(RecentTemplates, RepeatedUseCountsOneEntry)
{
    testsupport::TestSandbox sandbox;
    TRecents recents;
    for (int i = 0; i < 3; ++i) {
        auto recent = Use("float", "normal");
        EXPECT_EQ(recents.AddUse(recent), 0);
        EXPECT_EQ(recent == nullptr, i == 0) << "only the first use is taken into the list";
    }
    EXPECT_EQ(Entries(recents), QStringList({ QStringLiteral("normal:3") }));
    auto other = Use("float", "Normal");
    EXPECT_EQ(recents.AddUse(other), 1) << "names are compared case-sensitively";
    EXPECT_EQ(Entries(recents), QStringList({ QStringLiteral("normal:3"), QStringLiteral("Normal:1") }));
}

// An entry moves only when its count is greater than that of the one before it, and then by one
// place. From a:3, b:2, c:1 the first use of c makes it equal to b and nothing moves; the second
// passes b and the third passes a.
TEST(RecentTemplates, AnEntryOvertakingItsPredecessorMovesOnePlacePerUse)
{
    testsupport::TestSandbox sandbox;
    TRecents recents;
    for (const char* name : { "a", "b", "c" }) {
        auto recent = Use("float", name);
        recents.AddUse(recent);
    }
    // Counts are set directly to give a falling order to start from; each name was used only once.
    recents.Recent(0)->RecentCount = 3;
    recents.Recent(1)->RecentCount = 2;
    recents.Recent(2)->RecentCount = 1;
    struct Step {
        QStringList after;
    };
    const Step steps[] = {
        { { "a:3", "b:2", "c:2" } }, // equal counts do not swap
        { { "a:3", "c:3", "b:2" } },
        { { "c:4", "a:3", "b:2" } },
        { { "c:5", "a:3", "b:2" } },
    };
    for (const Step& step : steps) {
        auto recent = Use("float", "c");
        // The result is 0 even while c stands third, so for a known entry it does not tell the
        // position.
        EXPECT_EQ(recents.AddUse(recent), 0);
        EXPECT_EQ(Entries(recents), step.after);
    }
}

// The list is normal:2, blue:1. It is compared byte for byte with the golden file and then read
// back, so order and counts must both survive.
TEST(RecentTemplates, RecentTemplatesFileMatchesGolden)
{
    testsupport::TestSandbox sandbox;
    TRecents recents;
    auto first = Use("float", "normal");
    recents.AddUse(first);
    auto again = Use("float", "normal");
    recents.AddUse(again);
    auto second = Use("classic", "blue");
    recents.AddUse(second);
    const QString path = sandbox.userFolder() + QStringLiteral("templates_recent.xml");
    recents.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("templates_recent.xml"), file.readAll());

    TRecents read;
    read.LoadFromFile(path);
    EXPECT_EQ(Entries(read), Entries(recents));
}

// The test framework builds a new fixture for each test, so every test starts with an empty
// templates folder.
class TemplateCatalogues : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& text) const
    {
        return sandbox.writeFile(QStringLiteral("templates/") + QLatin1String(name), text);
    }
    testsupport::TestSandbox sandbox;
};

// Loading adds to the end of the list. The basepath "/elsewhere/" of extra.xml is ignored and
// "/base/" stays; elements are read as both template and Template.
TEST_F(TemplateCatalogues, MergeKeepsFileOrderAndTakesBasepathFromTemplatesXmlOnly)
{
    const QString main = write("templates.xml",
        "<data basepath=\"/base/\"><template category=\"float\" value=\"normal\">"
        "<TemplateFile src=\"layouts/float_normal.xml\" des=\"files/data/layout.xml\"/></template>"
        "<Template category=\"float\" value=\"wide\"/></data>");
    const QString extra
        = write("extra.xml", "<data basepath=\"/elsewhere/\"><template category=\"classic\" value=\"blue\"/></data>");
    TTemplatesData data;
    data.LoadMerge(main);
    data.LoadMerge(extra);
    EXPECT_EQ(Names(data),
        QStringList({ QStringLiteral("float/normal"), QStringLiteral("float/wide"), QStringLiteral("classic/blue") }));
    EXPECT_EQ(data.basepath, QStringLiteral("/base/"));
    ASSERT_EQ(data.Template(0)->Count(), 1);
    EXPECT_EQ(data.Template(0)->File(0)->des, QStringLiteral("files/data/layout.xml"));
}

TEST_F(TemplateCatalogues, UnreadableFileLeavesTheListAsItWas)
{
    TTemplatesData data;
    data.LoadMerge(write("templates.xml", "<data basepath=\"/base/\"><template value=\"a\"/></data>"));
    // The text breaks off after a complete template "b". That one must not be added either, so a
    // file counts only when all of it can be parsed.
    data.LoadMerge(write("templates2.xml", "<data><template value=\"b\"/><template value="));
    data.LoadMerge(sandbox.root() + QStringLiteral("templates/missing.xml"));
    EXPECT_EQ(Names(data), QStringList({ QStringLiteral("/a") }));
}

TEST_F(TemplateCatalogues, OnlyTemplatesFilesOfTheFolderAreMerged)
{
    const struct {
        const char* name;
        bool catalogue;
    } names[] = {
        { "templates.xml", true },
        { "Templates2.XML", true },
        { "templates10.xml", true },
        { "templates_old.xml", false },
        { "templates2b.xml", false },
        { "mytemplates.xml", false },
        { "templates.txt", false },
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(IsTemplateCatalogueName(QString::fromLatin1(n.name)), n.catalogue);
        // Each file holds one template whose value is the file's own name, so the merged list
        // shows which files were read and in what order.
        write(n.name, QByteArray("<data><template value=\"") + n.name + "\"/></data>");
    }
    TTemplatesData data;
    MergeTemplateCatalogues(data, sandbox.root() + QStringLiteral("templates/"));
    // Files are merged in text order without regard to case: "templates10" comes before
    // "Templates2" because 1 sorts before 2, not by number.
    EXPECT_EQ(Names(data),
        QStringList({ QStringLiteral("/templates.xml"), QStringLiteral("/templates10.xml"),
            QStringLiteral("/Templates2.XML") }));
}

// Entry i of the order swaps the style it names with whatever stands at position i. For a, b, c
// with the order b, missing, a: b swaps with a to give b, a, c; "missing" uses up position 1; then
// a swaps with c to give b, c, a.
TEST(StyleOrder, SwapsEachNamedStyleIntoItsPositionAndSkipsEntriesOutsideTheList)
{
    testsupport::TestSandbox sandbox;
    const struct {
        QStringList styles;
        QStringList order;
        QStringList result;
    } cases[] = {
        { { "a", "b", "c" }, { "c", "A" }, { "c", "a", "b" } },
        { { "a", "b" }, { "x", "y", "a" }, { "a", "b" } }, // position 2 is past the end
        { { "a", "b", "c" }, { "b", "missing", "a" }, { "b", "c", "a" } },
        { {}, { "a" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.join(QLatin1Char(',')).toStdString());
        TOrders orders;
        for (const QString& name : c.order) {
            auto order = std::make_unique<TOrder>();
            order->name = name;
            orders.Add(std::move(order));
        }
        QStringList styles = c.styles;
        orders.Reorder(styles);
        EXPECT_EQ(styles, c.result);
    }
}

// The second entry is written as Order and the first as order; both must be read, in file order.
TEST(StyleOrder, ReadsOrderElementsInAnyCase)
{
    testsupport::TestSandbox sandbox;
    TOrders orders;
    orders.LoadFromFile(
        sandbox.writeFile(QStringLiteral("order.xml"), "<orders><order name=\"b\"/><Order name=\"a\"/></orders>"));
    ASSERT_EQ(orders.Count(), 2);
    EXPECT_EQ(orders.Order(1)->name, QStringLiteral("a"));
}

TEST(ProgramTemplates, DefaultTemplateIsListedWithItsFilesAndStyles)
{
    testsupport::TestSandbox sandbox;
    TTemplatesData data;
    MergeTemplateCatalogues(data, core::GetExeTemplatesFolder());
    const int index = Names(data).indexOf(QStringLiteral("float/normal"));
    // The index is used to reach the template, so the test has to stop here if it was not found.
    ASSERT_GE(index, 0);
    const TTemplate& normal = *data.Template(index);
    ASSERT_GT(normal.Count(), 0);
    for (int i = 0; i < normal.Count(); ++i) {
        SCOPED_TRACE(normal.File(i)->src.toStdString());
        EXPECT_TRUE(QFileInfo::exists(core::GetTemplateDataFolder() + normal.File(i)->src));
    }
    TOrders orders;
    orders.LoadFromFile(core::GetTemplateStyleFolder() + QStringLiteral("order.xml"));
    ASSERT_GT(orders.Count(), 0);
    // Reorder skips names it does not find, so a misspelt style in the shipped order.xml would go
    // unnoticed without this check.
    for (int i = 0; i < orders.Count(); ++i)
        EXPECT_TRUE(QFileInfo::exists(core::GetTemplateStyleFolder() + orders.Order(i)->name + QStringLiteral("/")));
    EXPECT_TRUE(QFileInfo::exists(core::GetTemplateStyleFolder() + QStringLiteral("float/normal.jpg")));
}

} // namespace
