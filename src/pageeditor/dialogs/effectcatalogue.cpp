/*
 * Loads the text-effect catalogue and moves settings between its items and an element's effect. A
 * stored effect is matched to an item by funname, then to one of that item's speed entries by
 * value. TakeEffectItem goes the other way and writes the chosen item and control values into the
 * effect.
 */
#include "pageeditor/dialogs/effectcatalogue.h"

#include "core/book/texteffect.h"
#include "core/orllog.h"

#include <QFileInfo>

#include <cmath>

namespace pageeditor {

bool LoadEffectCatalogue(const QString& path, core::TKtexteffect& catalogue)
{
    try {
        // Throwing here sends a missing file down the same clean-up and log path as a malformed
        // one.
        if (!QFileInfo::exists(path))
            throw std::runtime_error("missing");
        catalogue.LoadFromFile(path);
        return true;
    } catch (const std::exception&) {
        // A load that throws midway may leave part of its data behind, so the catalogue and both
        // of its lists are overwritten from an empty one.
        core::TKtexteffect empty;
        catalogue.AssignFrom(empty);
        catalogue.enters()->AssignFrom(*empty.enters());
        catalogue.leaves()->AssignFrom(*empty.leaves());
        core::WriteLog(QStringLiteral("Text effects: cannot read %1").arg(path));
        return false;
    }
}

namespace {

// Speeds and delays are doubles, so a difference below 1e-9 counts as equal.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

} // namespace

bool EffectsChanged(const core::Teffenter& before, const core::Teffenter& after)
{
    // Names are compared before the none test, so going from "" to "None" still counts as a
    // change.
    if (before.funname() != after.funname())
        return true;
    if (before.funname().isEmpty() || before.funname() == QLatin1String("None"))
        return false;
    return !same(before.delay(), after.delay()) || before.loop() != after.loop()
        || before.rollback() != after.rollback() || !same(before.loopdelay(), after.loopdelay())
        || !same(before.speed(), after.speed()) || !same(before.stagger(), after.stagger());
}

int FindEffectItem(const core::TKeffects& list, const QString& funname)
{
    int found = -1;
    // The loop runs on after a match, so of two items with the same funname the later index is
    // returned.
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetEffect(i)->funname() == funname)
            found = i;
    return found;
}

int FindSpeedItem(const core::TKeffect& item, double speed, double stagger)
{
    for (int i = 0; i < item.Count(); ++i)
        if (same(item.GetSpeed(i)->speed(), speed) && same(item.GetSpeed(i)->stagger(), stagger))
            return i;
    // An item with no speeds also gives 0, which is no valid index; TakeEffectItem checks the
    // range for that reason.
    return item.Count() > 1 ? 1 : 0;
}

void TakeEffectItem(const core::TKeffect& item, int speedItem, double delay, int loop, bool rollback, double loopdelay,
    core::Teffenter& effect)
{
    effect.Setfunname(item.funname());
    effect.Setvalue(item.value());
    effect.Setdelay(delay);
    effect.Setloop(loop);
    effect.Setrollback(rollback);
    effect.Setloopdelay(loopdelay);
    // An index out of range leaves the effect's speed and stagger as they were, while the other
    // values are still written.
    if (speedItem >= 0 && speedItem < item.Count()) {
        effect.Setspeed(item.GetSpeed(speedItem)->speed());
        effect.Setstagger(item.GetSpeed(speedItem)->stagger());
    }
}

} // namespace pageeditor
