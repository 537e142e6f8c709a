#pragma once

#include "core/model/modelfield.h"

namespace core {

// One photo of a gallery.
class Tphoto : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tphoto)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(QString, filename);
    PAGEWING_MODEL_FIELD(QString, title);
    PAGEWING_MODEL_FIELD(QString, description);
};

// A photo gallery file, one per gallery element or gallery action.
class TGallery : public TBaseProj {
    PAGEWING_MODEL_CLASS(TGallery)
public:
    explicit TGallery(TBaseObj* AParent = nullptr);

    int AddPhoto(std::unique_ptr<Tphoto>&& Photo) { return Add(std::move(Photo)); }
    Tphoto* GetPhoto(int Index) const { return ItemAs<Tphoto>(Index); }
};

} // namespace core
