#pragma once

#include "core/book/baseelem.h"

namespace core {

// One source of a picture: the path or identifier as element text. Source 0 is the main file; one source
// per book language can follow, told apart by `lang`.
class Tsrc : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tsrc)
public:
    using TBaseObjList::TBaseObjList;

    PAGEWING_MODEL_FIELD(QString, nodevalue);
    PAGEWING_MODEL_FIELD(QString, lang);
    PAGEWING_MODEL_FIELD(double, scale) = 0;
};

// A picture whose kind is `filetype`: 0 image file, 1 SWF movie, 2 YouTube video (`yt` true), 3 Flickr
// picture, 4 animated GIF. Its items are its sources.
class Timg : public TActionElem {
    PAGEWING_MODEL_CLASS(Timg)
public:
    explicit Timg(TBaseObj* AParent = nullptr);

    // -1 and the caller keeps Source when it is not exactly a Tsrc.
    int AddSrc(std::unique_ptr<Tsrc>&& Source) { return Add(std::move(Source)); }
    Tsrc* GetSrc(int Index) const { return ItemAs<Tsrc>(Index); }

    PAGEWING_MODEL_FIELD(bool, yt) = false;
    PAGEWING_MODEL_FIELD(QString, mask);
    PAGEWING_MODEL_FIELD(qint32, filetype) = 0;
    PAGEWING_MODEL_FIELD(QString, id);
    PAGEWING_MODEL_FIELD(QString, ytparam) = QStringLiteral("autoplay=0&loop=0");
};

// An animated picture with sources (the program makes its own GIF pictures as Timg with filetype 4).
class Tgif : public TActionElem {
    PAGEWING_MODEL_CLASS(Tgif)
public:
    explicit Tgif(TBaseObj* AParent = nullptr);

    Tsrc* GetSrc(int Index) const { return ItemAs<Tsrc>(Index); }

    PAGEWING_MODEL_FIELD(QString, mask);
};

// A shape or hot area.
class Tarea : public TActionElem {
    PAGEWING_MODEL_CLASS(Tarea)
public:
    using TActionElem::TActionElem;

    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(quint32, color) = 0;
    PAGEWING_MODEL_FIELD(qint32, borderside) = 0;
    PAGEWING_MODEL_FIELD(quint32, bordercolor) = 0;
    PAGEWING_MODEL_FIELD(double, borderalpha) = 1;
    // A publication names the style movie's copy by the element's place; this keeps the style it was.
    PAGEWING_MODEL_FIELD(QString, style);
};

} // namespace core
