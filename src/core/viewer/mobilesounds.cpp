/*
 * Builds the mobile viewer's sound settings as a small tree of objects and registers their fields
 * under text names. TMSsounds is the root and owns four children made in its constructor; page
 * sounds are added later, one by one, through TMSpages::AddSound. Each StaticClass builds its
 * description on the first call and returns that same object from then on. A new field needs both
 * a member in its class and a line in the builder chain.
 */
#include "core/viewer/mobilesounds.h"

#include "core/model/baseproj.h"
#include "core/model/addnew.h"
#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TMbackground::StaticClass()
{
    // The member pointer ties the text name to the field. The static local is initialised once,
    // even when several threads make the first call together.
    static const ClassInfo info = ClassBuilder<TMbackground, TBaseObjList>("TMbackground")
                                      .boolean("enable", &TMbackground::enable, WrittenAlways())
                                      .build();
    return info;
}

TMbackground::TMbackground(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMSbackground::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMSbackground, TBaseObjList>("TMSbackground")
                                      .boolean("enable", &TMSbackground::enable, WrittenAlways())
                                      .build();
    return info;
}

TMSbackground::TMSbackground(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMSflipping::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMSflipping, TBaseObjList>("TMSflipping")
                                      .boolean("enable", &TMSflipping::enable, WrittenAlways())
                                      .string("url", &TMSflipping::url, WrittenAlways())
                                      .build();
    return info;
}

TMSflipping::TMSflipping(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMSclick::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMSclick, TBaseObjList>("TMSclick")
                                      .boolean("enable", &TMSclick::enable, WrittenAlways())
                                      .string("url", &TMSclick::url, WrittenAlways())
                                      .build();
    return info;
}

TMSclick::TMSclick(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMSsound::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMSsound, TBaseObjList>("TMSsound")
                                      .int32("pageNumber", &TMSsound::pageNumber, WrittenAlways())
                                      .boolean("repeatvalue", &TMSsound::repeatvalue, WrittenAlways())
                                      .boolean("controlBar", &TMSsound::controlBar, WrittenAlways())
                                      .string("url", &TMSsound::url, WrittenAlways())
                                      .build();
    return info;
}

TMSsound::TMSsound(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMSpages::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMSpages, TBaseObjList>("TMSpages").build();
    return info;
}

TMSpages::TMSpages(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_ItemPrefix = QStringLiteral("TMS");
    // The address stays valid because the description is a static local that lives until the
    // program ends.
    m_ItemKind = &TMSsound::StaticClass();
}

TMSsound* TMSpages::AddSound() { return AddNewItem<TMSsound>(*this); }

const ClassInfo& TMSsounds::StaticClass()
{
    // The children go in through object(), which takes the unique_ptr members, so a fifth child
    // needs a line here, a member and a CreateOwned call below.
    static const ClassInfo info = ClassBuilder<TMSsounds, TMBase>("TMSsounds")
                                      .string("ab", &TMSsounds::ab, WrittenAlways())
                                      .object("background", &TMSsounds::background)
                                      .object("flipping", &TMSsounds::flipping)
                                      .object("click", &TMSsounds::click)
                                      .object("pages", &TMSsounds::pages)
                                      .build();
    return info;
}

// Members are initialised in the order the header declares them, after the TMBase part, so the
// base already exists when the children receive this as their parent. On destruction the children
// go first, while that base is still alive.
TMSsounds::TMSsounds(TBaseObj* AParent)
    : TMBase(AParent)
    , background(CreateOwned<TMbackground>(this))
    , flipping(CreateOwned<TMSflipping>(this))
    , click(CreateOwned<TMSclick>(this))
    , pages(CreateOwned<TMSpages>(this))
{
    SetRootName(QStringLiteral("sounds"));
    m_NoItems = true;
    m_ItemPrefix = QStringLiteral("TMS");
}

} // namespace core
