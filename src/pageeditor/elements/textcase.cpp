/*
 * Text frame helpers without any state: letter case, letter-spacing presets and the effect
 * indicator's caption. ChangeCase gives sentence and word capitals to one shared scan and handles
 * the other changes letter by letter.
 */
#include "pageeditor/elements/textcase.h"

#include <cmath>

namespace pageeditor {

namespace {

bool isUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isLower(QChar c) { return c >= u'a' && c <= u'z'; }
// ASCII capitals and small letters lie 32 apart: 'a' is 97, 'A' is 65.
QChar toUpper(QChar c) { return isLower(c) ? QChar(c.unicode() - 32) : c; }
QChar toLower(QChar c) { return isUpper(c) ? QChar(c.unicode() + 32) : c; }

// Capitals at the start of each unit, small letters elsewhere. A line break starts a unit whether it is
// written CR, LF (what the program itself writes) or CR LF; blanks between units do not end the wait for
// the unit's first character.
QString capitalise(const QString& text, bool blankStartsUnit)
{
    QString result = text;
    bool atStart = true;
    for (QChar& c : result) {
        if (c == u'\r' || c == u'\n' || (blankStartsUnit && c == u' ')) {
            atStart = true;
        } else if (c == u' ') {
            // Reached only in sentence mode; atStart stays set, so "\n  next" becomes "\n  Next".
            continue;
        } else if (atStart) {
            c = toUpper(c);
            atStart = false;
        } else {
            c = toLower(c);
        }
    }
    return result;
}

// Indexed by SpacingPreset, so the order must follow the enum.
const qint32 kPresetValues[SpacingPresetCount] = { -5, -2, 0, 2, 10 };

} // namespace

QString ChangeCase(const QString& text, CaseChange change)
{
    QString result = text;
    switch (change) {
    case CaseChange::Sentences:
        return capitalise(text, false);
    case CaseChange::Words:
        return capitalise(text, true);
    case CaseChange::AllUpper:
        for (QChar& c : result)
            c = toUpper(c);
        break;
    case CaseChange::AllLower:
        for (QChar& c : result)
            c = toLower(c);
        break;
    case CaseChange::Swap:
        for (QChar& c : result)
            c = isUpper(c) ? toLower(c) : toUpper(c);
        break;
    }
    return result;
}

qint32 SpacingPresetValue(SpacingPreset preset) { return kPresetValues[int(preset)]; }

std::optional<SpacingPreset> CheckedSpacingPreset(qint32 value)
{
    for (int i = 0; i < SpacingPresetCount; ++i) {
        // Only an exact match is checked; -3 gives none.
        if (kPresetValues[i] == value)
            return SpacingPreset(i);
    }
    return std::nullopt;
}

std::optional<qint32> SpacingChange(qint32 current, double chosen)
{
    // The comparison follows rounding, so 2.4 over a current 2 changes nothing, while 2.5 gives 3.
    const auto value = qint32(std::lround(chosen));
    if (value == current)
        return std::nullopt;
    return value;
}

QString EffectCaption(const QString& enterValue, const QString& leaveValue)
{
    auto named = [](const QString& value) {
        return !value.isEmpty() && value.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0;
    };
    QString caption;
    if (named(enterValue))
        caption = enterValue;
    // The comma appears only between two names: "Fade" with "None" gives just "Fade".
    if (named(leaveValue))
        caption += (caption.isEmpty() ? QString() : QStringLiteral(",")) + leaveValue;
    return caption;
}

} // namespace pageeditor
