/*
 * Registers the update list and its releases with the model's class descriptions, and counts the
 * releases that are newer than the list itself. The root and each item carry a version of their
 * own, and the count compares the two.
 */
#include "core/config/updatexml.h"

#include "core/model/addnew.h"
#include "core/model/classbuilder.h"
#include "core/versions.h"

namespace core {

const ClassInfo& TUpdateItem::StaticClass()
{
    // The table is built once, on the first call; the quoted names are the property names and have
    // to match those in the update file.
    static const ClassInfo info = ClassBuilder<TUpdateItem, TBaseObjList>("TUpdateItem")
                                      .ansiString("version", &TUpdateItem::version, WrittenAlways())
                                      .string("value", &TUpdateItem::value, WrittenAlways())
                                      .string("url", &TUpdateItem::url, WrittenAlways())
                                      .int32("state", &TUpdateItem::state, WrittenAlways())
                                      .string("whatsnew", &TUpdateItem::whatsnew, WrittenAlways())
                                      .build();
    return info;
}

TUpdateItem::TUpdateItem(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TUpdate::StaticClass()
{
    static const ClassInfo info
        = ClassBuilder<TUpdate, TBaseProj>("TUpdate").ansiString("version", &TUpdate::version, WrittenAlways()).build();
    return info;
}

TUpdate::TUpdate(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // Tells the base list which class its items have; Item and AddItem work with the same class.
    m_ItemKind = &TUpdateItem::StaticClass();
}

TUpdateItem* TUpdate::AddItem() { return AddNewItem<TUpdateItem>(*this); }

int TUpdate::CountNewerItems() const
{
    // CompareVersions calls every version newer than an empty one; an unknown base version counts nothing.
    if (version.trimmed().isEmpty())
        return 0;
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        // The root's version is the first argument, so 2 means that the item is newer; equal and
        // older releases are not counted. An index without an item is passed over.
        if (const TUpdateItem* item = Item(i); item && CompareVersions(version, item->version) == 2)
            ++count;
    }
    return count;
}

} // namespace core
