/*
 * Describes the page texts to the model layer. Ttxt holds the wording and its formatting; Tdytxt
 * and Tbutxt name it as their base and add only what is theirs, so a change to a Ttxt field or its
 * write rule affects the other two as well.
 */
#include "core/book/textelems.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Ttxt::StaticClass()
{
    // content and onlywhenactive are written even when unchanged. The others are left out at the
    // header's defaults, so size 12 in tahoma leaves no trace while size 14 is written. A default
    // changed in only one of the two places would alter texts on reading back.
    static const ClassInfo info = ClassBuilder<Ttxt, TActionElem>("Ttxt")
                                      .ansiString("align", &Ttxt::m_align, WrittenUnless("left"))
                                      .int64("color", &Ttxt::m_color, WrittenUnless("0"))
                                      .ansiString("content", &Ttxt::m_content, WrittenAlways())
                                      .boolean("onlywhenactive", &Ttxt::m_onlywhenactive, WrittenAlways())
                                      .boolean("selectable", &Ttxt::m_selectable, WrittenUnless("false"))
                                      .boolean("bold", &Ttxt::m_bold, WrittenUnless("false"))
                                      .boolean("italic", &Ttxt::m_italic, WrittenUnless("false"))
                                      .boolean("underline", &Ttxt::m_underline, WrittenUnless("false"))
                                      .uint32("size", &Ttxt::m_size, WrittenUnless("12"))
                                      .ansiString("font", &Ttxt::m_font, WrittenUnless("tahoma"))
                                      .boolean("usehtmltext", &Ttxt::m_usehtmltext, WrittenUnless("false"))
                                      .int32("leading", &Ttxt::m_leading, WrittenUnless("0"))
                                      .int32("letterspacing", &Ttxt::m_letterspacing, WrittenUnless("0"))
                                      .build();
    return info;
}

Ttxt::Ttxt(TBaseObj* AParent)
    : TActionElem(AParent)
{
    // A text keeps its wording in fields, not items. Tdytxt and Tbutxt inherit this constructor,
    // so the setting holds for them too.
    m_NoItems = true;
}

const ClassInfo& Tdytxt::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tdytxt, Ttxt>("Tdytxt")
                                      .ansiString("src", &Tdytxt::m_src, WrittenAlways())
                                      .ansiString("content2", &Tdytxt::m_content2, WrittenUnless(""))
                                      .ansiString("style", &Tdytxt::m_style, WrittenUnless(""))
                                      .build();
    return info;
}

const ClassInfo& Tbutxt::StaticClass()
{
    // bubblecolor is a string field, unlike the numeric color of Ttxt, so the two cannot be
    // handled alike.
    static const ClassInfo info = ClassBuilder<Tbutxt, Ttxt>("Tbutxt")
                                      .ansiString("src", &Tbutxt::m_src, WrittenAlways())
                                      .ansiString("bubblecolor", &Tbutxt::m_bubblecolor, WrittenUnless(""))
                                      .ansiString("style", &Tbutxt::m_style, WrittenUnless(""))
                                      .build();
    return info;
}

} // namespace core
