#pragma once

#include "core/book/page.h"

namespace core {

// A chapter of a book; its items are pages.
class Tchapter : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tchapter)
public:
    explicit Tchapter(TBaseObj* AParent = nullptr);

    Tpage* AddPage() { return AddNewItem<Tpage>(*this); }
    Tpage* GetPage(int Index) const { return ItemAs<Tpage>(Index); }
    template <class C> int AppendPage(std::unique_ptr<C>&& Page) { return Add(std::move(Page)); }
    template <class C> int InsertPage(int Index, std::unique_ptr<C>&& Page) { return Insert(Index, std::move(Page)); }
    // Puts Page in place of the page at Index without notification; Page's parent becomes this chapter and
    // the old page goes back to the caller.
    std::unique_ptr<TBaseObj> PutPage(int Index, std::unique_ptr<Tpage> Page) { return Put(Index, std::move(Page)); }

    PAGEWING_MODEL_FIELD(qint32, pagewidth) = 0;
    PAGEWING_MODEL_FIELD(qint32, pageheight) = 0;
    PAGEWING_MODEL_FIELD(QString, bgsound);
};

} // namespace core
