/*
 * Describes a playlist file and its tracks to the model layer. The list's own settings are fields,
 * while the tracks are its items, limited to Tmusic by the constructor.
 */
#include "core/book/playlist.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tmusic::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tmusic, TBaseObjList>("Tmusic")
                                      .ansiString("name", &Tmusic::m_name, WrittenUnless(""))
                                      .ansiString("src", &Tmusic::m_src, WrittenUnless(""))
                                      .ansiString("lrc", &Tmusic::m_lrc, WrittenUnless(""))
                                      .build();
    return info;
}

const ClassInfo& Tplaylist::StaticClass()
{
    // These settings are written even at their defaults, so a new list still states playmode 1 and
    // loopmode 1. The track fields above are left out when empty.
    static const ClassInfo info = ClassBuilder<Tplaylist, TBaseProj>("Tplaylist")
                                      .ansiString("skin", &Tplaylist::m_skin, WrittenAlways())
                                      .ansiString("miniskin", &Tplaylist::m_miniskin, WrittenAlways())
                                      .boolean("startmini", &Tplaylist::m_startmini, WrittenAlways())
                                      .boolean("onlywhenactive", &Tplaylist::m_onlywhenactive, WrittenAlways())
                                      .int32("playmode", &Tplaylist::m_playmode, WrittenAlways())
                                      .int32("loopmode", &Tplaylist::m_loopmode, WrittenAlways())
                                      .build();
    return info;
}

Tplaylist::Tplaylist(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("playlist"));
    m_ItemKind = &Tmusic::StaticClass();
}

// Unlike TGallery::AddPhoto, which takes a finished object, this needs none from the caller, who
// fills in the track through the returned pointer.
Tmusic* Tplaylist::AddMusic() { return AddNewItem<Tmusic>(*this); }

} // namespace core
