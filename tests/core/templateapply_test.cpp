/*
 * Follows a template from the gallery into a book. Catalogues are merged into TTemplatesData,
 * FindTemplate picks an entry, CopyTemplateFiles brings its files into the work folder, and
 * ReadLayoutIntoProject takes the background and title font from a layout file. TRecents supplies
 * the gallery's "recent" group and leads a recent entry back to its real group. Most tests build
 * small folders in a TestSandbox; the ProgramTemplates tests read the templates that ship with the
 * program, so they fail when a shipped file is missing or changed.
 */
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/templates/recents.h"
#include "core/templates/templateapply.h"
#include "core/templates/templategallery.h"
#include "core/templates/templatesdata.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using testsupport::ReadFile;

namespace {

// The title font is the same in every layout, so tests can vary the background alone. The
// background goes into the attribute unescaped and must hold no quotes, ampersands or angle
// brackets.
QByteArray layoutWith(const QByteArray& background)
{
    return "<layout name=\"t\" category=\"c\"><megazine><megazinebg background=\"" + background
        + "\"/></megazine><navigation><title color=\"255\" font=\"Georgia\" size=\"17\" bold=\"false\" "
          "underline=\"true\" italic=\"true\" url=\"\"/></navigation></layout>";
}

// AddUse may take the entry out of the pointer it is given, so each use needs a fresh TRecent.
// Calling this with uses = 3 leaves one entry with a count of 3.
void addUse(TRecents& recents, const QString& category, const QString& value, const QString& picture, int uses)
{
    for (int i = 0; i < uses; ++i) {
        auto recent = std::make_unique<TRecent>();
        recent->Category = category;
        recent->value = value;
        recent->ImagePath = picture;
        recents.AddUse(recent);
    }
}

} // namespace

// The order file swaps styles into place, ignoring case. From Alpha, beta, Gamma, the entry
// "gamma" swaps Gamma with Alpha, "BETA" already stands at position 1, and "missing" is skipped,
// which gives Gamma, beta, Alpha.
TEST(TemplateGallery, StylesInOrderRecentOnlyWhenUsedAndPictured)
{
    testsupport::TestSandbox sandbox;
    const QString style = sandbox.root() + QStringLiteral("templates/style/");
    for (const char* picture : { "Alpha/one.jpg", "Alpha/two.jpg", "beta/b.jpg", "Gamma/g.jpg", "Gamma/notes.txt" })
        sandbox.writeFile(QStringLiteral("templates/style/") + QLatin1String(picture), "jpg");
    sandbox.writeFile(QStringLiteral("templates/style/order.xml"),
        "<orders><Order name=\"gamma\"/><Order name=\"BETA\"/><Order name=\"missing\"/></orders>");
    TRecents recents;
    addUse(recents, QStringLiteral("Alpha"), QStringLiteral("one"), style + QStringLiteral("Alpha/one.jpg"), 3);
    addUse(recents, QStringLiteral("beta"), QStringLiteral("b"), style + QStringLiteral("beta/b.jpg"), 2);
    // Gone has the highest count but its picture is never written, so it must not show up in the
    // recent group.
    addUse(recents, QStringLiteral("Gone"), QStringLiteral("gone"), style + QStringLiteral("Gone/gone.jpg"), 5);

    const TemplateGallery gallery = BuildTemplateGallery(style, recents);
    EXPECT_EQ(gallery.groups, (QStringList { "recent", "Gamma", "beta", "Alpha" }));
    QStringList items;
    // The group of an item is an index into gallery.groups: 0 is "recent" and 1 is Gamma here. An
    // item can appear twice, as "one" does under 0 and under 3. The text file notes.txt gives no
    // item.
    for (const GalleryItem& item : gallery.items)
        items << QStringLiteral("%1:%2").arg(item.group).arg(item.name);
    EXPECT_EQ(items, (QStringList { "0:one", "0:b", "1:g", "2:b", "3:one", "3:two" }))
        << "recent from the first use, most used first, never without its picture";

    // All five entries are used equally and have their picture, so only the limit of four can drop
    // one.
    TRecents many;
    for (const char* name : { "a", "b", "c", "d", "e" }) {
        const QString picture = sandbox.writeFile(QStringLiteral("p/%1.jpg").arg(QLatin1String(name)), "jpg");
        addUse(many, QStringLiteral("Alpha"), QString::fromLatin1(name), picture, 3);
    }
    EXPECT_EQ(RecentGalleryItems(many).size(), 4);
}

// A catalogue is named "templates", optional digits and ".xml", so templates_old.xml stays out and
// the count is 2. Lookup ignores the case of both category and value.
TEST(TemplateGallery, CataloguesMergedByName)
{
    testsupport::TestSandbox sandbox;
    const QByteArray one = "<data><Template category=\"a\" value=\"x\"/></data>";
    sandbox.writeFile(QStringLiteral("t/templates.xml"), one);
    sandbox.writeFile(QStringLiteral("t/templates10.xml"), "<data><Template category=\"b\" value=\"ten\"/></data>");
    sandbox.writeFile(QStringLiteral("t/templates_old.xml"), "<data><Template category=\"c\" value=\"old\"/></data>");
    TTemplatesData data;
    MergeTemplateCatalogues(data, sandbox.root() + QStringLiteral("t/"));
    ASSERT_EQ(data.Count(), 2);
    EXPECT_NE(FindTemplate(data, QStringLiteral("B"), QStringLiteral("TEN")), nullptr);
    EXPECT_EQ(FindTemplate(data, QStringLiteral("c"), QStringLiteral("old")), nullptr);
}

TEST(TemplateApply, CopiesIntoTheWorkFolderOnlyAndKeepsTheLayoutWhenAsked)
{
    testsupport::TestSandbox sandbox;
    const QString root = sandbox.root();
    sandbox.writeFile(QStringLiteral("exe/templates/data/layouts/blue.xml"), layoutWith("color(255)"));
    sandbox.writeFile(QStringLiteral("exe/templates/data/blue/buttons/up.png"), "up");
    sandbox.writeFile(QStringLiteral("exe/templates/data/blue/skin/bar.png"), "bar");
    sandbox.writeFile(QStringLiteral("exe/secret.txt"), "secret");
    sandbox.writeFile(QStringLiteral("work/files/data/layout.xml"), "project's own");
    sandbox.writeFile(QStringLiteral("work/files/assets/buttons/stale.png"), "stale");
    // The link lies inside the work folder but leads out of it. A destination such as
    // files/link/linked.xml looks harmless as text, so checking the path for ".." alone would not
    // stop the copy.
    QFile::link(root + QStringLiteral("outside"), root + QStringLiteral("work/files/link"));
    QDir().mkpath(root + QStringLiteral("outside"));
    sandbox.writeFile(QStringLiteral("t.xml"),
        "<data><Template category=\"Blue\" value=\"Plain\">"
        "<TemplateFile src=\"layouts/blue.xml\" des=\"files/data/layout.xml\"/>"
        "<TemplateFile src=\"blue/buttons\" des=\"files/assets/buttons\"/>"
        "<TemplateFile src=\"blue/skin\" des=\"files/assets/skin\"/>"
        "<TemplateFile src=\"../secret.txt\" des=\"files/s.txt\"/>"
        "<TemplateFile src=\"layouts/blue.xml\" des=\"../escaped.xml\"/>"
        "<TemplateFile src=\"layouts/blue.xml\" des=\""
            + root.toUtf8()
            + "abs.xml\"/>"
              "<TemplateFile src=\"layouts/blue.xml\" des=\"files/link/linked.xml\"/>"
              "</Template></data>");
    TTemplatesData data;
    data.LoadMerge(root + QStringLiteral("t.xml"));
    const TTemplate* plain = FindTemplate(data, QStringLiteral("blue"), QStringLiteral("plain"));
    ASSERT_NE(plain, nullptr);
    // The order is the program's templates folder, its data folder and the work folder. While the
    // catalogue has no basepath, a src is read from the data folder: layouts/blue.xml is
    // exe/templates/data/layouts/blue.xml.
    const TemplateFolders folders { root + QStringLiteral("exe/templates/"),
        root + QStringLiteral("exe/templates/data/"), root + QStringLiteral("work/") };

    // With the last argument true the project's layout.xml survives, and copied folders are merged
    // into what is there: up.png arrives and stale.png stays. Destinations outside the work folder
    // are passed over without turning the result to false.
    EXPECT_TRUE(CopyTemplateFiles(data, *plain, folders, true));
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/data/layout.xml")), "project's own");
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/assets/buttons/up.png")), "up");
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/assets/buttons/stale.png")), "stale");

    // With false the layout is overwritten and a destination folder is replaced as a whole, so
    // stale.png from the former template goes.
    EXPECT_TRUE(CopyTemplateFiles(data, *plain, folders, false));
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/data/layout.xml")), layoutWith("color(255)"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("work/files/assets/buttons/stale.png")));
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/assets/skin/bar.png")), "bar");
    // Checked after both calls, so neither mode may have written one of these.
    for (const char* never : { "work/files/s.txt", "escaped.xml", "abs.xml", "outside/linked.xml" })
        EXPECT_FALSE(QFileInfo::exists(root + QLatin1String(never))) << never;

    // A relative basepath is read against the program's templates folder.
    sandbox.writeFile(QStringLiteral("exe/templates/other/layouts/blue.xml"), layoutWith("color(7)"));
    data.basepath = QStringLiteral("other");
    // The result is false, yet the layout listed ahead of the missing folders has been copied and
    // stays. A caller can't take false to mean that the work folder is unchanged.
    EXPECT_FALSE(CopyTemplateFiles(data, *plain, folders, false)) << "its button and skin folders are missing";
    EXPECT_EQ(ReadFile(root + QStringLiteral("work/files/data/layout.xml")), layoutWith("color(7)"));
}

// Type 0 is a picture, 1 a colour and 2 a gradient. A background that can't be parsed, such as a
// colour given as a word or a gradient with the fraction 1.5, leaves the type and both colours as
// they were.
TEST(TemplateApply, LayoutReadBackIntoTheSettings)
{
    testsupport::TestSandbox sandbox;
    const struct {
        const char* what;
        QByteArray background;
        int type;
        QString image;
        qint64 colour1;
        qint64 colour2;
    } rows[] = {
        { "picture", "image(files/assets/skin/bg.jpg)", 0, "files/assets/skin/bg.jpg", 0, 10066329 },
        { "colour", "color(255)", 1, "", 255, 10066329 },
        { "gradient", "gradient(linear,16711680,65280)", 2, "", 16711680, 65280 },
        { "malformed colour", "color(red)", 7, "", 0, 10066329 },
        { "malformed gradient", "gradient(linear,1.5,2)", 7, "", 0, 10066329 },
        { "empty", "", 7, "", 0, 10066329 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TProject project;
        // No readable background gives type 7, so finding it afterwards proves that the type was
        // not touched.
        project.Backgd()->SetAType(7);
        const QString file = sandbox.writeFile(QStringLiteral("layout.xml"), layoutWith(row.background));
        // A malformed or empty background does not fail the call, and the title font below is
        // still read.
        ASSERT_TRUE(ReadLayoutIntoProject(project, file));
        EXPECT_EQ(project.Backgd()->AType(), row.type);
        EXPECT_EQ(project.Backgd()->ImagePath(), row.image);
        EXPECT_EQ(project.Backgd()->UseBackImg(), row.type == 0);
        // Background colours are stored as the layout writes them, 255 as 255, unlike the title
        // colour below, where 255 becomes 0xFF0000. The second colour keeps its default of
        // 10066329 unless a gradient sets it.
        EXPECT_EQ(project.Backgd()->BackColor1(), row.colour1);
        EXPECT_EQ(project.Backgd()->BackColor2(), row.colour2);
        EXPECT_EQ(project.MyFont()->Name(), QStringLiteral("Georgia"));
        EXPECT_EQ(project.MyFont()->Size(), 17);
        EXPECT_TRUE(project.MyFont()->GetItalic());
        EXPECT_EQ(project.MyFont()->Color(), 0xFF0000) << "red in the layout, stored with red and blue swapped";
    }
    TProject project;
    EXPECT_FALSE(ReadLayoutIntoProject(project, sandbox.root() + QStringLiteral("none.xml")));

    // after a picture background, a template's colour or gradient is no picture any more
    for (const QByteArray& background : { QByteArray("color(255)"), QByteArray("gradient(radial,1,2)") }) {
        SCOPED_TRACE(background.constData());
        // The type and the picture flag are separate settings. If only the type changed, the book
        // would still count as having a picture background.
        TProject pictured;
        pictured.Backgd()->SetUseBackImg(true);
        pictured.Backgd()->SetAType(0);
        ASSERT_TRUE(
            ReadLayoutIntoProject(pictured, sandbox.writeFile(QStringLiteral("layout.xml"), layoutWith(background))));
        EXPECT_FALSE(pictured.Backgd()->UseBackImg());
        EXPECT_NE(pictured.Backgd()->AType(), 0);
    }
}

// The user is told which of the book's settings a chosen template replaced, and only those.
TEST(TemplateApply, TheSettingsATemplateReplacedAreNamed)
{
    // Each row first gives the book a look and then lets the same template overwrite it. The
    // template's look is Georgia, a title colour stored as 0xFF0000 and a background of type 1, so
    // Arial, 0x00FF00 and type 2 each differ in one setting.
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.writeFile(QStringLiteral("layout.xml"), layoutWith("color(255)"));
    const struct {
        const char* what;
        std::function<void(TProject&)> before; // the book's settings before the template
        QStringList replaced;
    } rows[] = {
        { "the template's own look already", [&](TProject& p) { ReadLayoutIntoProject(p, file); }, {} },
        { "another title font",
            [&](TProject& p) {
                ReadLayoutIntoProject(p, file);
                p.MyFont()->SetName(QStringLiteral("Arial"));
            },
            { "title font" } },
        { "another title colour and background",
            [&](TProject& p) {
                ReadLayoutIntoProject(p, file);
                p.MyFont()->SetColor(0x00FF00);
                p.Backgd()->SetAType(2);
            },
            { "title colour", "background" } },
        { "a fresh book", [](TProject&) {}, { "title font", "title colour", "background" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TProject project;
        row.before(project);
        // The look has to be taken before the layout is read, because reading overwrites the
        // settings it is compared with.
        const TemplateLook before = TemplateLookOf(project);
        ASSERT_TRUE(ReadLayoutIntoProject(project, file));
        EXPECT_EQ(ReplacedSettings(before, TemplateLookOf(project)), row.replaced);
    }
}

// The "recent" group is no category of its own, so the value is looked up among the recent
// entries: Plain leads to Blue. Any real group is returned as given even if the value is also a
// recent one, and an unknown value leaves "recent" as it is.
TEST(TemplateApply, RecentResolvesToItsGroup)
{
    TRecents recents;
    addUse(recents, QStringLiteral("Blue"), QStringLiteral("Plain"), QString(), 1);
    EXPECT_EQ(ResolveTemplateGroup(recents, QStringLiteral("recent"), QStringLiteral("Plain")), QStringLiteral("Blue"));
    EXPECT_EQ(ResolveTemplateGroup(recents, QStringLiteral("float"), QStringLiteral("Plain")), QStringLiteral("float"));
    EXPECT_EQ(ResolveTemplateGroup(recents, QStringLiteral("recent"), QStringLiteral("x")), QStringLiteral("recent"));
}

TEST(ProgramTemplates, EveryShippedTemplateAppliesWithItsOwnBackground)
{
    testsupport::TestSandbox sandbox;
    TTemplatesData data;
    MergeTemplateCatalogues(data, GetExeTemplatesFolder());
    TRecents recents;
    const TemplateGallery gallery = BuildTemplateGallery(GetTemplateStyleFolder(), recents);
    // The "recent" group is listed first even with no recent entries, which keeps the other
    // groups' indexes the same.
    EXPECT_EQ(gallery.groups, (QStringList { "recent", "float", "classic" }));
    const struct {
        const char* group;
        const char* name;
        // Same numbers as AType: 0 picture, 1 colour, 2 gradient.
        int backgroundKind;
    } shipped[] = {
        { "float", "normal", 2 },
        { "float", "ocean", 0 },
        { "classic", "paper", 1 },
        { "classic", "night", 2 },
    };
    // With no recent entries the items are style pictures only, so a picture added without a row
    // here fails the test.
    ASSERT_EQ(gallery.items.size(), std::size(shipped)) << "each gallery picture is a shipped template";
    for (const auto& row : shipped) {
        SCOPED_TRACE(std::string(row.group) + "/" + row.name);
        const TTemplate* found = FindTemplate(data, QLatin1String(row.group), QLatin1String(row.name));
        ASSERT_NE(found, nullptr);
        // Each template gets a work folder of its own, so a file left by one can't hide its
        // absence from the next.
        const QString work = sandbox.root() + row.group + u'_' + row.name + u'/';
        ASSERT_TRUE(CopyTemplateFiles(data, *found, TemplateFolders::Current(work), false));
        for (const char* part : { "files/assets/buttons/up.png", "files/assets/skin/bar.png" })
            EXPECT_FALSE(QImage(work + QLatin1String(part)).isNull()) << part;
        TProject project;
        // Starting from 7 makes sure that the type found below came from the shipped layout.
        project.Backgd()->SetAType(7);
        ASSERT_TRUE(ReadLayoutIntoProject(project, work + QStringLiteral("files/data/layout.xml")));
        EXPECT_EQ(project.Backgd()->AType(), row.backgroundKind);
        if (row.backgroundKind == 0)
            EXPECT_FALSE(QImage(work + project.Backgd()->ImagePath()).isNull()) << "the picture travels with it";
    }
}

// Every picture is found by its thumbnail, which must have a full picture as .jpg or .png and an
// .ini beside it that sets the fill to Tile or Stretch.
TEST(ProgramTemplates, BackgroundsOfThePickerHaveTheirPictureAndFill)
{
    testsupport::TestSandbox sandbox;
    const QString root = GetTemplateDataFolder() + QStringLiteral("backgrounds/");
    const QStringList categories = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The lower bounds here and at the end keep the test from passing on an empty or missing
    // folder, where the loops would check nothing.
    EXPECT_GE(categories.size(), 2);
    int pictures = 0;
    for (const QString& category : categories) {
        for (const QFileInfo& thumb : QDir(root + category).entryInfoList({ QStringLiteral("*_thumb.jpg") })) {
            SCOPED_TRACE(thumb.fileName().toStdString());
            ++pictures;
            // Cuts the 10 characters of "_thumb.jpg", so sky_thumb.jpg gives the base sky for its
            // sibling files.
            const QString base = thumb.filePath().chopped(int(qstrlen("_thumb.jpg")));
            EXPECT_TRUE(
                !QImage(base + QStringLiteral(".jpg")).isNull() || !QImage(base + QStringLiteral(".png")).isNull());
            const QByteArray ini = testsupport::ReadFile(base + QStringLiteral(".ini"));
            EXPECT_TRUE(ini.contains("[info]") && (ini.contains("filltype=Tile") || ini.contains("filltype=Stretch")));
        }
    }
    EXPECT_GE(pictures, 4);
}
