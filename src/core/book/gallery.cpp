/*
 * Gives the gallery file and its photos their class descriptions, through which the model layer
 * knows the fields by name; the gallery's constructor then makes Tphoto its item kind.
 */
#include "core/book/gallery.h"

#include "core/model/classbuilder.h"

namespace core {

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const ClassInfo& Tphoto::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tphoto, TBaseObjList>("Tphoto")
                                      .ansiString("filename", &Tphoto::m_filename, WrittenAlways())
                                      .ansiString("title", &Tphoto::m_title, WrittenAlways())
                                      .ansiString("description", &Tphoto::m_description, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& TGallery::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TGallery, TBaseProj>("TGallery").build();
    return info;
}

TGallery::TGallery(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("gallery"));
    m_ItemKind = &Tphoto::StaticClass();
}

} // namespace core
