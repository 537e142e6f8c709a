/*
 * Gathers the class descriptions of the book and project models in one list and hands them to the
 * class registry. While a file is read, list items are created from their element names through
 * that registry, and an element whose class is not found there is skipped with a warning.
 * Registration therefore has to run before the first model file is read.
 */
#include "core/model/modelclasses.h"

#include "core/book/asulbox.h"
#include "core/book/book.h"
#include "core/book/bookcase.h"
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/book/texteffect.h"
#include "core/book/window.h"
#include "core/model/basecdata.h"
#include "core/project/project.h"
#include "core/toc/content.h"
#include "core/model/classregistry.h"

namespace core {

// A class whose elements stand as items in a list needs an entry here. A sub-object that its owner
// creates is reached through the owner's property table instead, without a lookup by name. The
// vector is built anew on each call and holds plain pointers, so the caller must not delete what
// they point to.
std::vector<const ClassInfo*> ProgramModelClasses()
{
    return {
        // BaseProj
        &TBaseCData::StaticClass(),
        // Book and project models, down to their end mark.
        // AsulObj
        &TAsulbox::StaticClass(), &TAsulbutton::StaticClass(), &TAsultext::StaticClass(),
        &TAsultogglebutton::StaticClass(),
        // MusicProj
        &Tplaylist::StaticClass(), &Tmusic::StaticClass(),
        // BookmarkProj
        &Tbookmarks::StaticClass(), &Tbookmark::StaticClass(),
        // TextEffectProj
        &TKtexteffect::StaticClass(), &TKeffects::StaticClass(), &TKeffect::StaticClass(), &TKspeeditem::StaticClass(),
        &TKenters::StaticClass(), &TKleaves::StaticClass(),
        // BookProj (Tsnd stays unregistered: a "snd" element is not read back)
        &Tchapter::StaticClass(), &Tpage::StaticClass(), &Tspreadpage::StaticClass(), &Tbackground::StaticClass(),
        &Tpagebackground::StaticClass(), &Timg::StaticClass(), &Tsrc::StaticClass(), &Tgal::StaticClass(),
        &Tnav::StaticClass(), &Tgif::StaticClass(), &Tarea::StaticClass(), &Tlnk::StaticClass(), &Tvid::StaticClass(),
        &Tvim::StaticClass(), &Ttxt::StaticClass(), &Tdytxt::StaticClass(), &Tbutxt::StaticClass(),
        &Tsnds::StaticClass(), &Taction::StaticClass(), &Teffect::StaticClass(), &Teffmenter::StaticClass(),
        &Teffenter::StaticClass(), &Teffleave::StaticClass(), &Twincontents::StaticClass(),
        // BookcaseProj
        &TBookcase::StaticClass(), &Titem::StaticClass(),
        // MainProject
        &TProject::StaticClass(), &TBookEx::StaticClass(), &TMyFont::StaticClass(), &TBackgd::StaticClass(),
        &TLogo::StaticClass(),
        // PageProj
        &TGallery::StaticClass(), &Tphoto::StaticClass(),
        // ContentsProj
        &Tcontent::StaticClass(),
        // End of the book and project models.
    };
}

// Goes through the list in its order and passes each description by reference, so no ClassInfo is
// copied at this point.
void RegisterModelClasses()
{
    for (const ClassInfo* info : ProgramModelClasses())
        RegisterModelClass(*info);
}

} // namespace core
