#pragma once

#include "core/model/baseproj.h"

#include <QStringList>

namespace core {

// One entry of the gallery's style order: a style name.
class TOrder : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TOrder)
public:
    explicit TOrder(core::TBaseObj* AParent = nullptr);
    QString name;
};

// order.xml of the template style folder.
class TOrders : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TOrders)
public:
    explicit TOrders(core::TBaseObj* AParent = nullptr);
    TOrder* Order(int index) const { return ItemAs<TOrder>(index); }
    // For each entry i in turn, the style it names (ASCII case ignored) swaps places with the style at
    // position i. Entries past the end of the list, or naming no style, are skipped.
    void Reorder(QStringList& styles) const;
};

} // namespace core
