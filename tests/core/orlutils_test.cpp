/*
 * Pins down the results of small free functions for versions, texts, colours, paths, rounding,
 * sorting, mail texts and file versions. Many tests keep their cases in a local table and run one
 * loop over it, with SCOPED_TRACE naming the row that failed, so a new case is usually just a new
 * row. The tests share no state and can run in any order.
 */
#include "core/colorutils.h"
#include "core/mailmessage.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/rounding.h"
#include "core/shellcopy.h"
#include "core/textutils.h"
#include "core/versions.h"

#include "support/testsandbox.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace core;

TEST(OrlUtils, CompareVersionsPadsTheShorterVersion)
{
    const struct {
        const char* a;
        const char* b;
        // 0 means equal, 1 that the first is newer, 2 that the second is. A blank first text gives
        // 2, even against another blank one; a blank second text or a part that is no number gives
        // 1.
        int result;
    } cases[] = {
        { "4.2.1", "4.10.0", 2 }, // parts compare as numbers, not texts
        { "4.2", "4.2.0", 0 }, // padded with zero parts
        { "5.0", "4.2.1", 1 }, // a new major release with fewer parts is newer
        { "4.2.1", "5", 2 }, { "3.4", "3.5.0", 2 }, // an old book is upgraded
        { "", "1.0", 2 }, { "   ", "", 2 }, { "1.0", " ", 1 }, { "1.a", "1.0", 1 }, // not comparable
        { "1.0", "1.b", 1 }, { "3.5.0", "3.5.0", 0 }, { "20140824", "20150101", 2 }, // date versions of the update list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.result);
    }
}

TEST(OrlUtils, SplitStringKeepsOnlyTheLastEmptyPiece)
{
    const struct {
        const char* text;
        const char* delimiter;
        // Empty pieces at the start and in the middle are dropped, but one at the end stays:
        // "a,,b," gives a, b and an empty piece. Empty input therefore gives one empty piece, not
        // an empty list. A longer delimiter such as "::" is matched as a whole.
        QStringList pieces;
    } cases[] = {
        { "a,,b,", ",", { "a", "b", "" } },
        { "abc", ",", { "abc" } },
        { ",a", ",", { "a" } },
        { "", ",", { "" } },
        { "1::2::", "::", { "1", "2", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitString(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter)), c.pieces);
    }
}

TEST(OrlUtils, ColoursSwapRedAndBlue)
{
    const struct {
        quint32 colour;
        // Runs from 0 to 10 and is scaled to a byte by cutting off the fraction: 5 gives 127.5, so
        // 7F, and 1 gives 25.5, so 19 in hex.
        int opacity;
        quint32 argb;
    } cases[] = {
        { 0x00FF0000, 10, 0xFF0000FF }, // pure blue in the model's order
        { 0x00FF0000, 5, 0x7F0000FF }, { 0x000000FF, 0, 0x00FF0000 }, { 0x00123456, 10, 0xFF563412 },
        { 0xAB123456, 1, 0x19563412 }, // the model's top byte never leaks into alpha
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ColorToArgb(c.colour, c.opacity), c.argb);
    }
    // The top byte is dropped and the outer two of the rest change places: 12 34 56 becomes 56 34
    // 12. Swapping twice gives the start value again.
    EXPECT_EQ(BgrToRgb(0xFF123456), 0x00563412u);
    EXPECT_EQ(RgbToBgr(BgrToRgb(0x00123456)), 0x00123456u);
}

TEST(OrlUtils, PathAndAddressTests)
{
    // A separator at the end is ignored, so both spellings of a folder have the same parent. The
    // result keeps its own closing separator, and a bare name has an empty parent.
    EXPECT_EQ(GetParentFolder(QStringLiteral("/a/b/")), QStringLiteral("/a/"));
    EXPECT_EQ(GetParentFolder(QStringLiteral("/a/b")), QStringLiteral("/a/"));
    EXPECT_EQ(GetParentFolder(QStringLiteral("b")), QString());
    EXPECT_EQ(GetLastFolderName(QStringLiteral("/a/b/")), QStringLiteral("b"));
    EXPECT_EQ(GetLastFolderName(QStringLiteral("/a/b")), QStringLiteral("b"));
    EXPECT_EQ(ExcludeTrailingSeparator(QStringLiteral("/a/b//")), QStringLiteral("/a/b"));
    // All closing separators go, except that the root itself must not shrink to an empty text.
    EXPECT_EQ(ExcludeTrailingSeparator(QStringLiteral("/")), QStringLiteral("/"));

    // A leading slash and a network path count as having a drive too; before a colon there must be
    // a letter, so "1:" does not.
    const struct {
        const char* path;
        bool hasDrive;
    } drives[] = { { "/tmp/x", true }, { "C:\\x", true }, { "c:", true }, { "\\\\server\\share", true },
        { "files/data/toc.xml", false }, { "1:", false }, { "", false } };
    for (const auto& d : drives) {
        SCOPED_TRACE(d.path);
        EXPECT_EQ(HasDrive(QString::fromLatin1(d.path)), d.hasDrive);
    }

    // Only the exact lower-case beginning counts. Nothing is trimmed, so a leading blank fails,
    // while a blank further on does no harm.
    const struct {
        const char* text;
        bool isUrl;
    } urls[] = { { "http://x", true }, { "https://x/y z", true }, { "HTTP://x", false }, { "Https://x", false },
        { "ftp://x", false }, { "http:/x", false }, { " http://x", false } };
    for (const auto& u : urls) {
        SCOPED_TRACE(u.text);
        EXPECT_EQ(IsUrl(QString::fromLatin1(u.text)), u.isUrl);
    }
}

TEST(OrlUtils, WildcardsMatchLikeWindows)
{
    // The mask must cover the name from its first character, which is why "xL.xml" fails against
    // "L*.*". A question mark stands for exactly one character, so "a.c" does not match "a?.c".
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        { "a.txt", "*.*", true },
        { "noext", "*.*", true }, // "*.*" is every name
        { "L", "L*.*", true }, // the language folder of a prefix pattern
        { "Lang.xml", "L*.*", true },
        { "lang.xml", "L*.*", true }, // without regard to case
        { "xL.xml", "L*.*", false },
        { "a.JPG", "*.jpg", true },
        { "a.jpeg", "*.jpg", false }, // no short-name quirk
        { "ab.c", "a?.c", true },
        { "a.c", "a?.c", false },
        { "a.b.c", "*.c", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
        EXPECT_EQ(WildcardMatch(QString::fromLatin1(c.name), QString::fromLatin1(c.mask)), c.match);
    }
}

TEST(OrlUtils, RoundHalfEvenRoundsHalvesToTheEvenNeighbour)
{
    // Halves go to the even side in both directions, 2.5 to 2 and 3.5 to 4, unlike std::round,
    // which gives 3 for 2.5. The last row needs a 64-bit result.
    const struct {
        double value;
        qint64 rounded;
    } cases[] = { { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { 3.5, 4 }, { -0.5, 0 }, { -1.5, -2 }, { -2.5, -2 },
        { 2.4999, 2 }, { 2.5001, 3 }, { -2.6, -3 }, { 7.0, 7 }, { 1e12 + 0.5, 1000000000000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
}

TEST(OrlUtils, NumericListOrderIsTotal)
{
    // Integers first, larger ones last under the swapped comparison of the old page list; texts after them.
    QStringList list { "10", "b", "2", "a", "-1", "33", "2" };
    CustomSort(list, CompareListItemsNumericSwapped);
    // The swapped comparison gives the exact reverse of the plain one below: texts from b to a,
    // then the integers upwards. Values are compared as numbers, so 2 stands before 10.
    EXPECT_EQ(list, QStringList({ "b", "a", "-1", "2", "2", "10", "33" }));
    CustomSort(list, CompareListItemsNumeric);
    EXPECT_EQ(list, QStringList({ "33", "10", "2", "2", "-1", "a", "b" }));
    // A number against a text must give opposite signs when the two change places; a sort with a
    // comparison that broke this could end in any order.
    const QStringList pair { "5", "x" };
    EXPECT_EQ(CompareListItemsNumeric(pair, 0, 1), -CompareListItemsNumeric(pair, 1, 0));
    // A positive result puts the first item after the second, so 3 goes behind 4 and larger
    // numbers lead.
    EXPECT_EQ(CompareListItemsNumeric(QStringList { "3", "4" }, 0, 1), 1);
}

TEST(OrlUtils, SmallTextRoutines)
{
    int value = 7;
    EXPECT_TRUE(TryParseInteger(QStringLiteral("-42"), value));
    EXPECT_EQ(value, -42);
    EXPECT_FALSE(TryParseInteger(QStringLiteral("4x"), value));
    EXPECT_FALSE(TryParseInteger(QStringLiteral("99999999999"), value));
    // Neither failed call, one for a trailing letter and one for a number too large for int, has
    // touched the value of the last success.
    EXPECT_EQ(value, -42);
    // The capital A stays, so the search minds the case.
    EXPECT_EQ(ReplaceAll(QStringLiteral("aAaa"), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("bAbb"));
    EXPECT_EQ(DecimalSeparatorToDot(DotToDecimalSeparator(QStringLiteral("1.5"))), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(RoundTripFloat(0.1 + 0.2), 0.3);
}

TEST(OrlUtils, PageImageByName)
{
    const struct {
        const char* name;
        bool image;
    } cases[] = { { "a.JPG", true }, { "a.jpeg", true }, { "a.png", true }, { "a.bmp", true }, { "a.gif", true },
        { "a.tif", false }, { "a.swf", false }, { "a.pdf", false }, { "noext", false }, { "a.", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPageImageFile(QString::fromLatin1(c.name), true), c.image);
    }
    EXPECT_TRUE(IsSwfFile(QStringLiteral("/x/Movie.SWF")));
    // Only the end of the last path part counts, not an ending on a folder name.
    EXPECT_FALSE(IsSwfFile(QStringLiteral("/x.swf/movie")));
}

TEST(OrlUtils, MailTextsStandAsTheyAre)
{
    EXPECT_EQ(MailSubject(), QStringLiteral("Pagewing"));
    // A fixed time is passed in, so the body does not depend on the clock. Only its beginning and
    // end are compared, and the line breaks must match to the character.
    const QString body = MailBodyText(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_TRUE(body.startsWith(
        QStringLiteral("\n\r\n\r\n") + QString(32, u'=') + QStringLiteral("\r\nCreated by Orlanta Leafwright4\r\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("\r\n") + QString(32, u'=')));
    EXPECT_EQ(MailResultText(1), QStringLiteral("User cancels the sending email."));
    EXPECT_EQ(MailResultText(11), QStringLiteral("The specified attachment was not found."));
    // Codes without a text of their own, negative ones included, share one general message.
    for (int code : { 4, 6, 13, 22, -1 })
        EXPECT_EQ(MailResultText(code), QStringLiteral("An unknown error, failed to send the email"));
}

TEST(OrlUtils, OnlyTheProgramItselfHasAVersion)
{
    testsupport::TestSandbox sandbox;
    // Needs the QCoreApplication object to exist already.
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_EQ(GetFileVersionText(self, true), ProgramVersion());
    // With false the text gets a fourth-part style ending of ".0"; any other file, even one named
    // .exe, gives an empty text.
    EXPECT_EQ(GetFileVersionText(self, false), ProgramVersion() + QStringLiteral(".0"));
    EXPECT_EQ(GetFileVersionText(sandbox.writeFile(QStringLiteral("other.exe"), "x"), true), QString());
}
