#pragma once

#include "core/model/baseproj.h"

namespace core {

// One project of the project manager's catalogue.
class TCatalogXmlItem : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TCatalogXmlItem)
public:
    explicit TCatalogXmlItem(core::TBaseObj* AParent = nullptr);
    QString ImagePath;
    QString Sort; // the view that lists it: "project", "published" or "build-in"
    QString Catalog;
    QString Text;
    QString Path; // a folder, with its trailing separator
    qint32 ID = 0;
};

// promanager.xml and the online list: projects with categories.
class TCatalogXml : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TCatalogXml)
public:
    explicit TCatalogXml(core::TBaseObj* AParent = nullptr);
    TCatalogXmlItem* Item(int index) const { return ItemAs<TCatalogXmlItem>(index); }
    TCatalogXmlItem* AddItem();
    QString CataList = QStringLiteral("All,Family,Business");
};

} // namespace core
