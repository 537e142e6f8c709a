#pragma once

#include "core/model/baseobjlist.h"

#include <memory>

namespace core {

// Appends a new item of class C to the list and returns it; null when the list refuses it.
template <class C> C* AddNewItem(TBaseObjList& list)
{
    auto item = std::make_unique<C>();
    C* result = item.get();
    return list.Add(std::move(item)) < 0 ? nullptr : result;
}

} // namespace core
