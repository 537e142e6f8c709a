/*
 * Describes the gallery, video, sound, navigation and link classes to the model layer. There is no
 * behaviour here, only the field names, their types and the rule that decides when a value is
 * written. Where a rule names a skip value, it is the member's default from the header, and the
 * two must stay equal, or a value left out on writing comes back as a different one.
 */
#include "core/book/mediaelems.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tgal::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tgal, TBaseElem>("Tgal")
                                      .ansiString("src", &Tgal::m_src, WrittenAlways())
                                      .ansiString("xml", &Tgal::m_xml, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& Tvid::StaticClass()
{
    // loop, onlywhenactive and stoptopreview are written even at their defaults; the rest only
    // when changed, so a fade of 2000 is left out and 1500 is written. guicolor is 64 bits wide
    // because a colour from 80000000 hex up would not fit a qint32.
    static const ClassInfo info = ClassBuilder<Tvid, TBaseElem>("Tvid")
                                      .boolean("autoplay", &Tvid::m_autoplay, WrittenUnless("true"))
                                      .int32("delay", &Tvid::m_delay, WrittenUnless("0"))
                                      .int32("fade", &Tvid::m_fade, WrittenUnless("2000"))
                                      .ansiString("gui", &Tvid::m_gui, WrittenUnless(""))
                                      .int64("guicolor", &Tvid::m_guicolor, WrittenUnless("2134061875"))
                                      .boolean("loop", &Tvid::m_loop, WrittenAlways())
                                      .boolean("nopause", &Tvid::m_nopause, WrittenUnless("false"))
                                      .boolean("onlywhenactive", &Tvid::m_onlywhenactive, WrittenAlways())
                                      .ansiString("preview", &Tvid::m_preview, WrittenUnless(""))
                                      .boolean("restart", &Tvid::m_restart, WrittenUnless("false"))
                                      .boolean("stoptopreview", &Tvid::m_stoptopreview, WrittenAlways())
                                      .ansiString("src", &Tvid::m_src, WrittenUnless(""))
                                      .build();
    return info;
}

// Adds no fields. Naming Tvid as the base class carries the video fields over, so a field added to
// Tvid reaches this class too.
const ClassInfo& Tvim::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tvim, Tvid>("Tvim").build();
    return info;
}

const ClassInfo& Tsnd::StaticClass()
{
    // Unlike in Tvid, loop and onlywhenactive are left out here at their defaults, true and false.
    static const ClassInfo info = ClassBuilder<Tsnd, TBaseElem>("Tsnd")
                                      .int32("delay", &Tsnd::m_delay, WrittenUnless("0"))
                                      .int32("fade", &Tsnd::m_fade, WrittenUnless("2000"))
                                      .boolean("loop", &Tsnd::m_loop, WrittenUnless("true"))
                                      .boolean("onlywhenactive", &Tsnd::m_onlywhenactive, WrittenUnless("false"))
                                      .boolean("restart", &Tsnd::m_restart, WrittenUnless("false"))
                                      .ansiString("src", &Tsnd::m_src, WrittenUnless(""))
                                      .build();
    return info;
}

const ClassInfo& Tsnds::StaticClass()
{
    // Both fields are written even when unchanged, so onlywhenactive appears as false too.
    static const ClassInfo info = ClassBuilder<Tsnds, TBaseElem>("Tsnds")
                                      .ansiString("src", &Tsnds::m_src, WrittenAlways())
                                      .boolean("onlywhenactive", &Tsnds::m_onlywhenactive, WrittenAlways())
                                      .build();
    return info;
}

// Has no fields beyond those of TBaseElem; the description exists to give the class its own name.
const ClassInfo& Tnav::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tnav, TBaseElem>("Tnav").build();
    return info;
}

// The base is TBaseObjList and not TBaseElem, so a link lacks the page element fields, and
// Tpage::AcceptsKind has to admit it by name.
const ClassInfo& Tlnk::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tlnk, TBaseObjList>("Tlnk")
                                      .ansiString("url", &Tlnk::m_url, WrittenAlways())
                                      .ansiString("target", &Tlnk::m_target, WrittenAlways())
                                      .ansiString("nodevalue", &Tlnk::m_nodevalue, WrittenAlways())
                                      .ansiString("lang", &Tlnk::m_lang, WrittenAlways())
                                      .build();
    return info;
}

} // namespace core
