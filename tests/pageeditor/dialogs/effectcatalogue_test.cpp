/*
 * Compares pairs of text effects, then loads XML effect catalogues and searches them. The
 * comparison builds both effects through one helper, so two sides of a row differ just in the
 * arguments spelled out. The lookup test writes a small catalogue into a sandbox, loads it and
 * asks for items by function name and for speeds by a speed and stagger pair. The last test ties
 * two sources together: names read from the viewer's script are the set that the catalogue in the
 * program folder may draw on.
 */
#include "pageeditor/dialogs/effectcatalogue.h"

#include "core/book/texteffect.h"

#include "support/testsandbox.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// The defaults let a table row spell out just what it varies: effect("fadeIn", 0, 2) differs from
// effect("fadeIn") in the loop alone. The arguments are positional, so reaching a later one means
// repeating the defaults before it.
std::unique_ptr<core::Teffenter> effect(const char* funname, double delay = 0, int loop = 0, double speed = 1,
    double stagger = 0.1, bool rollback = false, double loopdelay = 0)
{
    auto e = std::make_unique<core::Teffenter>();
    e->Setfunname(QLatin1String(funname));
    e->Setdelay(delay);
    e->Setloop(loop);
    e->Setspeed(speed);
    e->Setstagger(stagger);
    e->Setrollback(rollback);
    e->Setloopdelay(loopdelay);
    return e;
}

TEST(EffectCatalogue, EffectsChangedTable)
{
    struct Row {
        const char* what;
        std::unique_ptr<core::Teffenter> before;
        std::unique_ptr<core::Teffenter> after;
        bool changed;
    };
    // Seven rows each vary one field against the same fadeIn, so a comparison that skipped a field
    // fails under that field's name. With "None" or an empty name on both sides, delay 3, loop 4
    // and speed 5 are no change, since no animation uses them.
    Row rows[] = {
        { "same", effect("fadeIn"), effect("fadeIn"), false },
        { "another animation", effect("fadeIn"), effect("flyIn"), true },
        { "another repeat", effect("fadeIn"), effect("fadeIn", 0, 2), true },
        { "another delay", effect("fadeIn"), effect("fadeIn", 0.5), true },
        { "another speed", effect("fadeIn"), effect("fadeIn", 0, 0, 2), true },
        { "another stagger", effect("fadeIn"), effect("fadeIn", 0, 0, 1, 0.3), true },
        { "rollback", effect("fadeIn"), effect("fadeIn", 0, 0, 1, 0.1, true), true },
        { "loop delay", effect("fadeIn"), effect("fadeIn", 0, 0, 1, 0.1, false, 1), true },
        { "None with other values", effect("None"), effect("None", 3, 4, 5), false },
        { "empty name is none too", effect(""), effect("", 3, 4, 5), false },
        { "case of the name", effect("fadeIn"), effect("FadeIn"), true },
    };
    // By reference, because the unique_ptr members make a Row impossible to copy.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(EffectsChanged(*row.before, *row.after), row.changed);
    }
}

TEST(EffectCatalogue, ReadsItemsAndFindsSpeeds)
{
    testsupport::TestSandbox sandbox;
    // Two entries share the name fadeIn: index 1 with three speeds and index 2 with none. The name
    // lookup therefore has to choose, while the speed lookups below go to index 1 directly.
    const QString path = sandbox.writeFile(QStringLiteral("TextEffect.xml"),
        "<?xml version=\"1.0\"?><texteffect><enters>"
        "<effect value=\"None\" funname=\"None\"/>"
        "<effect value=\"Fade\" funname=\"fadeIn\"><speeditem speed=\"0.5\" stagger=\"0.05\"/>"
        "<speeditem speed=\"1\" stagger=\"0.1\"/><speeditem speed=\"2\" stagger=\"0.2\"/></effect>"
        "<effect value=\"Fade again\" funname=\"fadeIn\"/>"
        "</enters><leaves><effect value=\"None\" funname=\"None\"/></leaves></texteffect>");
    core::TKtexteffect catalogue;
    ASSERT_TRUE(LoadEffectCatalogue(path, catalogue));
    ASSERT_EQ(catalogue.enters()->Count(), 3);
    EXPECT_EQ(FindEffectItem(*catalogue.enters(), QStringLiteral("fadeIn")), 2); // the last one
    EXPECT_EQ(FindEffectItem(*catalogue.enters(), QStringLiteral("FadeIn")), -1);
    const core::TKeffect& fade = *catalogue.enters()->GetEffect(1);
    EXPECT_EQ(FindSpeedItem(fade, 2, 0.2), 2);
    EXPECT_EQ(FindSpeedItem(fade, 0.5, 0.05), 0);
    // No entry has speed 7 with stagger 0, so the answer is index 1 instead of -1; an unmatched
    // speed still yields an entry.
    EXPECT_EQ(FindSpeedItem(fade, 7, 0), 1);

    core::TKtexteffect none;
    EXPECT_FALSE(LoadEffectCatalogue(sandbox.root() + QStringLiteral("missing.xml"), none));
    EXPECT_EQ(none.enters()->Count(), 0);
    // The text breaks off inside a tag after the list has opened, so the load fails midway. The
    // count of 0 shows that no half-read entry is left in the caller's catalogue.
    const QString broken = sandbox.writeFile(QStringLiteral("broken.xml"), "<texteffect><enters><effect");
    EXPECT_FALSE(LoadEffectCatalogue(broken, none));
    EXPECT_EQ(none.enters()->Count(), 0);
}

// The animations the book viewer plays, read from its effect table.
QStringList viewerMotions()
{
    const QString source = QString::fromUtf8(testsupport::ReadFile(PAGEWING_SOURCE_DIR "src/viewer/core/effects.js"));
    // Takes what follows the opening marker, up to the first closing brace at the start of a line.
    // If the marker is gone from the script, section() gives an empty string and the list of names
    // comes out empty.
    const QString table = source.section(QStringLiteral("MOTIONS = {"), 1).section(QStringLiteral("\n};"), 0, 0);
    QStringList names;
    // Exactly four spaces before the name pick the table's own keys; keys nested deeper are
    // indented further and do not match. MultilineOption lets ^ match at each line, not just at
    // the start of the text.
    static const QRegularExpression key(QStringLiteral("^    (\\w+):"), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(table); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

TEST(EffectCatalogue, ProgramCatalogueNamesOnlyKnownAnimations)
{
    testsupport::TestSandbox sandbox;
    const QStringList known = viewerMotions();
    // Guards the scraping itself: a changed layout of the script stops the test here, before each
    // catalogue name is reported as unknown.
    ASSERT_TRUE(known.contains(QStringLiteral("fadeIn")));
    core::TKtexteffect catalogue;
    ASSERT_TRUE(LoadEffectCatalogue(testsupport::ProgramFolder() + QStringLiteral("TextEffect.xml"), catalogue));
    for (core::TKeffects* list :
        { static_cast<core::TKeffects*>(catalogue.enters()), static_cast<core::TKeffects*>(catalogue.leaves()) }) {
        ASSERT_GT(list->Count(), 0);
        EXPECT_EQ(list->GetEffect(0)->value(), QLatin1String("None"));
        // Starts at 1 because entry 0 is None, which plays nothing and so needs neither speeds nor
        // an animation in the viewer.
        for (int i = 1; i < list->Count(); ++i) {
            const QString name = list->GetEffect(i)->funname();
            EXPECT_EQ(list->GetEffect(i)->Count(), 3) << name.toStdString();
            EXPECT_TRUE(known.contains(name)) << name.toStdString();
        }
    }
}

} // namespace
