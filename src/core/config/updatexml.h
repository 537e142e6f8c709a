#pragma once

#include "core/model/baseproj.h"

namespace core {

// One available release in the downloaded update list.
class TUpdateItem : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TUpdateItem)
public:
    explicit TUpdateItem(core::TBaseObj* AParent = nullptr);
    QString version;
    QString value;
    QString url;
    qint32 state = 0;
    QString whatsnew;
};

// update.xml; its "version" property is the root's version attribute, the one releases are compared with.
class TUpdate : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TUpdate)
public:
    explicit TUpdate(core::TBaseObj* AParent = nullptr);
    TUpdateItem* Item(int index) const { return ItemAs<TUpdateItem>(index); }
    TUpdateItem* AddItem();
    // Releases newer than the root's version; none when the root has no version.
    int CountNewerItems() const;
    QString version;
};

} // namespace core
