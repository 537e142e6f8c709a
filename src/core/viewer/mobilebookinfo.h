/*
 * Declares the record behind bookinfo.xml and the two menus nested in it. Each parent holds its
 * children through unique_ptr and creates them in its constructor, so the whole tree lives and
 * dies with the TMbookinfo.
 */
#pragma once

#include "core/viewer/mobilebase.h"

#include <memory>

namespace core {

// The mobile viewer's side menu.
class TMleftmenu : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMleftmenu)
public:
    explicit TMleftmenu(core::TBaseObj* AParent = nullptr);
    // Adding a button takes three steps: declare it here, create it in the constructor and
    // register it in StaticClass. To count towards the menu's visibility it must also join the
    // list in ApplyProjectToMobileBookInfo.
    std::unique_ptr<TMbasebutton> issues, toc, thumbs, sns, print, pdf, download, setting, about, close;
    bool showTabBackground = false;
    bool visible = false;
    bool hideAfterZoom = false;
};

// The mobile viewer's tool bar.
class TMbottommenu : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TMbottommenu)
public:
    explicit TMbottommenu(core::TBaseObj* AParent = nullptr);
    QString background = QStringLiteral("content/images/menuBackground.png");
    bool visible = false;
    bool iconSameSize = false;
    QString position = QStringLiteral("top");
    bool hideAfterZoom = false;
    bool autoHideOnFullScreen = false;
    bool showBackground = false;
    // The same three places, and the second visibility list, apply to these.
    std::unique_ptr<TMbasebutton> help, info, zoom, autoflip, search, highlight, bookmark, notes, fullscreen, sound,
        back, next, txt;
};

// bookinfo.xml: the book's size, title, menus and the maker's addresses.
class TMbookinfo : public TMBase {
    PAGEWING_MODEL_CLASS(TMbookinfo)
public:
    explicit TMbookinfo(core::TBaseObj* AParent = nullptr);
    std::unique_ptr<TMleftmenu> leftmenu;
    std::unique_ptr<TMbottommenu> bottommenu;
    qint32 pageWidth = 0;
    qint32 pageHeight = 0;
    QString title;
    QString companyURL;
    QString gateway;
    bool rightToLeft = false;
    qint32 autoFlipSeconds = 5;
    // In hexadecimal this is 0x454545, three equal bytes.
    quint32 bgColor = 4539717;
    QString bgImage;
    bool autoFlip = false;
    QString companyName;
    QString ab; // check token
    bool hardCover = false;
    QString password;
    QString analyticsUA;
};

} // namespace core
