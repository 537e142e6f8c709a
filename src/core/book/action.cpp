/*
 * Registers the persistent fields of a click action and of its pop-up text with the model layer.
 * Each StaticClass() builds one table that ties an attribute name to a member and to the condition
 * for writing it. The Taction table reaches the pop-up text as the nested object wincontents,
 * while Twincontents adds no field to what TBaseCData registers.
 */
#include "core/book/action.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Twincontents::StaticClass()
{
    // A function-local static is built on the first call and kept, so the returned reference stays
    // valid and the address of the table can identify the class.
    static const ClassInfo info = ClassBuilder<Twincontents, TBaseCData>("Twincontents").build();
    return info;
}

const ClassInfo& Taction::StaticClass()
{
    // The working values from Gallery to VideoGUI are left out on purpose: a field that gets a
    // line here stops being memory only. Since widthpop and heightpop are written without
    // condition, a new action with actionid 0 still carries 400 and 300.
    static const ClassInfo info = ClassBuilder<Taction, TBaseObjList>("Taction")
                                      .int32("actionid", &Taction::m_actionid, WrittenAlways())
                                      .int32("page", &Taction::m_page, WrittenUnless("0"))
                                      .ansiString("url", &Taction::m_url, WrittenUnless(""))
                                      .ansiString("target", &Taction::m_target, WrittenUnless(""))
                                      .ansiString("email", &Taction::m_email, WrittenUnless(""))
                                      .ansiString("wintitle", &Taction::m_wintitle, WrittenUnless(""))
                                      .object("wincontents", &Taction::m_wincontents)
                                      .ansiString("fscommand", &Taction::m_fscommand, WrittenUnless(""))
                                      .ansiString("jsfunction", &Taction::m_jsfunction, WrittenUnless(""))
                                      .ansiString("src", &Taction::m_src, WrittenUnless(""))
                                      .ansiString("gui", &Taction::m_gui, WrittenAlways())
                                      .int32("widthpop", &Taction::m_widthpop, WrittenAlways())
                                      .int32("heightpop", &Taction::m_heightpop, WrittenAlways())
                                      .ansiString("galxml", &Taction::m_galxml, WrittenAlways())
                                      .build();
    return info;
}

Taction::Taction(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_NoItems = true;
}

} // namespace core
