#pragma once

#include "core/model/modelfield.h"

namespace core {

// One track: display name, sound file and an optional lyrics file.
class Tmusic : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tmusic)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(QString, name);
    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(QString, lrc);
};

// A list of tracks: the background music (sounds.xml) and the playlists of music actions and page sounds.
class Tplaylist : public TBaseProj {
    PAGEWING_MODEL_CLASS(Tplaylist)
public:
    explicit Tplaylist(TBaseObj* AParent = nullptr);

    Tmusic* AddMusic();
    Tmusic* GetMusic(int Index) const { return ItemAs<Tmusic>(Index); }

    PAGEWING_MODEL_FIELD(QString, skin);
    PAGEWING_MODEL_FIELD(QString, miniskin);
    PAGEWING_MODEL_FIELD(bool, startmini) = false;
    PAGEWING_MODEL_FIELD(bool, onlywhenactive) = false;
    PAGEWING_MODEL_FIELD(qint32, playmode) = 1;
    PAGEWING_MODEL_FIELD(qint32, loopmode) = 1;
};

} // namespace core
