#pragma once

#include <QString>

namespace core {
class Teffenter;
class TKeffect;
class TKeffects;
class TKtexteffect;
} // namespace core

namespace pageeditor {

// Reads the text-effect catalogue; false (the catalogue left empty) when it is missing or malformed, so the
// chooser offers "None" only.
bool LoadEffectCatalogue(const QString& path, core::TKtexteffect& catalogue);

// A different animation is a change; the same one other than none ("" or "None") changes with any of its six values
// (delay, loop, rollback, loop delay, speed, stagger).
bool EffectsChanged(const core::Teffenter& before, const core::Teffenter& after);

// The last catalogue item with that funname (case kept), -1 when there is none.
int FindEffectItem(const core::TKeffects& list, const QString& funname);
// The speed item whose speed and stagger are the effect's, else item 1 ("Normal"), else 0.
int FindSpeedItem(const core::TKeffect& item, double speed, double stagger);

// Writes a catalogue item with the given controls into an element's effect.
void TakeEffectItem(const core::TKeffect& item, int speedItem, double delay, int loop, bool rollback, double loopdelay,
    core::Teffenter& effect);

} // namespace pageeditor
