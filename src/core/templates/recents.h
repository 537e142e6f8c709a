#pragma once

#include "core/model/baseproj.h"

#include <memory>

namespace core {

// A recently used template: Category and value name it, RecentCount counts its uses.
class TRecent : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TRecent)
public:
    explicit TRecent(core::TBaseObj* AParent = nullptr);
    QString Category;
    QString value;
    qint32 RecentCount = 0;
    QString ImagePath;
};

// templates_recent.xml: the recently used templates, the most used towards the front.
class TRecents : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TRecents)
public:
    explicit TRecents(core::TBaseObj* AParent = nullptr);
    TRecent* Recent(int index) const { return ItemAs<TRecent>(index); }
    // Counts one use of the template. Every entry naming it (case-sensitive) counts one more and moves one
    // place forward when it now has more uses than the entry before it; then the result is 0 and `recent`
    // stays with the caller. When no entry names it, `recent` is appended with its use counted and the result
    // is its index.
    int AddUse(std::unique_ptr<TRecent>& recent);
};

} // namespace core
