#pragma once

#include "core/model/baseobjlist.h"

// The leaf parts of the viewer's layout.xml: boxes, backgrounds, titles, anchor sets and the brand logo. The
// viewer gives their values meaning; the program sets a few and carries the rest through.
namespace core {

// A subclass that only renames its base, so that its element reads back as its own class.
#define PAGEWING_LAYOUT_ALIAS(Class, Base)                                                                             \
    class Class : public Base {                                                                                        \
        PAGEWING_MODEL_CLASS(Class)                                                                                    \
    public:                                                                                                            \
        explicit Class(core::TBaseObj* AParent = nullptr)                                                              \
            : Base(AParent)                                                                                            \
        {                                                                                                              \
        }                                                                                                              \
    };

class TKbox : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKbox)
public:
    explicit TKbox(core::TBaseObj* AParent = nullptr);
    QString background;
};

PAGEWING_LAYOUT_ALIAS(TKup, TKbox)
PAGEWING_LAYOUT_ALIAS(TKover, TKbox)
PAGEWING_LAYOUT_ALIAS(TKdown, TKbox)
PAGEWING_LAYOUT_ALIAS(TKtoggle, TKbox)
PAGEWING_LAYOUT_ALIAS(TKbtn_up, TKbox)
PAGEWING_LAYOUT_ALIAS(TKbtn_down, TKbox)
PAGEWING_LAYOUT_ALIAS(TKcontents, TKbox)

// A drawn area; the only layout part that leaves out values equal to its defaults.
class TKbackground : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKbackground)
public:
    explicit TKbackground(core::TBaseObj* AParent = nullptr);
    QString anchors = QStringLiteral("0,0,pw,ph");
    QString background; // "image(path)", "color(n)" or "gradient(style,c1,c2)"
    QString scale9grid;
    bool backgroundrepeat = false;
    double alpha = 1;
    qint32 width = 0;
    qint32 height = 0;
};

PAGEWING_LAYOUT_ALIAS(TKmegazinebg, TKbackground)
PAGEWING_LAYOUT_ALIAS(TKnavbottombar, TKbackground)
PAGEWING_LAYOUT_ALIAS(TKnavtopbar, TKbackground)

class TKnavbutton : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKnavbutton)
public:
    explicit TKnavbutton(core::TBaseObj* AParent = nullptr);
    double width = 0;
    double height = 0;
};

class TKtitle : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKtitle)
public:
    explicit TKtitle(core::TBaseObj* AParent = nullptr);
    quint32 color = 0xFFFFFF; // 0xRRGGBB
    QString font = QStringLiteral("Verdana");
    qint32 size = 12;
    bool bold = true;
    bool underline = false;
    bool italic = false;
    QString url;
};

class TKanchors : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKanchors)
public:
    explicit TKanchors(core::TBaseObj* AParent = nullptr);
    QString normal;
    QString left;
    QString leftmini;
};

PAGEWING_LAYOUT_ALIAS(TKmagazine, TKanchors)
PAGEWING_LAYOUT_ALIAS(TKinnerbg, TKanchors)
PAGEWING_LAYOUT_ALIAS(TKtopbar, TKanchors)
PAGEWING_LAYOUT_ALIAS(TKbottombar, TKanchors)

class TKmzanchors : public TKanchors {
    PAGEWING_MODEL_CLASS(TKmzanchors)
public:
    explicit TKmzanchors(core::TBaseObj* AParent = nullptr);
    QString bottom;
};

// The brand logo; also sent alone to the preview as a "brand" element.
class TKbrand : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKbrand)
public:
    explicit TKbrand(core::TBaseObj* AParent = nullptr);
    double alpha = 0;
    QString background; // "image(path)", or "image()" without a logo
    QString anchors = QStringLiteral("pw-20-w, ph-20-h, pw-20, ph-20");
    QString url;
    QString target;
    qint32 width = 100;
    qint32 height = 100;
};

} // namespace core
