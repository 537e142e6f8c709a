#pragma once

#include "core/book/baseelem.h"
#include "core/model/modelfield.h"

namespace core {

// A page of a chapter; its items are page elements. A landscape page is written as "spreadpage".
class Tpage : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tpage)
public:
    explicit Tpage(TBaseObj* AParent = nullptr);

    template <class C> int AddElement(std::unique_ptr<C>&& Element) { return Add(std::move(Element)); }
    TBaseElem* GetElement(int Index) const { return ItemAs<TBaseElem>(Index); }
    template <class C> int InsertElement(int Index, std::unique_ptr<C>&& Element)
    {
        return Insert(Index, std::move(Element));
    }
    // Page elements and the links old files may hold.
    bool AcceptsKind(const TBaseObj& item) const override;

    // ARGB (AARRGGBB).
    PAGEWING_MODEL_FIELD(qint64, bgcolor) = 13421772;
    PAGEWING_MODEL_FIELD(qint32, width) = 0;
    PAGEWING_MODEL_FIELD(qint32, height) = 0;
    PAGEWING_MODEL_FIELD(bool, stiff) = false;
    PAGEWING_MODEL_FIELD(double, stiffskew) = 1;

public:
    bool landscape() const { return m_landscape; }
    // Also names the element: "spreadpage" when true, the class's own name when false.
    void Setlandscape(bool value);

    PAGEWING_MODEL_FIELD(double, shadows) = 0.25;
    PAGEWING_MODEL_FIELD(double, foldfx) = 0.5;
    PAGEWING_MODEL_FIELD(bool, turningenabled) = true;

private:
    bool m_landscape = false;
};

// Exists so that "spreadpage" elements are read back, as landscape pages.
class Tspreadpage : public Tpage {
    PAGEWING_MODEL_CLASS(Tspreadpage)
public:
    explicit Tspreadpage(TBaseObj* AParent = nullptr);
};

} // namespace core
