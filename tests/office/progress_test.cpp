/*
 * Checks how a byte count becomes a percentage, and the small file through which that count is
 * passed on. A value written to the file is read back as a 32-bit number and then set against the
 * size of the source. Missing and short files have fixed results, so a reader gets a usable number
 * in those cases too.
 */
#include "spoolmint/progressfile.h"

#include "support/testsandbox.h"

#include <gtest/gtest.h>

namespace {

// The percentage is value x 100 / expected, held at 98: 2000 of 1000 would be 200 and gives 98.
// Only 0xFFFFFFFE means finished and gives 100; 0xFFFFFFFD, one less, is an ordinary count. An
// unknown source size gives 0.
TEST(ConversionPercent, EdgeCases)
{
    const struct {
        quint32 value;
        qint64 expected;
        int percent;
    } cases[] = {
        { 500, 1000, 50 },
        { 2000, 1000, 98 }, // more than the source: still not done
        { 0xFFFFFFFEu, 1000, 100 },
        { 0, 1000, 0 },
        { 51200, 0, 50 }, // an empty source counts as 102400 bytes
        { 100u * 1024 * 1024, 200ll * 1024 * 1024, 50 }, // no 32-bit wrap above 43 MB
        { 0xFFFFFFFDu, 0xFFFFFFFFll, 98 },
        { 100, spoolmint::UnknownSourceSize, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(spoolmint::ConversionPercent(c.value, c.expected), c.percent) << c.value << " / " << c.expected;
}

TEST(ConversionPercent, ExpectedSizeOfASourceThatCannotBeRead)
{
    testsupport::TestSandbox sandbox;
    // A source that can't be read counts as 50 x 1024 x 1024 bytes, so there is still something to
    // divide by.
    EXPECT_EQ(spoolmint::ExpectedSize(sandbox.root() + QStringLiteral("missing.xlsx")), 52428800);
    EXPECT_EQ(spoolmint::ExpectedSize(sandbox.writeFile(QStringLiteral("a.xlsx"), "12345")), 5);
}

TEST(ProgressFile, ValuesRoundTripAndAShortFileReadsAsOneHundred)
{
    testsupport::TestSandbox sandbox;
    const QString file = spoolmint::ProgressFilePath();
    EXPECT_TRUE(file.startsWith(sandbox.root())) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/~~oxprinter~~/orlprinterpg")));
    // Four different bytes, so a swapped order or a lost byte would show.
    ASSERT_TRUE(spoolmint::WriteProgressValue(file, 0x01020304u));
    EXPECT_EQ(spoolmint::ReadProgressValue(file), 0x01020304u);
    const QString shortFile = sandbox.writeFile(QStringLiteral("short"), "ab");
    // Two bytes are too few for a value and read as 100, with no error. A missing file reads as 0
    // instead and clears `ok`, which starts as true so that only the call can have changed it.
    EXPECT_EQ(spoolmint::ReadProgressValue(shortFile), 100u);
    bool ok = true;
    EXPECT_EQ(spoolmint::ReadProgressValue(sandbox.root() + QStringLiteral("none"), &ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(spoolmint::ProgressFileReleased(file));
}

} // namespace
