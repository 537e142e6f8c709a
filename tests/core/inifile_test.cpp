/*
 * Writes ini values, reads them back as text and checks that a write changes nothing but its own
 * line. One test covers the value types, the other the exact bytes of a file with a comment,
 * quotes and CRLF line ends.
 */
#include "core/inifile.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace core;

TEST(IniFile, WritesValuesThatReadBack)
{
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.root() + QStringLiteral("sub/FtpAccount.ini");
    // Neither the file nor its folder exists yet, so the default comes back.
    EXPECT_EQ(
        IniReadString(file, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));

    const struct {
        const char* key;
        QVariant value;
        const char* text;
    } cases[] = {
        { "int", QVariant(-5), "-5" },
        { "big", QVariant(qint64(5000000000)), "5000000000" }, // kept whole
        { "unsigned", QVariant(4000000000u), "4000000000" },
        { "float", QVariant(2.5), "2.5" },
        { "yes", QVariant(true), "True" },
        { "no", QVariant(false), "False" },
        { "text", QVariant(QStringLiteral("a=b; ü")), "a=b; ü" },
    };
    ASSERT_TRUE(QDir().mkpath(sandbox.root() + QStringLiteral("sub")));
    for (const auto& c : cases)
        EXPECT_TRUE(IniWriteValue(file, QStringLiteral("Account"), QString::fromLatin1(c.key), c.value));
    // Section and key are asked for in a different case than they were written, "account" and
    // "INT", so the lookup has to ignore case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(IniReadString(file, QStringLiteral("account"), QString::fromLatin1(c.key).toUpper(), QString()),
            QString::fromUtf8(c.text));
    }
}

TEST(IniFile, ReplacesInPlaceAndKeepsOtherLines)
{
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.writeFile(
        QStringLiteral("a.ini"), "; comment\r\n[One]\r\nHost = \"quoted\" \r\nPort=21\r\n\r\n[Two]\r\nHost=two\r\n");
    // Reading drops the quotes and the trailing space, but the line in the file keeps both.
    EXPECT_EQ(IniReadString(file, QStringLiteral("One"), QStringLiteral("host"), QString()), QStringLiteral("quoted"));
    EXPECT_TRUE(IniWriteValue(file, QStringLiteral("One"), QStringLiteral("Port"), 2121));
    EXPECT_TRUE(IniWriteValue(file, QStringLiteral("One"), QStringLiteral("User"), QStringLiteral("me")));
    EXPECT_TRUE(IniWriteValue(file, QStringLiteral("Three"), QStringLiteral("X"), QStringLiteral("3")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The new User key goes after the last line of [One], ahead of the blank line, and the new
    // section follows at the end after a blank line.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
        QStringLiteral(
            "; comment\r\n[One]\r\nHost = \"quoted\" \r\nPort=2121\r\nUser=me\r\n\r\n[Two]\r\nHost=two\r\n\r\n"
            "[Three]\r\nX=3\r\n"));
    EXPECT_EQ(IniReadString(file, QStringLiteral("Two"), QStringLiteral("Host"), QString()), QStringLiteral("two"));
    EXPECT_EQ(
        IniReadString(file, QStringLiteral("Two"), QStringLiteral("Port"), QStringLiteral("d")), QStringLiteral("d"));
}
