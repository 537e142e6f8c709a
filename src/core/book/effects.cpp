/*
 * Registers the effects of page elements, which form two separate families. Teffect, with an id
 * and a time, is the base of Teffmenter. TKeffect is a list of speed items with settings for delay
 * and looping, and is the base of Teffenter, which in turn is the base of Teffleave. Each table
 * extends that of its base, so a field added to a base appears in the classes below it.
 */
#include "core/book/effects.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Teffect::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Teffect, TBaseObjList>("Teffect")
                                      .int32("id", &Teffect::m_id, WrittenUnless("0"))
                                      .int32("time", &Teffect::m_time, WrittenUnless("0"))
                                      .build();
    return info;
}

const ClassInfo& Teffmenter::StaticClass()
{
    // Both parameters are written even when empty, while the inherited id and time are left out at
    // 0. An unused effect thus still carries Param1 and Param2.
    static const ClassInfo info = ClassBuilder<Teffmenter, Teffect>("Teffmenter")
                                      .ansiString("Param1", &Teffmenter::m_Param1, WrittenAlways())
                                      .ansiString("Param2", &Teffmenter::m_Param2, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& TKspeeditem::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKspeeditem, TBaseObjList>("TKspeeditem")
                                      .real("speed", &TKspeeditem::m_speed, WrittenAlways())
                                      .real("stagger", &TKspeeditem::m_stagger, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& TKeffect::StaticClass()
{
    // Nothing is omitted in this family: the six values are written whether or not they were
    // changed.
    static const ClassInfo info = ClassBuilder<TKeffect, TBaseObjList>("TKeffect")
                                      .ansiString("value", &TKeffect::m_value, WrittenAlways())
                                      .ansiString("funname", &TKeffect::m_funname, WrittenAlways())
                                      .real("delay", &TKeffect::m_delay, WrittenAlways())
                                      .int32("loop", &TKeffect::m_loop, WrittenAlways())
                                      .boolean("rollback", &TKeffect::m_rollback, WrittenAlways())
                                      .real("loopdelay", &TKeffect::m_loopdelay, WrittenAlways())
                                      .build();
    return info;
}

TKeffect::TKeffect(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // Item class names begin with this prefix, as TKspeeditem does. The base constructor runs for
    // Teffenter and Teffleave too, so their items follow the same rule.
    m_ItemPrefix = QStringLiteral("TK");
    m_ItemKind = &TKspeeditem::StaticClass();
}

const ClassInfo& Teffenter::StaticClass()
{
    // This speed and stagger belong to the effect itself and are separate from the pair that each
    // TKspeeditem in its list holds.
    static const ClassInfo info = ClassBuilder<Teffenter, TKeffect>("Teffenter")
                                      .real("speed", &Teffenter::m_speed, WrittenAlways())
                                      .real("stagger", &Teffenter::m_stagger, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& Teffleave::StaticClass()
{
    // Extends Teffenter and not TKeffect, so a leave effect has eight attributes from these
    // tables: the six of TKeffect plus speed and stagger.
    static const ClassInfo info = ClassBuilder<Teffleave, Teffenter>("Teffleave").build();
    return info;
}

} // namespace core
