#include "core/model/modelclasses.h"

#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/config/updatexml.h"
#include "core/model/basecdata.h"
#include "core/model/classregistry.h"
#include "core/templates/orders.h"
#include "core/templates/recents.h"
#include "core/templates/templateinfo.h"
#include "core/templates/templatesdata.h"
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
