/*
 * Describes the picture, shape and picture source classes to the model layer: which members are
 * fields, under which names, and when a value is written. The constructors of Timg and Tgif then
 * tie their item lists to Tsrc, so a picture's files are its items and not fields of its own.
 */
#include "core/book/imageelems.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tsrc::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tsrc, TBaseObjList>("Tsrc")
                                      .ansiString("nodevalue", &Tsrc::m_nodevalue, WrittenAlways())
                                      .ansiString("lang", &Tsrc::m_lang, WrittenAlways())
                                      .real("scale", &Tsrc::m_scale, WrittenUnless("0"))
                                      .build();
    return info;
}

const ClassInfo& Timg::StaticClass()
{
    // Only yt can be left out, at false. The other four are written even at their defaults, so
    // filetype 0 still appears.
    static const ClassInfo info = ClassBuilder<Timg, TActionElem>("Timg")
                                      .boolean("yt", &Timg::m_yt, WrittenUnless("false"))
                                      .ansiString("mask", &Timg::m_mask, WrittenAlways())
                                      .int32("filetype", &Timg::m_filetype, WrittenAlways())
                                      .ansiString("id", &Timg::m_id, WrittenAlways())
                                      .ansiString("ytparam", &Timg::m_ytparam, WrittenAlways())
                                      .build();
    return info;
}

Timg::Timg(TBaseObj* AParent)
    : TActionElem(AParent)
{
    // Set besides the kind because AddSrc promises to refuse whatever is not exactly a Tsrc; Tgif
    // sets the kind alone.
    m_ItemClass = &Tsrc::StaticClass();
    m_ItemKind = &Tsrc::StaticClass();
}

const ClassInfo& Tgif::StaticClass()
{
    static const ClassInfo info
        = ClassBuilder<Tgif, TActionElem>("Tgif").ansiString("mask", &Tgif::m_mask, WrittenAlways()).build();
    return info;
}

Tgif::Tgif(TBaseObj* AParent)
    : TActionElem(AParent)
{
    m_ItemKind = &Tsrc::StaticClass();
}

const ClassInfo& Tarea::StaticClass()
{
    // The skip values equal the member defaults in the header, such as 0 for color and 1 for
    // borderalpha. Change both together: a new object that finds no value in the file keeps its
    // member default.
    static const ClassInfo info = ClassBuilder<Tarea, TActionElem>("Tarea")
                                      .ansiString("src", &Tarea::m_src, WrittenUnless(""))
                                      .uint32("color", &Tarea::m_color, WrittenUnless("0"))
                                      .int32("borderside", &Tarea::m_borderside, WrittenUnless("0"))
                                      .uint32("bordercolor", &Tarea::m_bordercolor, WrittenUnless("0"))
                                      .real("borderalpha", &Tarea::m_borderalpha, WrittenUnless("1"))
                                      .ansiString("style", &Tarea::m_style, WrittenUnless(""))
                                      .build();
    return info;
}

} // namespace core
