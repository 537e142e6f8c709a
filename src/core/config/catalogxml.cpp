/*
 * Registers the catalogue and its items with the model's class descriptions. Each StaticClass
 * builds a table that ties property names to members, and the catalogue's constructor names the
 * item class its list is made for.
 */
#include "core/config/catalogxml.h"

#include "core/model/addnew.h"
#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TCatalogXmlItem::StaticClass()
{
    // Built on the first call and shared by all later ones. A member added to the class also needs
    // a line here to become a property, and the quoted names must stay as they are for existing
    // files to match.
    static const ClassInfo info = ClassBuilder<TCatalogXmlItem, TBaseObjList>("TCatalogXmlItem")
                                      .string("ImagePath", &TCatalogXmlItem::ImagePath, WrittenAlways())
                                      .ansiString("Sort", &TCatalogXmlItem::Sort, WrittenAlways())
                                      .string("Catalog", &TCatalogXmlItem::Catalog, WrittenAlways())
                                      .string("Text", &TCatalogXmlItem::Text, WrittenAlways())
                                      .string("Path", &TCatalogXmlItem::Path, WrittenAlways())
                                      .int32("ID", &TCatalogXmlItem::ID, WrittenAlways())
                                      .build();
    return info;
}

TCatalogXmlItem::TCatalogXmlItem(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TCatalogXml::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TCatalogXml, TBaseProj>("TCatalogXml")
                                      .string("CataList", &TCatalogXml::CataList, WrittenAlways())
                                      .build();
    return info;
}

TCatalogXml::TCatalogXml(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // Storing the address is sound because the description is a static object that lives until the
    // program ends.
    m_ItemKind = &TCatalogXmlItem::StaticClass();
}

TCatalogXmlItem* TCatalogXml::AddItem() { return AddNewItem<TCatalogXmlItem>(*this); }

} // namespace core
