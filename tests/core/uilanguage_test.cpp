/*
 * Checks how interface texts are found: an index file names a default language id, the first entry
 * with that id names a language file, and that file supplies constants, menu texts and form
 * elements. Loading throws when a link of this chain is broken, while looking up an unknown name
 * in a loaded language just gives an empty string. The fixture writes both files into a sandbox;
 * one test reads the language shipped with the program instead. The global instance is shared by
 * threads that only read it, so it is loaded before they start and dropped after they end.
 */
#include "core/uilanguage.h"

#include "core/pathgetter.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace core;

namespace {

// The default is not the first entry, and "de" occurs twice, so picking the first line or the last
// match would give the wrong file.
const QByteArray kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages default="de">
  <Language id="en">en.xml</Language>
  <Language id="de">lang/de.xml</Language>
  <Language id="de">other.xml</Language>
</Languages>)";

// Holds a repeated name, texts with blanks around them, and a LANG_ name that stands only under
// Menus, one for each lookup rule tested below.
const QByteArray kGerman = R"(<?xml version="1.0" encoding="UTF-8"?>
<Language Id="Deutsch">
  <Constants>
    <LANG_FINISH>Fertig.</LANG_FINISH>
    <LANG_WAIT>, bitte warten…</LANG_WAIT>
    <LANG_FINISH>Zweiter Eintrag</LANG_FINISH>
    <LANG_INFO> Hinweis  </LANG_INFO>
  </Constants>
  <Menus>
    <MENU_FILE>  Datei  </MENU_FILE>
    <LANG_MENU_ONLY>nur im Menü</LANG_MENU_ONLY>
  </Menus>
</Language>)";

class UILanguageTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;

    // The language text is written to ui/lang/de.xml whatever the index says, so an index that
    // names another file leads to one that does not exist.
    QString writeLanguage(const QByteArray& index = kIndex, const QByteArray& language = kGerman)
    {
        sandbox.writeFile(QStringLiteral("ui/lang/de.xml"), language);
        return sandbox.writeFile(QStringLiteral("ui/UILangCFG.xml"), index);
    }
};

} // namespace

TEST_F(UILanguageTest, IndexGivesTheFirstEntryOfTheDefaultId)
{
    const QString index = writeLanguage();
    TUILanguage language;
    // The entry is relative to the folder of the index, not to the working directory.
    EXPECT_EQ(language.GetLanguageFile(index), sandbox.root() + QStringLiteral("ui/lang/de.xml"));
    EXPECT_EQ(language.DefaultId(), QStringLiteral("de"));
}

TEST_F(UILanguageTest, LoadingFailsWithAnErrorForBadIndexOrLanguageFiles)
{
    struct Case {
        const char* what;
        QByteArray index;
        QByteArray language;
    };
    // Each row spoils a single link and leaves the rest in order, so the exception can come only
    // from the link it names.
    const Case cases[] = {
        { "default matches no id", R"(<L default="fr"><Language id="en">en.xml</Language></L>)", kGerman },
        { "matching entry names no file", R"(<L default="de"><Language id="de"> </Language></L>)", kGerman },
        { "index not well-formed", "<L default=\"de\"><Language id=\"de\">lang/de.xml</L>", kGerman },
        { "language file missing", R"(<L default="de"><Language id="de">lang/none.xml</Language></L>)", kGerman },
        { "language file not well-formed", kIndex, "<Language><Constants></Language>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, so nothing loaded or set by an earlier row can affect the
        // result.
        TUILanguage language;
        EXPECT_THROW(language.LoadFromIndex(writeLanguage(c.index, c.language)), std::runtime_error);
    }
    TUILanguage language;
    EXPECT_THROW(language.LoadFromIndex(sandbox.root() + QStringLiteral("missing/UILangCFG.xml")), std::runtime_error);
}

// An entry that climbs out of the index's folder names no file, even one that exists (or a device that
// never ends); one that only passes through a subfolder stays allowed.
TEST_F(UILanguageTest, AnEntryLeavingTheIndexFolderNamesNoFile)
{
    // The target exists and is a valid language file one level above the index. If the entry were
    // followed, loading would succeed, so the exception below comes from the path rule and not
    // from a missing file.
    sandbox.writeFile(QStringLiteral("outside.xml"), kGerman);
    struct Case {
        const char* what;
        const char* entry;
        const char* file; // relative to the sandbox; "" for none
    };
    // What counts is whether the path climbs above the index folder, not whether it contains "..".
    // The accepted paths come back as written, joined to the folder without being tidied, hence
    // the "lang/.." and the double slash in the expected values.
    const Case cases[] = {
        { "parent folder", "../outside.xml", "" },
        { "down and further up", "lang/../../outside.xml", "" },
        { "backslashes", "..\\outside.xml", "" },
        { "down and back", "lang/../lang/de.xml", "ui/lang/../lang/de.xml" },
        { "a rooted path stays below", "/lang/de.xml", "ui//lang/de.xml" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString index
            = writeLanguage(QByteArray(R"(<L default="de"><Language id="de">)") + c.entry + "</Language></L>", kGerman);
        TUILanguage language;
        // Qt treats a null and an empty QString as equal, so this comparison accepts either as "no
        // file".
        const QString expected = *c.file ? sandbox.root() + QLatin1String(c.file) : QString();
        EXPECT_EQ(language.GetLanguageFile(index), expected);
        if (expected.isEmpty())
            EXPECT_THROW(language.LoadFromIndex(index), std::runtime_error);
        else
            EXPECT_NO_THROW(language.LoadFromIndex(index));
    }
}

TEST_F(UILanguageTest, LookupsAreExactUntrimmedAndKeptApartBySection)
{
    TUILanguage language;
    language.LoadFromIndex(writeLanguage());
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_FINISH")), QStringLiteral("Fertig.")); // first one wins
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_INFO")), QStringLiteral(" Hinweis  "));
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_WAIT")), QStringLiteral(", bitte warten…"));
    EXPECT_EQ(language.GetMenuText(QStringLiteral("MENU_FILE")), QStringLiteral("  Datei  "));
    // The name exists, but only under Menus. The next line checks the same separation from the
    // other side.
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_MENU_ONLY")), QString());
    EXPECT_EQ(language.GetMenuText(QStringLiteral("LANG_FINISH")), QString());
    // Differs from an existing name only in case, so names are matched case-sensitively.
    EXPECT_EQ(language.GetConstant(QStringLiteral("lang_finish")), QString());
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_MISSING")), QString());
}

TEST_F(UILanguageTest, MissingSectionsGiveEmptyLookups)
{
    TUILanguage language;
    // Has no Constants section and no form elements. Loading still succeeds, and only the lookups
    // in the missing parts come back empty.
    language.LoadFromIndex(writeLanguage(kIndex, R"(<Language Id="x"><Menus><MENU_A>a</MENU_A></Menus></Language>)"));
    EXPECT_EQ(language.GetConstant(QStringLiteral("MENU_A")), QString());
    EXPECT_EQ(language.GetMenuText(QStringLiteral("MENU_A")), QStringLiteral("a"));
    EXPECT_TRUE(language.FormElement(QStringLiteral("TMainForm")).isNull());
}

TEST_F(UILanguageTest, GlobalLookupsWorkFromSeveralThreads)
{
    // Loaded completely before the first thread starts; from then on the threads only read it.
    GlobalUILanguage = std::make_unique<TUILanguage>();
    GlobalUILanguage->LoadFromIndex(writeLanguage());
    // The threads only count mismatches, and the single check happens on the test's own thread
    // after they have been joined.
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 2000; ++i) {
                // Asks for a constant, a menu text and an unknown name in each round, so found and
                // missing names are mixed across the threads.
                if (GetLangConstant(QStringLiteral("LANG_FINISH")) != QStringLiteral("Fertig.")
                    || GetLangMenu(QStringLiteral("MENU_FILE")) != QStringLiteral("  Datei  ")
                    || !GetLangConstant(QStringLiteral("LANG_NONE")).isEmpty())
                    ++wrong;
            }
        });
    }
    // The instance may be destroyed only after all readers have ended, so the join comes before
    // the reset.
    for (std::thread& thread : threads)
        thread.join();
    GlobalUILanguage.reset();
    EXPECT_EQ(wrong.load(), 0);
    // Without an instance the global function gives an empty string, so callers need no check of
    // their own.
    EXPECT_EQ(GetLangConstant(QStringLiteral("LANG_FINISH")), QString()); // nothing loaded
}

TEST_F(UILanguageTest, ProgramFolderLanguageLoadsWithItsEnglishTexts)
{
    TUILanguage language;
    language.LoadFromIndex(ExeFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    EXPECT_EQ(language.GetConstant(QStringLiteral("LANG_CONNECT_SERVER")),
        QStringLiteral("Connecting to server, please wait..."));
    // The blanks belong to the text in the file and are kept on loading.
    EXPECT_EQ(language.GetMenuText(QStringLiteral("MENU_FILE")), QStringLiteral("    File   "));
    // The constant is one text holding a comma-separated list, and code that picks entries by
    // position relies on there being ten.
    EXPECT_EQ(
        SplitLangString(language.GetConstant(QStringLiteral("CONST_PE_PAGEPROP_POS")), QStringLiteral(",")).size(), 10);
}

TEST(SplitLangString, FollowsSplitStringRules)
{
    struct Case {
        const char* what;
        QString text;
        QStringList pieces;
    };
    // Empty pieces are dropped except the last one, which is kept even when empty. So "a,,b,"
    // gives a, b and an empty piece, and an empty text gives one empty piece, not an empty list.
    // Pieces are not trimmed either: " custom" keeps its blank.
    const Case cases[] = {
        { "empty pieces dropped, last kept", QStringLiteral("a,,b,"), { "a", "b", "" } },
        { "no delimiter", QStringLiteral("abc"), { "abc" } },
        { "leading delimiter", QStringLiteral(",a"), { "a" } },
        { "empty text", QString(), { "" } },
        { "blanks are not empty", QStringLiteral("left top, custom"), { "left top", " custom" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitLangString(c.text, QStringLiteral(",")), c.pieces);
    }
}
