/*
 * Declares the containers of the viewer's layout, which group the simple parts into buttons,
 * scrolling panels and bars. Each container owns its parts through unique_ptr, and its constructor
 * fills them in, so code that receives a container can go straight to the parts. The parent
 * argument only links a container to its surroundings and may be left out.
 */
#pragma once

#include "core/viewer/layoutparts.h"

#include <memory>

// The containers of layout.xml: each holds its parts as child elements named like the properties, and no
// list items (NoItems, item prefix "TK").
namespace core {

// A button described by three boxes, one for each state; each of them is a TKbox under another
// class name.
class TKbutton : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKbutton)
public:
    explicit TKbutton(core::TBaseObj* AParent = nullptr);
    // Members are destroyed in the reverse of this order, and each must have its row in
    // StaticClass to take part in loading and writing.
    std::unique_ptr<TKup> up;
    std::unique_ptr<TKover> over;
    std::unique_ptr<TKdown> down;
};

// A second class name for the same content: its table has TKbutton as base and adds nothing.
PAGEWING_LAYOUT_ALIAS(TKcontent, TKbutton)

class TKtogglebutton : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKtogglebutton)
public:
    explicit TKtogglebutton(core::TBaseObj* AParent = nullptr);
    std::unique_ptr<TKup> up;
    // Takes the place of the over and down states of TKbutton.
    std::unique_ptr<TKtoggle> toggle;
};

// A scrolling panel: two scroll buttons, the panel's box and its entries' button.
#define PAGEWING_LAYOUT_PANEL_CLASS(Class, Content)                                                                    \
    class Class : public core::TBaseObjList {                                                                          \
        PAGEWING_MODEL_CLASS(Class)                                                                                    \
    public:                                                                                                            \
        explicit Class(core::TBaseObj* AParent = nullptr);                                                             \
        std::unique_ptr<TKbox> btn_up;                                                                                 \
        std::unique_ptr<TKbox> btn_down;                                                                               \
        std::unique_ptr<TKbox> contents;                                                                               \
        std::unique_ptr<Content> content;                                                                              \
    };

// Each line declares a complete class. The pair of arguments is repeated in the source file, and
// the two must stay the same.
PAGEWING_LAYOUT_PANEL_CLASS(TKthumbnails, TKtogglebutton)
PAGEWING_LAYOUT_PANEL_CLASS(TKsearch, TKbutton)
PAGEWING_LAYOUT_PANEL_CLASS(TKbookmarks, TKbutton)
PAGEWING_LAYOUT_PANEL_CLASS(TKbookcase, TKbutton)

class TKtoc : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKtoc)
public:
    explicit TKtoc(core::TBaseObj* AParent = nullptr);
    // The only part: a table of contents has neither the scroll buttons nor the entry button of
    // the panels above.
    std::unique_ptr<TKbox> contents;
};

class TKmegazine : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKmegazine)
public:
    explicit TKmegazine(core::TBaseObj* AParent = nullptr);
    std::unique_ptr<TKtitle> title;
    // A full background with anchors, alpha and size, where a TKbox has just the background text.
    std::unique_ptr<TKmegazinebg> megazinebg;
};

class TKnavigation : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKnavigation)
public:
    explicit TKnavigation(core::TBaseObj* AParent = nullptr);
    std::unique_ptr<TKtitle> title;
    // The two bars have the same properties but separate classes, so each has its own name in the
    // model.
    std::unique_ptr<TKnavbottombar> navbottombar;
    std::unique_ptr<TKnavtopbar> navtopbar;
    std::unique_ptr<TKnavbutton> navbutton;
};

// Four sets of anchors, kept as text; nothing in these classes interprets them.
class TKfloatanchors : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKfloatanchors)
public:
    explicit TKfloatanchors(core::TBaseObj* AParent = nullptr);
    std::unique_ptr<TKmagazine> magazine;
    std::unique_ptr<TKinnerbg> innerbg;
    std::unique_ptr<TKtopbar> topbar;
    std::unique_ptr<TKbottombar> bottombar;
};

class TKanchorsinfo : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TKanchorsinfo)
public:
    explicit TKanchorsinfo(core::TBaseObj* AParent = nullptr);
    // Has the three texts of TKanchors and "bottom" as well.
    std::unique_ptr<TKmzanchors> mzanchors;
};

} // namespace core
