/*
 * Table tests for text helpers that work on plain values and need no frame: case changes, spacing
 * choices and the caption made from two effect names. Each table pairs inputs with the expected
 * result, and a trace names the failing row. The spacing helpers return an optional, where an
 * empty result is an answer of its own: nothing to send, or no preset to check.
 */
#include "pageeditor/elements/textcase.h"

#include <gtest/gtest.h>

using namespace pageeditor;

// Sentences and Words also lower the letters after the first, so "MiXed" becomes "Mixed" under
// both. In these texts a new sentence begins after a line break, and the break itself must come
// out unchanged, whether it is CRLF, LF or a lone CR.
TEST(TextCase, FiveChangesOnThreeTexts)
{
    struct Case {
        QString text;
        CaseChange change;
        QString expected;
    };
    const QString sentence = QStringLiteral("one.\r\ntwo three");
    const Case cases[] = {
        { QStringLiteral("two words"), CaseChange::Sentences, QStringLiteral("Two words") },
        { QStringLiteral("two words"), CaseChange::Words, QStringLiteral("Two Words") },
        { QStringLiteral("two words"), CaseChange::AllUpper, QStringLiteral("TWO WORDS") },
        { QStringLiteral("two words"), CaseChange::AllLower, QStringLiteral("two words") },
        { QStringLiteral("two words"), CaseChange::Swap, QStringLiteral("TWO WORDS") },
        { sentence, CaseChange::Sentences, QStringLiteral("One.\r\nTwo three") },
        { sentence, CaseChange::Words, QStringLiteral("One.\r\nTwo Three") },
        { sentence, CaseChange::AllUpper, QStringLiteral("ONE.\r\nTWO THREE") },
        { sentence, CaseChange::AllLower, sentence },
        { sentence, CaseChange::Swap, QStringLiteral("ONE.\r\nTWO THREE") },
        { QStringLiteral("MiXed"), CaseChange::Sentences, QStringLiteral("Mixed") },
        { QStringLiteral("MiXed"), CaseChange::Words, QStringLiteral("Mixed") },
        { QStringLiteral("MiXed"), CaseChange::AllUpper, QStringLiteral("MIXED") },
        { QStringLiteral("MiXed"), CaseChange::AllLower, QStringLiteral("mixed") },
        { QStringLiteral("MiXed"), CaseChange::Swap, QStringLiteral("mIxED") },
        // Blanks and line breaks before a unit's first letter are skipped; only ASCII letters change.
        { QStringLiteral(" \r\n\r\n  ab CD"), CaseChange::Sentences, QStringLiteral(" \r\n\r\n  Ab cd") },
        { QStringLiteral("été ÉTÉ"), CaseChange::Swap, QStringLiteral("éTé ÉtÉ") },
        { QStringLiteral("x"), CaseChange::Words, QStringLiteral("X") },
        // The program writes its line breaks as LF: each line starts a sentence too.
        { QStringLiteral("one.\ntwo three\n\n four"), CaseChange::Sentences,
            QStringLiteral("One.\nTwo three\n\n Four") },
        { QStringLiteral("one.\ntwo three"), CaseChange::Words, QStringLiteral("One.\nTwo Three") },
        { QStringLiteral("a\rb"), CaseChange::Sentences, QStringLiteral("A\rB") },
        { QString(), CaseChange::Sentences, QString() },
    };
    for (const Case& c : cases) {
        // The same text appears with several changes, so the trace adds the number of the change
        // to tell the rows apart.
        SCOPED_TRACE(c.text.toStdString() + " #" + std::to_string(int(c.change)));
        // Compared as std::string, which the test library prints readably when a row fails.
        EXPECT_EQ(ChangeCase(c.text, c.change).toStdString(), c.expected.toStdString());
    }
}

TEST(TextCase, SpacingPicksSendOnlyWhatChanges)
{
    struct Case {
        const char* what;
        // The spacing the text has now. The result depends on it, as a choice equal to it must not
        // be sent.
        qint32 current;
        double chosen;
        // Empty means that nothing is sent, which is different from sending 0.
        std::optional<qint32> stored;
    };
    const Case cases[] = {
        { "Regular at 0 sends nothing", 0, double(SpacingPresetValue(SpacingPreset::Regular)), std::nullopt },
        { "Compact from 0", 0, double(SpacingPresetValue(SpacingPreset::Compact)), -5 },
        { "Dense", 10, double(SpacingPresetValue(SpacingPreset::Dense)), -2 },
        { "Sparse", 0, double(SpacingPresetValue(SpacingPreset::Sparse)), 2 },
        { "Loose again sends nothing", 10, double(SpacingPresetValue(SpacingPreset::Loose)), std::nullopt },
        { "a typed value is rounded", 0, 6.6, 7 },
        { "rounded to the same value", 3, 2.6, std::nullopt },
        { "negative typed value", 0, -12, -12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice is rounded first and compared afterwards: 2.6 becomes 3, which equals the
        // current 3, so nothing is stored, while 6.6 against 0 stores 7.
        EXPECT_EQ(SpacingChange(c.current, c.chosen), c.stored);
    }
}

// The reverse of picking a preset: a stored value leads back to its menu entry. 3 lies between
// Sparse at 2 and Loose at 10 and matches neither, so no entry is checked.
TEST(TextCase, TheMenuChecksThePresetOfTheValue)
{
    EXPECT_EQ(CheckedSpacingPreset(-5), SpacingPreset::Compact);
    EXPECT_EQ(CheckedSpacingPreset(0), SpacingPreset::Regular);
    EXPECT_EQ(CheckedSpacingPreset(10), SpacingPreset::Loose);
    EXPECT_EQ(CheckedSpacingPreset(3), std::nullopt);
}

// The word none counts as no effect in upper or lower case. The comma appears only when both names
// remain, so "NONE" with "spin" gives "spin" and not ",spin".
TEST(TextCase, EffectCaptionSkipsEmptyAndNone)
{
    struct Case {
        const char* enter;
        const char* leave;
        const char* caption;
    };
    const Case cases[] = {
        { "fade", "spin", "fade,spin" },
        { "fade", "", "fade" },
        { "NONE", "spin", "spin" },
        { "", "none", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enter) + "|" + c.leave);
        EXPECT_EQ(EffectCaption(QString::fromUtf8(c.enter), QString::fromUtf8(c.leave)).toStdString(), c.caption);
    }
}
