/*
 * Holds the central list of model classes and passes it, entry by entry, to the class registry.
 * ProgramModelClasses only builds the list and changes nothing; RegisterModelClasses walks it and
 * does the registering. Keeping the two apart lets other code look at the list without touching
 * the registry. Registration has to be complete before a model is read, because an element whose
 * class is not registered is not read back.
 */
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

// Builds a new vector on each call, so a caller may reorder or filter its copy freely. The
// pointers are not owned: they refer to the ClassInfo objects that each class's StaticClass()
// returns by reference, and must not be deleted. None of them is null, as each is the address of
// such an object, which is why the loop below can dereference without a test. StaticClass() runs
// when this function is called, not while the program's static objects are being set up.
std::vector<const ClassInfo*> ProgramModelClasses()
{
    // To make a new model class readable, include its header above and add its entry to the group
    // it belongs to. The compiler does not notice a forgotten entry; it shows only when a model
    // containing that element is read. Position matters too, since entries are registered from top
    // to bottom, beginning with TBaseCData. Keep book and project classes between the two marks
    // that enclose them, and leave deliberate gaps such as Tsnd as they are, because adding one
    // changes what is read back from existing data.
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
        &TTextXmlItem::StaticClass(),
        &TTextXml::StaticClass(),
        &TCatalogXmlItem::StaticClass(),
        &TCatalogXml::StaticClass(),
        &TUpdateItem::StaticClass(),
        &TUpdate::StaticClass(),
        // templatexml
        &TTemplatesData::StaticClass(),
        &TTemplate::StaticClass(),
        &TTemplateFile::StaticClass(),
        &TTemplateInfo::StaticClass(),
        &TButtonInfo::StaticClass(),
        &TOrders::StaticClass(),
        &TOrder::StaticClass(),
        &TRecents::StaticClass(),
        &TRecent::StaticClass(),
        // LayoutProj (the root too, so that the class dump lists it)
        &TKlayout::StaticClass(),
        &TKmegazine::StaticClass(),
        &TKtitle::StaticClass(),
        &TKbackground::StaticClass(),
        &TKbox::StaticClass(),
        &TKtogglebutton::StaticClass(),
        &TKnavigation::StaticClass(),
        &TKthumbnails::StaticClass(),
        &TKbutton::StaticClass(),
        &TKbookmarks::StaticClass(),
        &TKtoc::StaticClass(),
        &TKsearch::StaticClass(),
        &TKbookcase::StaticClass(),
        &TKfloatanchors::StaticClass(),
        &TKanchors::StaticClass(),
        &TKmagazine::StaticClass(),
        &TKinnerbg::StaticClass(),
        &TKtopbar::StaticClass(),
        &TKbottombar::StaticClass(),
        &TKtoggle::StaticClass(),
        &TKup::StaticClass(),
        &TKover::StaticClass(),
        &TKdown::StaticClass(),
        &TKbtn_up::StaticClass(),
        &TKbtn_down::StaticClass(),
        &TKcontents::StaticClass(),
        &TKcontent::StaticClass(),
        &TKnavbutton::StaticClass(),
        &TKnavtopbar::StaticClass(),
        &TKnavbottombar::StaticClass(),
        &TKmegazinebg::StaticClass(),
        &TKanchorsinfo::StaticClass(),
        &TKmzanchors::StaticClass(),
        &TKbrand::StaticClass(),
        // ButtonsProj
        &Tbuttoncfgs::StaticClass(),
        &Tbuttoncfg::StaticClass(),
        // MobileProj
        &TMpages::StaticClass(),
        &TMpage::StaticClass(),
        &TMhotlink::StaticClass(),
        &TMbutton::StaticClass(),
        &TMbookinfo::StaticClass(),
        &TMbasebutton::StaticClass(),
        &TMleftmenu::StaticClass(),
        &TMbottommenu::StaticClass(),
        &TMbookLogo::StaticClass(),
        &TMtext::StaticClass(),
        &TMvideo::StaticClass(),
        &TMSsound::StaticClass(),
        &TMSsounds::StaticClass(),
        &TMSpages::StaticClass(),
        &TMSbackground::StaticClass(),
        &TMSclick::StaticClass(),
        &TMSflipping::StaticClass(),
        &TMbackground::StaticClass(),
        &TMeBook::StaticClass(),
        &TMsearchpage::StaticClass(),
        &TMsearchtext::StaticClass(),
    };
}

// Nothing here remembers an earlier call, so a second one would hand the whole list to
// RegisterModelClass again; call it once, during start-up.
void RegisterModelClasses()
{
    // The temporary vector lives until the loop ends, and the registry is given the ClassInfo
    // objects themselves, not the vector's storage.
    for (const ClassInfo* info : ProgramModelClasses())
        RegisterModelClass(*info);
}

} // namespace core
