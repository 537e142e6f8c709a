#pragma once

#include "core/model/modelfield.h"

namespace core {

// A mouse-over or timed effect: `id` names it, `time` its duration.
class Teffect : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Teffect)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(qint32, id) = 0;
    PAGEWING_MODEL_FIELD(qint32, time) = 0;
};

// The effect while the mouse is over an element: 0 none, 1 border (Param1 width, Param2 colour as a decimal
// number), 2 zoom (Param1 the zoom), 3 shake, 4 glow (Param1 strength, Param2 colour), 5 brighten, 6 shadow.
class Teffmenter : public Teffect {
    PAGEWING_MODEL_CLASS(Teffmenter)
public:
    using Teffect::Teffect;

    PAGEWING_MODEL_FIELD(QString, Param1);
    PAGEWING_MODEL_FIELD(QString, Param2);
};

// One speed step of an animation.
class TKspeeditem : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TKspeeditem)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(double, speed) = 0;
    PAGEWING_MODEL_FIELD(double, stagger) = 0;
};

// One animation, as the text-effect catalogue lists it; its items are speed steps ("speeditem").
class TKeffect : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TKeffect)
public:
    explicit TKeffect(TBaseObj* AParent = nullptr);

    TKspeeditem* GetSpeed(int Index) const { return ItemAs<TKspeeditem>(Index); }

    PAGEWING_MODEL_FIELD(QString, value);
    PAGEWING_MODEL_FIELD(QString, funname);
    PAGEWING_MODEL_FIELD(double, delay) = 0;
    PAGEWING_MODEL_FIELD(qint32, loop) = 0;
    PAGEWING_MODEL_FIELD(bool, rollback) = false;
    PAGEWING_MODEL_FIELD(double, loopdelay) = 0;
};

// The animation with which an element comes into view.
class Teffenter : public TKeffect {
    PAGEWING_MODEL_CLASS(Teffenter)
public:
    using TKeffect::TKeffect;

    PAGEWING_MODEL_FIELD(double, speed) = 0;
    PAGEWING_MODEL_FIELD(double, stagger) = 0;
};

// The animation with which an element leaves.
class Teffleave : public Teffenter {
    PAGEWING_MODEL_CLASS(Teffleave)
public:
    using Teffenter::Teffenter;
};

} // namespace core
