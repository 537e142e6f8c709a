#include "core/modelclasses.h"

#include "core/book/asulbox.h"
#include "core/book/book.h"
#include "core/book/bookcase.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/texteffect.h"
#include "core/book/textelems.h"
#include "core/book/window.h"
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/config/updatexml.h"
#include "core/model/basecdata.h"
#include "core/model/classregistry.h"
#include "core/project/project.h"
#include "core/templates/orders.h"
#include "core/templates/recents.h"
#include "core/templates/templateinfo.h"
#include "core/templates/templatesdata.h"
#include "core/toc/content.h"
#include "core/viewer/buttoncfg.h"
#include "core/viewer/layout.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilelists.h"
#include "core/viewer/mobilesounds.h"

namespace core {

std::vector<const ClassInfo*> ProgramModelClasses()
{
    return {
        // BaseProj
        &TBaseCData::StaticClass(),
        // Book and project models, down to their end mark.
        // AsulObj
        &TAsulbox::StaticClass(),
        &TAsulbutton::StaticClass(),
        &TAsultext::StaticClass(),
        &TAsultogglebutton::StaticClass(),
        // MusicProj
        &Tplaylist::StaticClass(),
        &Tmusic::StaticClass(),
        // BookmarkProj
        &Tbookmarks::StaticClass(),
        &Tbookmark::StaticClass(),
        // TextEffectProj
        &TKtexteffect::StaticClass(),
        &TKeffects::StaticClass(),
        &TKeffect::StaticClass(),
        &TKspeeditem::StaticClass(),
        &TKenters::StaticClass(),
        &TKleaves::StaticClass(),
        // BookProj (Tsnd stays unregistered: a "snd" element is not read back)
        &Tchapter::StaticClass(),
        &Tpage::StaticClass(),
        &Tspreadpage::StaticClass(),
        &Tbackground::StaticClass(),
        &Tpagebackground::StaticClass(),
        &Timg::StaticClass(),
        &Tsrc::StaticClass(),
        &Tgal::StaticClass(),
        &Tnav::StaticClass(),
        &Tgif::StaticClass(),
        &Tarea::StaticClass(),
        &Tlnk::StaticClass(),
        &Tvid::StaticClass(),
        &Tvim::StaticClass(),
        &Ttxt::StaticClass(),
        &Tdytxt::StaticClass(),
        &Tbutxt::StaticClass(),
        &Tsnds::StaticClass(),
        &Taction::StaticClass(),
        &Teffect::StaticClass(),
        &Teffmenter::StaticClass(),
        &Teffenter::StaticClass(),
        &Teffleave::StaticClass(),
        &Twincontents::StaticClass(),
        // BookcaseProj
        &TBookcase::StaticClass(),
        &Titem::StaticClass(),
        // MainProject
        &TProject::StaticClass(),
        &TBookEx::StaticClass(),
        &TMyFont::StaticClass(),
        &TBackgd::StaticClass(),
        &TLogo::StaticClass(),
        // PageProj
        &TGallery::StaticClass(),
        &Tphoto::StaticClass(),
        // ContentsProj
        &Tcontent::StaticClass(),
        // End of the book and project models.
        // textxml
        &config::TTextXmlItem::StaticClass(),
        &config::TTextXml::StaticClass(),
        &config::TCatalogXmlItem::StaticClass(),
        &config::TCatalogXml::StaticClass(),
        &config::TUpdateItem::StaticClass(),
        &config::TUpdate::StaticClass(),
        // templatexml
        &templates::TTemplatesData::StaticClass(),
        &templates::TTemplate::StaticClass(),
        &templates::TTemplateFile::StaticClass(),
        &templates::TTemplateInfo::StaticClass(),
        &templates::TButtonInfo::StaticClass(),
        &templates::TOrders::StaticClass(),
        &templates::TOrder::StaticClass(),
        &templates::TRecents::StaticClass(),
        &templates::TRecent::StaticClass(),
        // LayoutProj (the root too, so that the class dump lists it)
        &viewer::TKlayout::StaticClass(),
        &viewer::TKmegazine::StaticClass(),
        &viewer::TKtitle::StaticClass(),
        &viewer::TKbackground::StaticClass(),
        &viewer::TKbox::StaticClass(),
        &viewer::TKtogglebutton::StaticClass(),
        &viewer::TKnavigation::StaticClass(),
        &viewer::TKthumbnails::StaticClass(),
        &viewer::TKbutton::StaticClass(),
        &viewer::TKbookmarks::StaticClass(),
        &viewer::TKtoc::StaticClass(),
        &viewer::TKsearch::StaticClass(),
        &viewer::TKbookcase::StaticClass(),
        &viewer::TKfloatanchors::StaticClass(),
        &viewer::TKanchors::StaticClass(),
        &viewer::TKmagazine::StaticClass(),
        &viewer::TKinnerbg::StaticClass(),
        &viewer::TKtopbar::StaticClass(),
        &viewer::TKbottombar::StaticClass(),
        &viewer::TKtoggle::StaticClass(),
        &viewer::TKup::StaticClass(),
        &viewer::TKover::StaticClass(),
        &viewer::TKdown::StaticClass(),
        &viewer::TKbtn_up::StaticClass(),
        &viewer::TKbtn_down::StaticClass(),
        &viewer::TKcontents::StaticClass(),
        &viewer::TKcontent::StaticClass(),
        &viewer::TKnavbutton::StaticClass(),
        &viewer::TKnavtopbar::StaticClass(),
        &viewer::TKnavbottombar::StaticClass(),
        &viewer::TKmegazinebg::StaticClass(),
        &viewer::TKanchorsinfo::StaticClass(),
        &viewer::TKmzanchors::StaticClass(),
        &viewer::TKbrand::StaticClass(),
        // ButtonsProj
        &viewer::Tbuttoncfgs::StaticClass(),
        &viewer::Tbuttoncfg::StaticClass(),
        // MobileProj
        &viewer::TMpages::StaticClass(),
        &viewer::TMpage::StaticClass(),
        &viewer::TMhotlink::StaticClass(),
        &viewer::TMbutton::StaticClass(),
        &viewer::TMbookinfo::StaticClass(),
        &viewer::TMbasebutton::StaticClass(),
        &viewer::TMleftmenu::StaticClass(),
        &viewer::TMbottommenu::StaticClass(),
        &viewer::TMbookLogo::StaticClass(),
        &viewer::TMtext::StaticClass(),
        &viewer::TMvideo::StaticClass(),
        &viewer::TMSsound::StaticClass(),
        &viewer::TMSsounds::StaticClass(),
        &viewer::TMSpages::StaticClass(),
        &viewer::TMSbackground::StaticClass(),
        &viewer::TMSclick::StaticClass(),
        &viewer::TMSflipping::StaticClass(),
        &viewer::TMbackground::StaticClass(),
        &viewer::TMeBook::StaticClass(),
        &viewer::TMsearchpage::StaticClass(),
        &viewer::TMsearchtext::StaticClass(),
    };
}

void RegisterModelClasses()
{
    for (const ClassInfo* info : ProgramModelClasses())
        RegisterModelClass(*info);
}

} // namespace core
