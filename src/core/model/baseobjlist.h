#pragma once

#include "core/model/baseobj.h"

#include <memory>
#include <vector>

namespace core {

// A model object with an ordered list of owned child objects. It decides which items it accepts (an exact
// item class and/or an item base kind), names item elements, and reports list-level changes to ParentList.
// Every concrete model class derives from it.
class TBaseObjList : public TBaseObj {
    PAGEWING_MODEL_CLASS(TBaseObjList)
public:
    // Parent and ParentList are both AParent (null for a detached object; Add then sets Parent only).
    explicit TBaseObjList(TBaseObj* AParent = nullptr);
    ~TBaseObjList() override;

    // Replaces all items by deep copies of Source's (each of its exact class), then copies the properties.
    virtual void AssignFrom(const TBaseObjList& Source);
    // Sets ListChanged and reports to ParentList; nothing while the items are being read.
    virtual void NotifyListChanged();

    // Appends an accepted item: sets its Parent, reports its change and returns its index. A refused item
    // (ItemClass of another name, or not of the item kind) gives -1 and stays with the caller.
    template <class C> int Add(std::unique_ptr<C>&& item)
    {
        std::unique_ptr<TBaseObj> base(item.release());
        const int index = AddItem(base);
        item.reset(static_cast<C*>(base.release()));
        return index;
    }
    // Inserts at 0..Count; checks the item kind but not ItemClass. Refused: -1 and the caller keeps it.
    template <class C> int Insert(int index, std::unique_ptr<C>&& item)
    {
        std::unique_ptr<TBaseObj> base(item.release());
        const int result = InsertItem(index, base);
        item.reset(static_cast<C*>(base.release()));
        return result;
    }
    virtual void Delete(int index);
    virtual std::unique_ptr<TBaseObj> Extract(int index);
    virtual void Clear();
    virtual void Move(int CurIndex, int NewIndex);
    virtual void Exchange(int Index1, int Index2);
    // Puts an item in place of another without notification and hands the old one back; the new item's
    // Parent becomes this list.
    std::unique_ptr<TBaseObj> Put(int index, std::unique_ptr<TBaseObj> item);

    int Count() const { return int(m_items.size()); }
    TBaseObj* GetItem(int index) const;
    // The item as C, or null when it is of another class (never a wrong type).
    template <class C> C* ItemAs(int index) const { return dynamic_cast<C*>(GetItem(index)); }
    int IndexOf(const TBaseObj* item) const;
    // Whether the list holds items of this kind (m_ItemKind; lists of several kinds override it).
    virtual bool AcceptsKind(const TBaseObj& item) const;

    TBaseObj* ParentList() const { return m_ParentList; }
    bool ListChanged() const { return m_ListChanged; }
    bool ListLoading() const { return m_ListLoading; }
    bool StripPrefix() const { return m_StripPrefix; }
    QString ItemPrefix() const { return m_ItemPrefix; }
    const ClassInfo* ItemClass() const { return m_ItemClass; }
    const ClassInfo* ItemKind() const { return m_ItemKind; }
    bool NoItems() const { return m_NoItems; }
    QString ElementName() const { return m_ElementName; }
    void SetElementName(const QString& name) { m_ElementName = name; }

    // Properties, then the items (unless NoItems).
    void WriteToNode(XmlElement& element) const override;
    void ReadFromNode(const XmlElement& element) override;
    // One element as text, without declaration or indentation, named Name or the class name less its first
    // character.
    QString GetXml(const QString& Name = {}) const;

protected:
    virtual int AddItem(std::unique_ptr<TBaseObj>& item);
    virtual int InsertItem(int index, std::unique_ptr<TBaseObj>& item);
    void checkIndex(int index) const;

    // Set by model constructors.
    bool m_StripPrefix = true;
    QString m_ItemPrefix = QStringLiteral("T");
    const ClassInfo* m_ItemClass = nullptr; // exact class name required by Add
    const ClassInfo* m_ItemKind = nullptr; // base class every item must derive from (Add, Insert, reading)
    bool m_NoItems = false;
    QString m_ElementName;

private:
    friend class ModelXml;

    TBaseObj* m_ParentList = nullptr;
    bool m_ListChanged = false;
    bool m_ListLoading = false;
    std::vector<std::unique_ptr<TBaseObj>> m_items;
};

} // namespace core
