#pragma once

#include "core/model/baseproj.h"

namespace core {

// One entry of a recent list or of the tutorial links: a display name and a path (or link).
class TTextXmlItem : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TTextXmlItem)
public:
    explicit TTextXmlItem(core::TBaseObj* AParent = nullptr);
    QString Text;
    QString Path;
};

// recentpro.xml, recentpub.xml and tutorail.xml.
class TTextXml : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTextXml)
public:
    explicit TTextXml(core::TBaseObj* AParent = nullptr);
    TTextXmlItem* Item(int index) const { return ItemAs<TTextXmlItem>(index); }
    TTextXmlItem* AddItem();
};

// How many entries a recent list keeps after an addition, and how many its readers show.
constexpr int RecentListLength = 5;

// Puts the file at the front of a recent list (Text = its name without extension), after removing entries
// of the same path, and drops the last entry when the list then holds more than RecentListLength.
void AddRecentEntry(TTextXml& list, const QString& path);

} // namespace core
