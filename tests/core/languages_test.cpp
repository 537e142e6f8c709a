/*
 * Exercises language folders, flags and interface texts against a small tree of program, user and
 * project folders. LanguageFolders builds that tree anew for each test that uses it. The tests
 * then look up, add, delete or prepare languages and check the disk as well as the results,
 * because a refused or failed call must leave nothing half-made. The last test needs just one file
 * and checks how edits find their elements.
 */
#include "core/languages/interfacefiles.h"
#include "core/languages/languageedit.h"

#include "support/readonlyfolder.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace core;
using testsupport::ReadFile;

namespace {

// A program folder with en and de and their flags, an empty user folder, and a project with its own "xx".
struct LanguageFolders {
    // Must stay the first member: members are initialised in the order of declaration, and both
    // roots and project take their paths from it.
    testsupport::TestSandbox sandbox;
    LanguageRoots roots { sandbox.root() + QStringLiteral("exe/langs/"), sandbox.root() + QStringLiteral("exe/flags/"),
        sandbox.root() + QStringLiteral("user/langs/"), sandbox.root() + QStringLiteral("user/flags/") };
    QString project = sandbox.root() + QStringLiteral("work/files/langs/");

    // The user's language folder is created empty, but the folder for user flags is not, so
    // storing the first flag has to create it.
    LanguageFolders()
    {
        for (const char* code : { "en", "de" }) {
            const QString c = QString::fromLatin1(code);
            language(QStringLiteral("exe/langs/") + c, c);
            flag(QStringLiteral("exe/flags/") + c + QStringLiteral(".png"), Qt::blue);
        }
        flag(QStringLiteral("exe/flags/none.png"), Qt::gray);
        language(QStringLiteral("work/files/langs/xx"), QStringLiteral("xx"));
        QDir().mkpath(roots.userLangs);
    }
    // Both files carry the code in their root element. In megazine.xml the language's own name
    // comes first and "Next" second, and the tests rely on that order when they index the texts.
    void language(const QString& folder, const QString& code) const
    {
        sandbox.writeFile(folder + QStringLiteral("/megazine.xml"),
            QStringLiteral("<lang id=\"%1\"><text name=\"LNG_LANGUAGE_NAME\" label=\"Name\">%1</text>"
                           "<text name=\"LNG_NEXT\" label=\"Next page\">Next</text></lang>")
                .arg(code)
                .toUtf8());
        sandbox.writeFile(folder + QStringLiteral("/zoom.xml"),
            QStringLiteral("<lang id=\"%1\"><text name=\"LNG_ZOOM\" label=\"Zoom in\">Zoom</text></lang>")
                .arg(code)
                .toUtf8());
    }
    QString flag(const QString& relative, Qt::GlobalColor colour, int size = 24) const
    {
        const QString path = sandbox.root() + relative;
        // QImage::save does not create missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(size, size, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(path);
        return path;
    }
};

} // namespace

TEST(LanguageFolders, CodesMatchWholeAndFlagsAreLowerCase)
{
    LanguageFolders f;
    f.language(QStringLiteral("exe/langs/ben"), QStringLiteral("ben"));
    f.language(QStringLiteral("exe/langs/en-gb"), QStringLiteral("en-gb"));
    const QStringList codes { QStringLiteral("ben"), QStringLiteral("en-gb") };
    // "en" is part of both codes but equal to neither, so it must not be found. Case is ignored,
    // as "EN-GB" shows.
    EXPECT_EQ(IndexOfLanguageCode(codes, QStringLiteral("en")), -1);
    EXPECT_EQ(IndexOfLanguageCode(codes, QStringLiteral("EN-GB")), 1);
    EXPECT_EQ(LanguageFolder(f.roots, QStringLiteral("EN")), f.roots.programLangs + QStringLiteral("en/"));
    // A code that leads out of the language folder gives an empty path.
    EXPECT_EQ(LanguageFolder(f.roots, QStringLiteral("../en")), QString());
    EXPECT_EQ(FlagFile(f.roots, QStringLiteral("DE")), f.roots.programFlags + QStringLiteral("de.png"));
    // "ben" has a folder but no flag of its own, so the neutral picture stands in.
    EXPECT_EQ(FlagFile(f.roots, QStringLiteral("ben")), f.roots.programFlags + QStringLiteral("none.png"));

    // The editor lists "en" although "ben" and "en-gb" are there too, and copies the project-only language.
    const QList<LanguageRow> rows
        = PrepareLanguageRows(f.roots, { QStringLiteral("en"), QStringLiteral("xx"), QStringLiteral("en") }, f.project);
    // A "+" marks a ticked row. The requested codes come first in their given order, with "en"
    // listed once although it was named twice, and the remaining languages follow sorted and
    // unticked.
    QStringList listed;
    for (const LanguageRow& row : rows)
        listed << row.code + (row.ticked ? QStringLiteral("+") : QString());
    EXPECT_EQ(listed.join(u' '), QStringLiteral("en+ xx+ ben de en-gb"));
    // "xx" existed only in the project. Preparing the rows copied it to the user's folder, where
    // the lookup below now finds it.
    EXPECT_TRUE(QFileInfo(f.roots.userLangs + QStringLiteral("xx/megazine.xml")).isFile());
    EXPECT_EQ(LanguageFolder(f.roots, QStringLiteral("xx")), f.roots.userLangs + QStringLiteral("xx/"));
    EXPECT_EQ(TickedLanguageCodes(rows), (QStringList { QStringLiteral("en"), QStringLiteral("xx") }));
}

TEST(LanguageFolders, AddCopiesStampsAndPlacesTheFlag)
{
    LanguageFolders f;
    const QString outside = f.flag(QStringLiteral("pictures/mine.png"), Qt::green, 64);
    // The folder keeps the code as typed, "Pt", while its flag is stored in lower case as pt.png.
    // Choosing a program flag for "it" stores nothing, so its lookup ends at none.png and not at
    // de.png.
    const struct {
        const char* what;
        QString code;
        QString flag;
        QString expectedFlag;
    } rows[] = {
        { "an outside flag becomes the user's 24 x 24 flag", QStringLiteral("Pt"), outside,
            f.roots.userFlags + QStringLiteral("pt.png") },
        { "a program flag is not copied", QStringLiteral("it"), f.roots.programFlags + QStringLiteral("de.png"),
            f.roots.programFlags + QStringLiteral("none.png") },
        { "no flag keeps none.png", QStringLiteral("sv"), QString(),
            f.roots.programFlags + QStringLiteral("none.png") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const AddLanguageOutcome outcome = AddLanguage(f.roots, { row.code, QStringLiteral("de"), row.flag });
        ASSERT_EQ(outcome.status, AddLanguageOutcome::Added) << outcome.messageKey.toStdString();
        const QString folder = f.roots.userLangs + row.code + u'/';
        const QByteArray magazine = ReadFile(folder + QStringLiteral("megazine.xml"));
        EXPECT_TRUE(magazine.contains("id=\"" + row.code.toUtf8() + "\"")) << magazine.constData();
        const QList<InterfaceText> texts = ReadInterfaceTexts(folder + QStringLiteral("megazine.xml"));
        ASSERT_EQ(texts.size(), 2);
        // The text holding the language's name is replaced by the new code, while the other texts
        // are copied as they are.
        EXPECT_EQ(texts[0].text, row.code) << "LNG_LANGUAGE_NAME names the new language";
        EXPECT_EQ(texts[1].text, QStringLiteral("Next"));
        EXPECT_TRUE(ReadFile(folder + QStringLiteral("zoom.xml")).contains("id=\"" + row.code.toUtf8() + "\""));
        EXPECT_EQ(FlagFile(f.roots, row.code), row.expectedFlag);
        // The source must stay untouched, since only the copy is stamped with the new code.
        EXPECT_EQ(ReadFile(f.roots.programLangs + QStringLiteral("de/megazine.xml")).count("id=\"de\""), 1);
    }
    // The outside picture was 64 x 64, so it was scaled and not merely copied.
    EXPECT_EQ(QImage(f.roots.userFlags + QStringLiteral("pt.png")).size(), QSize(24, 24));
    EXPECT_FALSE(QFileInfo::exists(f.roots.userFlags + QStringLiteral("it.png")));
    // Hidden entries are included so that a leftover temporary folder would show up too. Sorting
    // respects case, hence "Pt" before "it".
    QStringList made = QDir(f.roots.userLangs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    made.sort();
    EXPECT_EQ(made, (QStringList { QStringLiteral("Pt"), QStringLiteral("it"), QStringLiteral("sv") }))
        << "nothing half-made beside them";
}

TEST(LanguageFolders, RefusalsLeaveNothingBehind)
{
    LanguageFolders f;
    const QString outside = f.flag(QStringLiteral("pictures/mine.png"), Qt::green);
    const struct {
        const char* what;
        QString code;
        QString copyFrom;
        QString key;
    } adds[] = {
        { "existing program code", QStringLiteral("DE"), QStringLiteral("en"), QStringLiteral("LANG_LANG_EXIST") },
        { "empty code", QString(), QStringLiteral("en"), QStringLiteral("LANG_CODE_INVALID") },
        { "climbing code", QStringLiteral("../x"), QStringLiteral("en"), QStringLiteral("LANG_CODE_INVALID") },
        { "code with a slash", QStringLiteral("a/b"), QStringLiteral("en"), QStringLiteral("LANG_CODE_INVALID") },
        { "17 characters", QStringLiteral("abcdefghijklmnopq"), QStringLiteral("en"),
            QStringLiteral("LANG_CODE_INVALID") },
        { "copy from nothing", QStringLiteral("fi"), QStringLiteral("zz"), QStringLiteral("LANG_ADDLANG_FAIL") },
    };
    for (const auto& row : adds) {
        SCOPED_TRACE(row.what);
        // Each case also passes an outside flag, so a flag stored before the code was checked
        // would be found in the flag folder.
        const AddLanguageOutcome outcome = AddLanguage(f.roots, { row.code, row.copyFrom, outside });
        EXPECT_EQ(outcome.status, AddLanguageOutcome::Refused);
        EXPECT_EQ(outcome.messageKey, row.key);
        EXPECT_TRUE(QDir(f.roots.userFlags).isEmpty()) << "no flag written before the refusal";
        EXPECT_TRUE(QDir(f.roots.userLangs).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    const struct {
        const char* what;
        QString code;
        QString key;
    } deletes[] = {
        { "English", QStringLiteral("En"), QStringLiteral("LANG_DELENG_ERROR") },
        { "a program language", QStringLiteral("de"), QStringLiteral("LANG_DELPROG_ERROR") },
        { "a climbing code", QStringLiteral(".."), QStringLiteral("LANG_CODE_INVALID") },
    };
    for (const auto& row : deletes) {
        SCOPED_TRACE(row.what);
        // The result is the key of the message to show, and an empty string means the language was
        // deleted.
        EXPECT_EQ(DeleteUserLanguage(f.roots, row.code), row.key);
    }
    EXPECT_TRUE(QFileInfo(f.roots.programLangs + QStringLiteral("de/zoom.xml")).isFile());
    ASSERT_EQ(
        AddLanguage(f.roots, { QStringLiteral("fi"), QStringLiteral("en"), {} }).status, AddLanguageOutcome::Added);
    // Deleting ignores case as well: "FI" removes the folder fi.
    EXPECT_EQ(DeleteUserLanguage(f.roots, QStringLiteral("FI")), QString());
    EXPECT_FALSE(QFileInfo::exists(f.roots.userLangs + QStringLiteral("fi")));

    // A second flag for the same code asks first; "no" writes nothing.
    f.flag(QStringLiteral("user/flags/nl.png"), Qt::red);
    const AddLanguageOutcome ask = AddLanguage(f.roots, { QStringLiteral("nl"), QStringLiteral("en"), outside });
    EXPECT_EQ(ask.status, AddLanguageOutcome::AskReplaceFlag);
    // detail names the flag that would be replaced. Its pixels are still red and not the green of
    // the new picture, so nothing was overwritten while the question is open.
    EXPECT_EQ(ask.detail, f.roots.userFlags + QStringLiteral("nl.png"));
    EXPECT_FALSE(QFileInfo::exists(f.roots.userLangs + QStringLiteral("nl")));
    EXPECT_EQ(QImage(ask.detail).pixelColor(0, 0), QColor(Qt::red));

    // A row that is not ticked is left out, even for English.
    EXPECT_TRUE(TickedLanguageCodes({ { QStringLiteral("en"), false } }).isEmpty());
}

TEST(LanguageFolders, ReadOnlyUserFolderFailsWithoutHalfMadeLanguage)
{
    LanguageFolders f;
    // Declared after f and therefore destroyed before it, while the sandbox still exists.
    testsupport::ReadOnlyFolder readOnly(f.roots.userLangs);
    if (!readOnly.holds())
        GTEST_SKIP() << "the superuser writes anywhere here";
    const AddLanguageOutcome outcome = AddLanguage(f.roots, { QStringLiteral("fi"), QStringLiteral("en"), {} });
    EXPECT_EQ(outcome.status, AddLanguageOutcome::Refused);
    EXPECT_EQ(outcome.messageKey, QStringLiteral("LANG_ADDLANG_FAIL"));
    // Hidden entries count here too, so a temporary copy left behind by the failed attempt would
    // be noticed.
    EXPECT_TRUE(QDir(f.roots.userLangs).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(LanguageFolder(f.roots, QStringLiteral("fi")), QString());
}

TEST(LanguageInterfaceFiles, WorkFolderLanguagesTextsAndFlags)
{
    LanguageFolders f;
    const QString work = f.sandbox.root() + QStringLiteral("work/files/");
    // "../x" is dropped from the result, while the unknown "qq" stays and receives files.
    const QStringList ready = PrepareBookLanguages(f.roots,
        { QStringLiteral("en"), QStringLiteral("qq"), QStringLiteral("../x") }, work + QStringLiteral("langs/"));
    EXPECT_EQ(ready, (QStringList { QStringLiteral("en"), QStringLiteral("qq") }));
    EXPECT_EQ(ReadFile(work + QStringLiteral("langs/qq/zoom.xml")),
        ReadFile(f.roots.programLangs + QStringLiteral("en/zoom.xml")))
        << "a code without its own folder gets the English files";

    // The file is found whatever its case; only the element with the label takes the text.
    const QString folder = work + QStringLiteral("langs/qq/");
    // The changed spelling makes a plain lookup fail on a case-sensitive file system, so
    // FindFileNoCase has to compare the names itself.
    QDir().rename(folder + QStringLiteral("megazine.xml"), folder + QStringLiteral("MegaZine.XML"));
    const QString file = FindFileNoCase(folder, QStringLiteral("megazine.xml"));
    ASSERT_FALSE(file.isEmpty());
    QList<InterfaceText> texts = ReadInterfaceTexts(file);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1].label, QStringLiteral("Next page"));
    EXPECT_EQ(LanguageGroupHeight(texts.size()), 110);
    // The label matches in spite of its case. The given name is empty, yet the element keeps
    // LNG_NEXT, and the ampersand must survive being escaped in the XML. The first text still
    // reads "en" because "qq" was copied from English.
    ASSERT_TRUE(WriteInterfaceTexts(file, { { QStringLiteral("NEXT PAGE"), {}, QStringLiteral("Weiter & fort") } }));
    texts = ReadInterfaceTexts(file);
    EXPECT_EQ(texts[0].text, QStringLiteral("en"));
    EXPECT_EQ(texts[1].text, QStringLiteral("Weiter & fort"));
    EXPECT_EQ(texts[1].name, QStringLiteral("LNG_NEXT"));
    // Writing edits an existing file only and must not create one.
    EXPECT_FALSE(WriteInterfaceTexts(folder + QStringLiteral("missing.xml"), texts));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("missing.xml")));

    // Flags are written under the lower-case code. "qq" has no flag, so qq.png gets the content of
    // none.png.
    ASSERT_TRUE(
        CopyLanguageFlags(f.roots, { QStringLiteral("DE"), QStringLiteral("qq") }, work + QStringLiteral("flags/")));
    EXPECT_EQ(
        ReadFile(work + QStringLiteral("flags/de.png")), ReadFile(f.roots.programFlags + QStringLiteral("de.png")));
    EXPECT_EQ(
        ReadFile(work + QStringLiteral("flags/qq.png")), ReadFile(f.roots.programFlags + QStringLiteral("none.png")));

    // The previous language is kept while it is still listed. Otherwise "en" is chosen if present,
    // then the first code, and an empty list gives an empty selection.
    const struct {
        QStringList codes;
        QString previous;
        QString selected;
    } rows[] = {
        { { "de", "en" }, "de", "de" },
        { { "fr", "en" }, "de", "en" },
        { { "fr", "it" }, "", "fr" },
        { {}, "en", "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(SelectedLanguageAfter(row.codes, row.previous), row.selected) << row.codes.join(u',').toStdString();
}

// A file naming one label twice (or elements without labels) keeps every edit in its own element.
TEST(LanguageFiles, EditsOfOneLabelGoToItsElementsInOrder)
{
    testsupport::TestSandbox sandbox;
    // "Next" and "next" count as the same label, and the last two elements have none, so labels
    // alone cannot tell the four apart.
    const QString file = sandbox.writeFile(QStringLiteral("megazine.xml"),
        R"(<lang><t label="Next" name="A">one</t><t label="next" name="B">two</t><t name="C">x</t><t name="D">y</t></lang>)");
    QList<InterfaceText> texts = ReadInterfaceTexts(file);
    ASSERT_EQ(texts.size(), 4);
    const char* edited[] = { "first", "second", "third", "fourth" };
    for (int i = 0; i < 4; ++i)
        texts[i].text = QLatin1String(edited[i]);
    // If each edit went to the first match, "second" would overwrite "first" and element B would
    // still read "two".
    ASSERT_TRUE(WriteInterfaceTexts(file, texts));
    texts = ReadInterfaceTexts(file);
    ASSERT_EQ(texts.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i].text, QLatin1String(edited[i])) << i;
}
