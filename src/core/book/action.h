#pragma once

#include "core/model/basecdata.h"
#include "core/model/modelfield.h"

namespace core {

// The text of a pop-up window (kept as CDATA, it may hold markup).
class Twincontents : public TBaseCData {
    PAGEWING_MODEL_CLASS(Twincontents)
public:
    using TBaseCData::TBaseCData;
};

// What a click on a page element does. `actionid` names the kind; each kind uses some of the fields:
// 0 none, 1 go to `page`, 2 open `url` in `target`, 3 mail to `email`, 4 pop-up (`wintitle`, `wincontents`,
// `widthpop`, `heightpop`), 5 viewer function `fscommand`, 6 page script `jsfunction`, 7 play video (`src`,
// `gui`), 8 play music (`gui`, `src` the playlist), 9 play SWF `src`, 10 gallery (`src`, `galxml`).
class Taction : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Taction)
public:
    explicit Taction(TBaseObj* AParent = nullptr);

    PAGEWING_MODEL_FIELD(qint32, actionid) = 0;
    PAGEWING_MODEL_FIELD(qint32, page) = 0;
    PAGEWING_MODEL_FIELD(QString, url);
    PAGEWING_MODEL_FIELD(QString, target);
    PAGEWING_MODEL_FIELD(QString, email);
    PAGEWING_MODEL_FIELD(QString, wintitle);
    // Callers set the text of this object; it is never replaced.
    PAGEWING_OWNED_OBJECT(Twincontents, wincontents);
    PAGEWING_MODEL_FIELD(QString, fscommand);
    PAGEWING_MODEL_FIELD(QString, jsfunction);
    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(QString, gui);
    PAGEWING_MODEL_FIELD(qint32, widthpop) = 400;
    PAGEWING_MODEL_FIELD(qint32, heightpop) = 300;
    PAGEWING_MODEL_FIELD(QString, galxml);

    // Working values of the click-action editor and the page editor: memory only, never written, read or
    // copied.
    PAGEWING_MODEL_FIELD(QString, Gallery); // gallery captions joined by "|"
    PAGEWING_MODEL_FIELD(QString, GalleryFile);
    PAGEWING_MODEL_FIELD(QString, Music); // track captions joined by "|"
    PAGEWING_MODEL_FIELD(QString, MusicGUI);
    PAGEWING_MODEL_FIELD(QString, MusicXML);
    PAGEWING_MODEL_FIELD(QString, SWF);
    PAGEWING_MODEL_FIELD(QString, Video);
    PAGEWING_MODEL_FIELD(QString, VideoGUI);
};

} // namespace core
