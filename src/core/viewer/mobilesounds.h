#pragma once

#include "core/viewer/mobilebase.h"

#include <memory>

// sounds.xml of the mobile viewer: the background music, the page-turn and click sounds, and page sounds.
namespace core {

class TMbackground : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMbackground)
public:
    explicit TMbackground(core::TBaseObj* AParent = nullptr);
    bool enable = false;
};

// Kept so that such an element reads; the program writes none.
class TMSbackground : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMSbackground)
public:
    explicit TMSbackground(core::TBaseObj* AParent = nullptr);
    bool enable = false;
};

class TMSflipping : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMSflipping)
public:
    explicit TMSflipping(core::TBaseObj* AParent = nullptr);
    bool enable = false;
    QString url;
};

class TMSclick : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMSclick)
public:
    explicit TMSclick(core::TBaseObj* AParent = nullptr);
    bool enable = false;
    QString url;
};

// The sound of one page.
class TMSsound : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMSsound)
public:
    explicit TMSsound(core::TBaseObj* AParent = nullptr);
    qint32 pageNumber = 0;
    bool repeatvalue = false; // the attribute "repeat"
    bool controlBar = false;
    QString url;
};

class TMSpages : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMSpages)
public:
    explicit TMSpages(core::TBaseObj* AParent = nullptr);
    TMSsound* AddSound();
};

// sounds.xml; it comes with the viewer and is read, changed and written again.
class TMSsounds : public TMBase {
    PAGEWING_MODEL_CLASS(TMSsounds)
public:
    explicit TMSsounds(core::TBaseObj* AParent = nullptr);
    QString ab; // check token
    std::unique_ptr<TMbackground> background;
    std::unique_ptr<TMSflipping> flipping;
    std::unique_ptr<TMSclick> click;
    std::unique_ptr<TMSpages> pages;
};

} // namespace core
