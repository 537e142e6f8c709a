#pragma once

#include "core/model/modelfield.h"

namespace core {

// One entry of the table of contents (toc.xml): a title and the 1-based book page it points to, with
// sub-entries to any depth. The root of the file is an entry too, written as "contents".
class Tcontent : public TBaseProj {
    PAGEWING_MODEL_CLASS(Tcontent)
public:
    explicit Tcontent(TBaseObj* AParent = nullptr);

    Tcontent* AddContent() { return AddNewItem<Tcontent>(*this); }
    Tcontent* GetItem(int Index) const { return ItemAs<Tcontent>(Index); }

    PAGEWING_MODEL_FIELD(qint32, page) = 0;
    PAGEWING_MODEL_FIELD(QString, title);
};

} // namespace core
