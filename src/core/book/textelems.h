#pragma once

#include "core/book/baseelem.h"

namespace core {

// A text on a page.
class Ttxt : public TActionElem {
    PAGEWING_MODEL_CLASS(Ttxt)
public:
    explicit Ttxt(TBaseObj* AParent = nullptr);

    PAGEWING_MODEL_FIELD(QString, align) = QStringLiteral("left");
    PAGEWING_MODEL_FIELD(qint64, color) = 0;
    PAGEWING_MODEL_FIELD(QString, content);
    PAGEWING_MODEL_FIELD(bool, onlywhenactive) = false;
    PAGEWING_MODEL_FIELD(bool, selectable) = false;
    PAGEWING_MODEL_FIELD(bool, bold) = false;
    PAGEWING_MODEL_FIELD(bool, italic) = false;
    PAGEWING_MODEL_FIELD(bool, underline) = false;
    PAGEWING_MODEL_FIELD(quint32, size) = 12;
    PAGEWING_MODEL_FIELD(QString, font) = QStringLiteral("tahoma");
    PAGEWING_MODEL_FIELD(bool, usehtmltext) = false;
    PAGEWING_MODEL_FIELD(qint32, leading) = 0;
    PAGEWING_MODEL_FIELD(qint32, letterspacing) = 0;
};

// A dynamic text: a second text and a source.
class Tdytxt : public Ttxt {
    PAGEWING_MODEL_CLASS(Tdytxt)
public:
    using Ttxt::Ttxt;

    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(QString, content2);
    PAGEWING_MODEL_FIELD(QString, style); // the style movie's name where src names a publication's copy
};

// A bubble text.
class Tbutxt : public Ttxt {
    PAGEWING_MODEL_CLASS(Tbutxt)
public:
    using Ttxt::Ttxt;

    PAGEWING_MODEL_FIELD(QString, src);
    PAGEWING_MODEL_FIELD(QString, bubblecolor);
    PAGEWING_MODEL_FIELD(QString, style); // as for Tdytxt
};

} // namespace core
