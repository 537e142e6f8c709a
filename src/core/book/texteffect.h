#pragma once

#include "core/book/effects.h"

namespace core {

// A list of animations of the text-effect catalogue, written "effect".
class TKeffects : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TKeffects)
public:
    explicit TKeffects(TBaseObj* AParent = nullptr);

    TKeffect* GetEffect(int Index) const { return ItemAs<TKeffect>(Index); }
};

class TKenters : public TKeffects {
    PAGEWING_MODEL_CLASS(TKenters)
public:
    using TKeffects::TKeffects;
};

class TKleaves : public TKeffects {
    PAGEWING_MODEL_CLASS(TKleaves)
public:
    using TKeffects::TKeffects;
};

// The text-effect catalogue (TextEffect.xml) the text effect chooser offers; the program only reads it.
class TKtexteffect : public TBaseProj {
    PAGEWING_MODEL_CLASS(TKtexteffect)
public:
    explicit TKtexteffect(TBaseObj* AParent = nullptr);

    PAGEWING_OWNED_OBJECT(TKenters, enters);
    PAGEWING_OWNED_OBJECT(TKleaves, leaves);
};

} // namespace core
