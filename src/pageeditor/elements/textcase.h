#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace pageeditor {

// The text frame's case menu. Only ASCII letters change; other characters are kept as they are.
enum class CaseChange {
    Sentences, // the first letter and the first after each carriage return capital, the rest small
    Words, // the same, a blank also starting a word
    AllUpper,
    AllLower,
    Swap,
};
QString ChangeCase(const QString& text, CaseChange change);

// The spacing menu's presets, in menu order.
enum class SpacingPreset { Compact, Dense, Regular, Sparse, Loose };
inline constexpr int SpacingPresetCount = 5;
qint32 SpacingPresetValue(SpacingPreset preset);
// The preset the menu shows checked for a value, or none.
std::optional<SpacingPreset> CheckedSpacingPreset(qint32 value);
// The value to store when the user picks `chosen` (a preset's or a typed one, rounded) while the text has
// `current`; nothing when it would not change.
std::optional<qint32> SpacingChange(qint32 current, double chosen);

// The effect indicator: the enter and leave effects' names joined by ",", skipping empty ones and "None".
QString EffectCaption(const QString& enterValue, const QString& leaveValue);

} // namespace pageeditor
