#pragma once

#include "core/model/addnew.h"
#include "core/model/basecdata.h"
#include "core/viewer/mobilebase.h"

#include <memory>

// The list files of the mobile viewer: pages.xml, search.xml, buttons.xml, videos.xml, texts.xml.
namespace core {

// One page picture in the sizes the mobile viewer uses.
class TMpage : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMpage)
public:
    explicit TMpage(core::TBaseObj* AParent = nullptr);
    qint32 id = 0;
    bool shadow = false;
    QString source;
    QString medium;
    QString thumb;
};

// pages.xml; it comes with the viewer and is read, changed and written again.
class TMpages : public TMBase {
    PAGEWING_MODEL_CLASS(TMpages)
public:
    explicit TMpages(core::TBaseObj* AParent = nullptr);
    TMpage* AddPage();
    bool preload = false;
    QString ab; // check token
};

// A page's text, as CDATA.
class TMsearchtext : public core::TBaseCData {
    PAGEWING_MODEL_CLASS(TMsearchtext)
public:
    explicit TMsearchtext(core::TBaseObj* AParent = nullptr);
};

class TMsearchpage : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMsearchpage)
public:
    explicit TMsearchpage(core::TBaseObj* AParent = nullptr);
    qint32 pageNumber = 0;
    std::unique_ptr<TMsearchtext> text;
};

// search.xml: the text of every page.
class TMeBook : public TMBase {
    PAGEWING_MODEL_CLASS(TMeBook)
public:
    explicit TMeBook(core::TBaseObj* AParent = nullptr);
    TMsearchpage* AddPage();
};

// buttons.xml, and each of its buttons.
class TMbutton : public TBaseMobile {
    PAGEWING_MODEL_CLASS(TMbutton)
public:
    explicit TMbutton(core::TBaseObj* AParent = nullptr);
    TMbutton* AddButton() { return core::AddNewItem<TMbutton>(*this); }
    QString rollover = QStringLiteral("none");
    qint32 popupHeight = 0;
    QString image;
    QString rolloverText;
    QString destination;
    // A shape drawn by its style's name (the picture stays for readers that know no styles) and a
    // picture cut to a mask's shape: style names as the book viewer's style table has them.
    QString shape;
    quint32 shapeColor = 0;
    qint32 borderSide = 0;
    quint32 borderColor = 0;
    double borderAlpha = 1;
    QString mask;
};

// videos.xml, and each of its videos.
class TMvideo : public TBaseMobile {
    PAGEWING_MODEL_CLASS(TMvideo)
public:
    explicit TMvideo(core::TBaseObj* AParent = nullptr);
    TMvideo* AddVideo() { return core::AddNewItem<TMvideo>(*this); }
    QString youtubeId;
    QString url;
    bool autoPlay = false;
    bool autoRepeat = false;
    bool showControl = false;
    bool stopWhenFlip = false;
};

// texts.xml, and each of its texts.
class TMtext : public TBaseMobile {
    PAGEWING_MODEL_CLASS(TMtext)
public:
    explicit TMtext(core::TBaseObj* AParent = nullptr);
    TMtext* AddText() { return core::AddNewItem<TMtext>(*this); }
    QString content;
    QString target;
    quint32 color = 0;
    quint32 fontColor = 0;
    qint32 fontSize = 0;
    QString fontName;
    QString destination;
    // A bubble's or a dynamic text's style name, as for a button's shape; a bubble's colour ("" is white).
    QString bubble;
    QString bubbleColor;
    QString dynamic;
    QString content2;
};

// Kept so that a hotlinks file reads; the program writes none.
class TMhotlink : public TBaseMobile {
    PAGEWING_MODEL_CLASS(TMhotlink)
public:
    explicit TMhotlink(core::TBaseObj* AParent = nullptr);
    quint32 color = 0;
    quint32 fontColor = 0;
    qint32 fontSize = 0;
    double opacity = 0;
    qint32 rolloverOpacity = 0;
    QString rolloverText;
    quint32 rolloverColor = 0;
    QString destination;
};

// Kept so that a bookLogo element reads; the program writes none.
class TMbookLogo : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMbookLogo)
public:
    explicit TMbookLogo(core::TBaseObj* AParent = nullptr);
};

} // namespace core
