/*
 * Checks the start-up report as text built from given facts, as a browser path cut out of a
 * command string, and as the lines found in log1.txt after a real write. The first two need no
 * files; the last holds a TestSandbox while it writes and reads.
 */
#include "core/startupreport.h"

#include "core/orllog.h"
#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace core;

TEST(StartupReport, ElevenLinesWithPaddedLabels)
{
    StartupFacts facts;
    facts.memory = QStringLiteral("2048 MB");
    facts.screenSize = QStringLiteral("1024 X 768");
    const QStringList lines = FormatStartupReport(facts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QString(69, u'='));
    EXPECT_EQ(lines[9], QString(69, u'='));
    EXPECT_EQ(lines[10], QString());
    const char* labels[] = { "System Version:  ", "Memory:          ", "Language:        ", "Country:         ",
        "Metrics:         ", "Browser:         ", "Flash Player:    ", "Program Version: " };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_TRUE(lines[i + 1].startsWith(QLatin1String(labels[i])));
        EXPECT_EQ(QString::fromLatin1(labels[i]).size(), 17);
    }
    EXPECT_EQ(lines[2], QStringLiteral("Memory:          2048 MB"));
    EXPECT_EQ(lines[5], QStringLiteral("Metrics:         1024 X 768"));
}

TEST(StartupReport, BrowserPathComesFromAQuotedCommand)
{
    // Only a closed pair of quotes at the start gives a path; a bare command, an open quote and
    // empty text give an empty one.
    const struct {
        const char* command;
        const char* path;
    } cases[] = {
        { "\"/usr/bin/firefox\" \"%1\"", "/usr/bin/firefox" },
        { "\"C:\\Program Files\\x.exe\" -- \"%1\"", "C:\\Program Files\\x.exe" },
        { "/usr/bin/firefox %1", "" },
        { "\"unterminated", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(BrowserPathFromCommand(QString::fromLatin1(c.command)), QLatin1String(c.path));
    }
}

TEST(StartupReport, WrittenToTheLogWithThisMachinesFacts)
{
    testsupport::TestSandbox sandbox;
    WriteStartupLog(QSize(800, 600));
    QFile file(LogFolder() + QStringLiteral("log1.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_GE(lines.size(), 11);
    // Matching the end or a part of the line allows for text in front of it.
    EXPECT_TRUE(lines[2].endsWith(QLatin1String(" MB")));
    EXPECT_TRUE(lines[5].endsWith(QLatin1String("Metrics:         800 X 600")));
    EXPECT_TRUE(lines[8].contains(QLatin1String("Program Version: 4.")));
}
