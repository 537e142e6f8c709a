#pragma once

#include "core/book/baseelem.h"

namespace core {

// A photo gallery: its folder or file and its gallery file (TGallery).
class Tgal : public TBaseElem {
    PAGEWING_MODEL_CLASS(Tgal)
public:
    using TBaseElem::TBaseElem;

    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(QString, xml);
};

// A video.
class Tvid : public TBaseElem {
    PAGEWING_MODEL_CLASS(Tvid)
public:
    using TBaseElem::TBaseElem;

    PAGEWING_MODEL_FIELD(bool, autoplay) = true;
    PAGEWING_MODEL_FIELD(qint32, delay) = 0;
    PAGEWING_MODEL_FIELD(qint32, fade) = 2000;
    PAGEWING_MODEL_FIELD(QString, gui);
    PAGEWING_MODEL_FIELD(qint64, guicolor) = 2134061875; // 7F333333
    PAGEWING_MODEL_FIELD(bool, loop) = true;
    PAGEWING_MODEL_FIELD(bool, nopause) = false;
    PAGEWING_MODEL_FIELD(bool, onlywhenactive) = false;
    PAGEWING_MODEL_FIELD(QString, preview);
    PAGEWING_MODEL_FIELD(bool, restart) = false;
    PAGEWING_MODEL_FIELD(bool, stoptopreview) = false;
    PAGEWING_MODEL_FIELD(QString, src);
};

// A video on the Vimeo service.
class Tvim : public Tvid {
    PAGEWING_MODEL_CLASS(Tvim)
public:
    using Tvid::Tvid;
};

// A single sound. Deliberately not registered, so a "snd" element is not read back.
class Tsnd : public TBaseElem {
    PAGEWING_MODEL_CLASS(Tsnd)
public:
    using TBaseElem::TBaseElem;

    PAGEWING_MODEL_FIELD(qint32, delay) = 0;
    PAGEWING_MODEL_FIELD(qint32, fade) = 2000;
    PAGEWING_MODEL_FIELD(bool, loop) = true;
    PAGEWING_MODEL_FIELD(bool, onlywhenactive) = false;
    PAGEWING_MODEL_FIELD(bool, restart) = false;
    PAGEWING_MODEL_FIELD(QString, src);
};

// The sounds of a page: `src` names a playlist file (Tplaylist).
class Tsnds : public TBaseElem {
    PAGEWING_MODEL_CLASS(Tsnds)
public:
    using TBaseElem::TBaseElem;

    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(bool, onlywhenactive) = false;
};

// A navigation element; read from files, never created by the program.
class Tnav : public TBaseElem {
    PAGEWING_MODEL_CLASS(Tnav)
public:
    using TBaseElem::TBaseElem;
};

// A link with its text; read from files, never created by the program.
class Tlnk : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tlnk)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(QString, url);
    PAGEWING_MODEL_FIELD(QString, target);
    PAGEWING_MODEL_FIELD(QString, nodevalue);
    PAGEWING_MODEL_FIELD(QString, lang);
};

} // namespace core
