/*
 * Registers what page elements have in common, in two layers. TBaseElem covers placement, scale,
 * opacity and caption; TActionElem extends that table with the click action, the three effects and
 * the event number. An element class that names one of them as its base in its own table needs to
 * add only what is special to it.
 */
#include "core/book/baseelem.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TBaseElem::StaticClass()
{
    // The omitted texts match the initial values in the class, so an untouched element writes just
    // alpha, rotation and caption, as 1, 0 and an empty text. When an initial value changes, its
    // text here has to change too. For position, both the empty text and "custom" are left out, so
    // a file without that attribute does not tell the two apart.
    static const ClassInfo info = ClassBuilder<TBaseElem, TBaseObjList>("TBaseElem")
                                      .int32("left", &TBaseElem::m_left, WrittenUnless("0"))
                                      .int32("top", &TBaseElem::m_top, WrittenUnless("0"))
                                      .int32("width", &TBaseElem::m_width, WrittenUnless("0"))
                                      .int32("height", &TBaseElem::m_height, WrittenUnless("0"))
                                      .real("scaleX", &TBaseElem::m_scaleX, WrittenUnless("1"))
                                      .real("scaleY", &TBaseElem::m_scaleY, WrittenUnless("1"))
                                      .int32("widthorg", &TBaseElem::m_widthorg, WrittenUnless("0"))
                                      .int32("heightorg", &TBaseElem::m_heightorg, WrittenUnless("0"))
                                      .ansiString("position", &TBaseElem::m_position, WrittenUnless({ "", "custom" }))
                                      .real("alpha", &TBaseElem::m_alpha, WrittenAlways())
                                      .int32("rotation", &TBaseElem::m_rotation, WrittenAlways())
                                      .boolean("kar", &TBaseElem::m_kar, WrittenUnless("false"))
                                      .ansiString("caption", &TBaseElem::m_caption, WrittenAlways())
                                      .ansiString("srcorg", &TBaseElem::m_srcorg, WrittenUnless(""))
                                      .build();
    return info;
}

const ClassInfo& TActionElem::StaticClass()
{
    // The four objects are registered without a write condition of their own; their content
    // follows the tables of Taction, Teffmenter, Teffenter and Teffleave.
    static const ClassInfo info = ClassBuilder<TActionElem, TBaseElem>("TActionElem")
                                      .object("action", &TActionElem::m_action)
                                      .object("effmenter", &TActionElem::m_effmenter)
                                      .object("effenter", &TActionElem::m_effenter)
                                      .object("effleave", &TActionElem::m_effleave)
                                      .int32("event", &TActionElem::m_event, WrittenAlways())
                                      .build();
    return info;
}

} // namespace core
