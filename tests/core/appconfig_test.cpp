/*
 * Drives the XML settings file through LoadConfig and SetConfigValue, then compares the settings
 * held in memory with the text on disk. A test either seeds config.cfg with writeConfig or starts
 * without one to get the defaults, and afterwards reads GlobalConfig() for memory and children()
 * or fileText() for the file. The two sides are checked separately because they can differ, for
 * instance after a set on a malformed file. The settings are global, so the fixture frees them
 * after each test.
 */
#include "core/config/appconfig.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

using namespace core;

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the settings are freed while
    // the sandbox still exists.
    ~AppConfigTest() override { FreeConfig(); }

    // The file name is appended without a separator, so userFolder() has to end in a slash.
    QString configPath() const { return sandbox.userFolder() + QStringLiteral("config.cfg"); }
    QByteArray fileText() const { return testsupport::ReadAll(configPath()); }
    // The root's children as "name=text", in document order.
    QStringList children() const
    {
        QDomDocument doc;
        doc.setContent(fileText());
        QStringList result;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            result << e.tagName() + QLatin1Char('=') + e.text();
        return result;
    }
    // The text is inserted unescaped, so a caller can pass broken markup on purpose.
    void writeConfig(const char* children) const
    {
        sandbox.writeFile(QStringLiteral("user/config.cfg"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Path>") + children + "</Path>\n");
    }

    testsupport::TestSandbox sandbox;
};

TEST_F(AppConfigTest, MissingFileIsWrittenWithTheDefaultsInFileOrder)
{
    LoadConfig(sandbox.userFolder());
    ASSERT_NE(GlobalConfig(), nullptr);
    EXPECT_EQ(GlobalConfig()->Output, sandbox.userFolder() + QStringLiteral("published/"));
    EXPECT_TRUE(GlobalConfig()->ShowStart);
    EXPECT_TRUE(GlobalConfig()->Open.isEmpty());
    testsupport::ExpectMatchesGoldenFile(
        QStringLiteral("config.cfg"), fileText(), { { sandbox.userFolder(), QStringLiteral("@USER@/") } });
}

TEST_F(AppConfigTest, ShowStartLoadsTrueOnlyForOneButSetsFalseOnlyForZero)
{
    struct Case {
        const char* text;
        bool loaded;
        bool set;
    };
    // Loading tests for "1" and setting tests for "0", so "yes" and the empty text load as false
    // but set as true.
    const Case cases[] = { { "1", true, true }, { "0", false, false }, { "yes", false, true }, { "", false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeConfig(QByteArray("<ShowStart>").append(c.text).append("</ShowStart>").constData());
        LoadConfig(sandbox.userFolder());
        EXPECT_EQ(GlobalConfig()->ShowStart, c.loaded);
        SetConfigValue(QStringLiteral("ShowStart"), QString::fromLatin1(c.text));
        EXPECT_EQ(GlobalConfig()->ShowStart, c.set);
    }
}

TEST_F(AppConfigTest, UnknownNameIsAppendedAndTheOthersKeepTheirOrder)
{
    LoadConfig(sandbox.userFolder());
    const QStringList before = children();
    SetConfigValue(QStringLiteral("Extra"), QStringLiteral("x"));
    SetConfigValue(QStringLiteral("Music"), QStringLiteral("/music/"));
    QStringList expected = before;
    // Music sits at index 7, the last of the eight defaults, and is replaced in place. Extra
    // follows it at index 8 although it was set first.
    expected.replace(7, QStringLiteral("Music=/music/"));
    expected << QStringLiteral("Extra=x");
    EXPECT_EQ(children(), expected);
    EXPECT_EQ(GlobalConfig()->Music, QStringLiteral("/music/"));
}

TEST_F(AppConfigTest, DuplicateNameLoadsTheLastAndSetsTheFirst)
{
    writeConfig("<Open>/first/</Open><Logo>/logo/</Logo><Open>/second/</Open>");
    LoadConfig(sandbox.userFolder());
    EXPECT_EQ(GlobalConfig()->Open, QStringLiteral("/second/"));
    EXPECT_EQ(GlobalConfig()->Logo, QStringLiteral("/logo/"));
    SetConfigValue(QStringLiteral("Open"), QStringLiteral("/third/"));
    EXPECT_EQ(children(),
        QStringList(
            { QStringLiteral("Open=/third/"), QStringLiteral("Logo=/logo/"), QStringLiteral("Open=/second/") }));
    EXPECT_EQ(GlobalConfig()->Open, QStringLiteral("/third/"));
}

TEST_F(AppConfigTest, MalformedFileIsKeptAsideAndReplacedByTheDefaults)
{
    writeConfig("<Open>/first/</Op");
    ASSERT_NO_THROW(LoadConfig(sandbox.userFolder()));
    EXPECT_TRUE(QFile::exists(configPath() + QStringLiteral(".bad")));
    EXPECT_EQ(children().size(), 8);
    EXPECT_EQ(GlobalConfig()->Output, sandbox.userFolder() + QStringLiteral("published/"));
}

TEST_F(AppConfigTest, SettingOnAMalformedFileChangesMemoryOnly)
{
    LoadConfig(sandbox.userFolder());
    // The damage comes after a good load, so valid settings are already in memory when the set
    // meets the unparsable file.
    writeConfig("<Open>");
    const QByteArray damaged = fileText();
    ASSERT_NO_THROW(SetConfigValue(QStringLiteral("Open"), QStringLiteral("/chosen/")));
    EXPECT_EQ(GlobalConfig()->Open, QStringLiteral("/chosen/"));
    EXPECT_EQ(fileText(), damaged);
}

TEST_F(AppConfigTest, NothingChangesWhenTheFileCannotBeCreated)
{
    // A plain file where the user folder should be: no config.cfg can be made below it.
    ASSERT_TRUE(QDir(sandbox.userFolder()).removeRecursively());
    sandbox.writeFile(QStringLiteral("user"), "not a folder");
    // No LoadConfig came before, so this call alone has to leave a non-null GlobalConfig(), with
    // Open still empty.
    SetConfigValue(QStringLiteral("Open"), QStringLiteral("/chosen/"));
    ASSERT_NE(GlobalConfig(), nullptr);
    EXPECT_TRUE(GlobalConfig()->Open.isEmpty());
}

} // namespace
