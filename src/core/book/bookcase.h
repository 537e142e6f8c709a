#pragma once

#include "core/model/modelfield.h"

namespace core {

// Another book shown in the viewer's bookcase.
class Titem : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Titem)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(QString, title);
    PAGEWING_MODEL_FIELD(QString, url);
    PAGEWING_MODEL_FIELD(QString, target);
    PAGEWING_MODEL_FIELD(QString, thumbnail);
};

// The books of the viewer's bookcase (bookcase.xml).
class TBookcase : public TBaseProj {
    PAGEWING_MODEL_CLASS(TBookcase)
public:
    explicit TBookcase(TBaseObj* AParent = nullptr);

    Titem* AddItem();
    Titem* GetItem(int Index) const { return ItemAs<Titem>(Index); }
    // Puts Item in place of the item at Index and hands the old one back to the caller.
    std::unique_ptr<TBaseObj> SetItem(int Index, std::unique_ptr<Titem> Item) { return Put(Index, std::move(Item)); }
};

} // namespace core
