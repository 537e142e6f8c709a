#pragma once

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/model/modelfield.h"

namespace core {

// A page element: something the viewer shows on a page. Its element name is the class name without "T".
class TBaseElem : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TBaseElem)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(qint32, left) = 0;
    PAGEWING_MODEL_FIELD(qint32, top) = 0;
    PAGEWING_MODEL_FIELD(qint32, width) = 0;
    PAGEWING_MODEL_FIELD(qint32, height) = 0;
    PAGEWING_MODEL_FIELD(double, scaleX) = 1;
    PAGEWING_MODEL_FIELD(double, scaleY) = 1;
    // A second size and source that the page editor keeps beside the current ones.
    PAGEWING_MODEL_FIELD(qint32, widthorg) = 0;
    PAGEWING_MODEL_FIELD(qint32, heightorg) = 0;
    PAGEWING_MODEL_FIELD(QString, position);
    PAGEWING_MODEL_FIELD(double, alpha) = 1;
    PAGEWING_MODEL_FIELD(qint32, rotation) = 0;
    PAGEWING_MODEL_FIELD(bool, kar) = false;
    PAGEWING_MODEL_FIELD(QString, caption);
    PAGEWING_MODEL_FIELD(QString, srcorg);
};

// An element that reacts to the mouse: it always owns a click action and three effects.
class TActionElem : public TBaseElem {
    PAGEWING_MODEL_CLASS(TActionElem)
public:
    using TBaseElem::TBaseElem;

    PAGEWING_OWNED_OBJECT(Taction, action);
    PAGEWING_OWNED_OBJECT(Teffmenter, effmenter);
    PAGEWING_OWNED_OBJECT(Teffenter, effenter);
    PAGEWING_OWNED_OBJECT(Teffleave, effleave);
    PAGEWING_MODEL_FIELD(qint32, event) = 0;
};

} // namespace core
