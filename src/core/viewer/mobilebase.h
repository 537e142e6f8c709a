#pragma once

#include "core/model/baseproj.h"

// The data files of the mobile (HTML5) viewer share these bases: every file root takes item prefix "TM",
// and the lists whose root and entries are one class place their entries on the page.
namespace core {

class TMBase : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TMBase)
public:
    explicit TMBase(core::TBaseObj* AParent = nullptr);
};

// A list whose root and entries are the same class; the root keeps these values at 0.
class TBaseMobile : public TMBase {
    PAGEWING_MODEL_CLASS(TBaseMobile)
public:
    explicit TBaseMobile(core::TBaseObj* AParent = nullptr);
    qint32 page = 0;
    qint32 pagewidth = 0;
    qint32 pageheight = 0;
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = 0;
    qint32 height = 0;
};

// A button of the mobile viewer's menus.
class TMbasebutton : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMbasebutton)
public:
    explicit TMbasebutton(core::TBaseObj* AParent = nullptr);
    bool visible = false;
    QString icon;
    bool singlePage = false;
    bool doublePage = false;
    bool entirePDF = false;
    QString url;
};

} // namespace core
