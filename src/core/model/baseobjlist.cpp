/*
 * Keeps an ordered vector of owned model objects and reports changes to it upward. AddItem and
 * InsertItem test a candidate, take it over and let it report itself through Changed(), whereas
 * removing and reordering end in NotifyListChanged. Put swaps silently. Deep copies are rebuilt
 * through each item's ClassInfo factory, and XML passes through ModelXml in both directions.
 */
#include "core/model/baseobjlist.h"

#include "core/model/classbuilder.h"
#include "core/model/modelerror.h"
#include "core/model/modelxml.h"
#include "core/model/xmldocument.h"
#include "core/model/xmlelement.h"
#include "core/model/xmlwriter.h"

namespace core {

namespace {

[[noreturn]] void IndexError(int index) { throw ListError(QStringLiteral("List index out of bounds (%1)").arg(index)); }

} // namespace

const ClassInfo& TBaseObjList::StaticClass()
{
    // Built on the first call and shared from then on; inheritsFrom compares ClassInfo addresses,
    // so a copy of this object would not count as the same class.
    static const ClassInfo info = ClassBuilder<TBaseObjList, TBaseObj>("TBaseObjList").build();
    return info;
}

TBaseObjList::TBaseObjList(TBaseObj* AParent)
    : TBaseObj(AParent)
    , m_ParentList(AParent)
{
}

TBaseObjList::~TBaseObjList() = default;

void TBaseObjList::AssignFrom(const TBaseObjList& Source)
{
    m_items.clear();
    for (const auto& sourceItem : Source.m_items) {
        std::unique_ptr<TBaseObj> item = sourceItem->ClassType().create(this);
        // The copy has the source item's exact class, so testing the copy alone justifies the
        // static_cast. Nested lists recurse through the virtual AssignFrom, which also brings
        // their items.
        if (auto* list = dynamic_cast<TBaseObjList*>(item.get()))
            list->AssignFrom(static_cast<const TBaseObjList&>(*sourceItem));
        else
            item->Assign(*sourceItem);
        AddItem(item);
    }
    Assign(Source);
}

void TBaseObjList::NotifyListChanged()
{
    if (m_ListLoading)
        return;
    m_ListChanged = true;
    if (m_ParentList)
        m_ParentList->Changed();
}

bool TBaseObjList::AcceptsKind(const TBaseObj& item) const
{
    return !m_ItemKind || item.ClassType().inheritsFrom(*m_ItemKind);
}

int TBaseObjList::AddItem(std::unique_ptr<TBaseObj>& item)
{
    // ItemClass is compared by name and admits no subclass, while AcceptsKind admits descendants.
    // On refusal item is not moved from, so the caller's pointer still owns the object.
    if (!item || !AcceptsKind(*item) || (m_ItemClass && item->ClassName() != m_ItemClass->name))
        return -1;
    TBaseObj* added = item.get();
    m_items.push_back(std::move(item));
    // Parent is set before Changed() so that the report starts from an item already attached to
    // this list.
    added->m_Parent = this;
    added->Changed();
    return Count() - 1;
}

int TBaseObjList::InsertItem(int index, std::unique_ptr<TBaseObj>& item)
{
    // Count itself is allowed here and appends, unlike in checkIndex.
    if (index < 0 || index > Count())
        IndexError(index);
    if (!item || !AcceptsKind(*item))
        return -1;
    TBaseObj* inserted = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    inserted->m_Parent = this;
    inserted->Changed();
    return index;
}

void TBaseObjList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
}

void TBaseObjList::Delete(int index)
{
    checkIndex(index);
    m_items.erase(m_items.begin() + index);
    NotifyListChanged();
}

std::unique_ptr<TBaseObj> TBaseObjList::Extract(int index)
{
    checkIndex(index);
    std::unique_ptr<TBaseObj> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    NotifyListChanged();
    return item;
}

void TBaseObjList::Clear()
{
    m_items.clear();
    m_items.shrink_to_fit();
    NotifyListChanged();
}

void TBaseObjList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex != NewIndex) {
        checkIndex(NewIndex);
        checkIndex(CurIndex);
        // NewIndex is the position after the removal: with A B C D, Move(0, 2) leaves B C D and
        // then inserts A at 2, giving B C A D. The last valid NewIndex equals the shortened size
        // and so appends.
        std::unique_ptr<TBaseObj> item = std::move(m_items[CurIndex]);
        m_items.erase(m_items.begin() + CurIndex);
        m_items.insert(m_items.begin() + NewIndex, std::move(item));
    }
    NotifyListChanged();
}

void TBaseObjList::Exchange(int Index1, int Index2)
{
    checkIndex(Index1);
    checkIndex(Index2);
    std::swap(m_items[Index1], m_items[Index2]);
    NotifyListChanged();
}

std::unique_ptr<TBaseObj> TBaseObjList::Put(int index, std::unique_ptr<TBaseObj> item)
{
    checkIndex(index);
    if (item)
        item->m_Parent = this;
    std::swap(m_items[index], item);
    return item;
}

TBaseObj* TBaseObjList::GetItem(int index) const
{
    checkIndex(index);
    return m_items[index].get();
}

int TBaseObjList::IndexOf(const TBaseObj* item) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[i].get() == item)
            return i;
    }
    return -1;
}

void TBaseObjList::WriteToNode(XmlElement& element) const
{
    XmlElementOutput out(element);
    ModelXml::WriteObject(*this, out);
}

void TBaseObjList::ReadFromNode(const XmlElement& element)
{
    // The temporary document lives until the end of this statement, so its root stays usable
    // throughout ReadObject.
    ModelXml::ReadObject(*this, XmlDocument::fromElement(element).root());
}

QString TBaseObjList::GetXml(const QString& Name) const
{
    XmlWriter writer(false);
    writer.startElement(Name.isEmpty() ? ClassName().mid(1) : Name);
    ModelXml::WriteObject(*this, writer);
    writer.endElement();
    return QString::fromUtf8(writer.take());
}

} // namespace core
