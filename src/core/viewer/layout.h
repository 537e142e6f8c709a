#pragma once

#include "core/model/baseproj.h"
#include "core/viewer/layoutpanels.h"

namespace core {

// layout.xml: where and how the book viewer draws the frame around the book. Loaded from a template's
// file, given the project's title font, background and logo, and written for the viewer.
class TKlayout : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TKlayout)
public:
    explicit TKlayout(core::TBaseObj* AParent = nullptr);
    QString name;
    QString category;
    std::unique_ptr<TKmegazine> megazine;
    std::unique_ptr<TKnavigation> navigation;
    std::unique_ptr<TKthumbnails> thumbnails;
    std::unique_ptr<TKtoc> toc;
    std::unique_ptr<TKsearch> search;
    std::unique_ptr<TKbookmarks> bookmarks;
    std::unique_ptr<TKbookcase> bookcase;
    std::unique_ptr<TKanchorsinfo> anchorsinfo;
    std::unique_ptr<TKfloatanchors> floatanchors;
    std::unique_ptr<TKbrand> brand;
};

} // namespace core
