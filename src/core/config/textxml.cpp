/*
 * Registers a list of name and path entries with the model's class descriptions, and keeps such a
 * list in most-recent-first order.
 */
#include "core/config/textxml.h"

#include "core/model/addnew.h"
#include "core/model/classbuilder.h"

#include <QFileInfo>

namespace core {

const ClassInfo& TTextXmlItem::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTextXmlItem, TBaseObjList>("TTextXmlItem")
                                      .string("Text", &TTextXmlItem::Text, WrittenAlways())
                                      .string("Path", &TTextXmlItem::Path, WrittenAlways())
                                      .build();
    return info;
}

TTextXmlItem::TTextXmlItem(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TTextXml::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTextXml, TBaseProj>("TTextXml").build();
    return info;
}

TTextXml::TTextXml(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    m_ItemKind = &TTextXmlItem::StaticClass();
}

TTextXmlItem* TTextXml::AddItem() { return AddNewItem<TTextXmlItem>(*this); }

void AddRecentEntry(TTextXml& list, const QString& path)
{
    // Running from the back keeps the indexes still to be visited valid after a Delete. Paths must
    // match exactly, including case.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (const TTextXmlItem* item = list.Item(i); item && item->Path == path)
            list.Delete(i);
    }
    auto item = std::make_unique<TTextXmlItem>();
    // Only the last suffix is cut: "my.book.xml" becomes "my.book".
    item->Text = QFileInfo(path).completeBaseName();
    item->Path = path;
    list.Insert(0, std::move(item));
    // One entry at most is dropped per call: five others plus the new one make six, and the last
    // goes, but a list that held eight others stays at eight.
    if (list.Count() > RecentListLength)
        list.Delete(list.Count() - 1);
}

} // namespace core
