/*
 * Describes the import job's nested classes to the model: a book holds sheets and a sheet holds
 * source files. Each StaticClass ties attribute names to members, and the constructors set which
 * class a list's items have. RegisterFileManagerClasses then makes the three descriptions known to
 * the registry.
 */
#include "import/filemanager.h"

#include "core/model/classbuilder.h"
#include "core/model/classregistry.h"

namespace import {

using namespace core;

const ClassInfo& TFilePage::StaticClass()
{
    // Built at the first call and shared afterwards. The strings name the attributes of a saved
    // job, so a changed string no longer matches jobs saved before.
    static const ClassInfo info = ClassBuilder<TFilePage, TBaseObjList>("TFilePage")
                                      .string("FileName", &TFilePage::m_FileName, WrittenAlways())
                                      .string("PrivateName", &TFilePage::m_PrivateName, WrittenAlways())
                                      .string("ImageName", &TFilePage::m_ImageName, WrittenAlways())
                                      .ansiString("Password", &TFilePage::m_Password, WrittenAlways())
                                      .ansiString("Range", &TFilePage::m_Range, WrittenAlways())
                                      .int32("Quality", &TFilePage::m_Quality, WrittenAlways())
                                      .ansiString("Format", &TFilePage::m_Format, WrittenAlways())
                                      .int32("Rasterize", &TFilePage::m_Rasterize, WrittenAlways())
                                      .int32("LowQuality", &TFilePage::m_LowQuality, WrittenAlways())
                                      .build();
    return info;
}

TFilePage::TFilePage(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // The base class is a list, but a source file has no items below it.
    m_NoItems = true;
}

const ClassInfo& TFileSheet::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TFileSheet, TBaseObjList>("TFileSheet")
                                      .ansiString("Language", &TFileSheet::m_Language, WrittenAlways())
                                      .ansiString("LangHint", &TFileSheet::m_LangHint, WrittenAlways())
                                      .build();
    return info;
}

TFileSheet::TFileSheet(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // Must name the same class that AddPage creates.
    m_ItemKind = &TFilePage::StaticClass();
}

const ClassInfo& TFileBook::StaticClass()
{
    // Adds no field of its own to those of TBaseProj.
    static const ClassInfo info = ClassBuilder<TFileBook, TBaseProj>("TFileBook").build();
    return info;
}

TFileBook::TFileBook(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // Must name the same class that AddSheet creates.
    m_ItemKind = &TFileSheet::StaticClass();
}

void RegisterFileManagerClasses()
{
    for (const ClassInfo* info : { &TFileBook::StaticClass(), &TFileSheet::StaticClass(), &TFilePage::StaticClass() })
        RegisterModelClass(*info);
}

} // namespace import
