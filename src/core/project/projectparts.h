#pragma once

#include "core/model/fontobj.h"
#include "core/model/modelfield.h"

namespace core {

// The project's font settings with a text and a link (the text becomes the book's title); every setter of
// its own reports a list change.
class TMyFont : public TFontObj {
    PAGEWING_MODEL_CLASS(TMyFont)
public:
    explicit TMyFont(TBaseObj* AParent = nullptr);

    PAGEWING_NOTIFYING_FIELD(QString, Text);
    PAGEWING_NOTIFYING_FIELD(QString, Url);
};

// The logo of the published book.
class TLogo : public TMyFont {
    PAGEWING_MODEL_CLASS(TLogo)
public:
    using TMyFont::TMyFont;

    PAGEWING_NOTIFYING_FIELD(bool, UseLogo) = false;
    PAGEWING_NOTIFYING_FIELD(bool, UseImage) = false;
    PAGEWING_NOTIFYING_FIELD(QString, ImagePath);
    PAGEWING_NOTIFYING_FIELD(qint32, ImageTrans) = 0;
    PAGEWING_NOTIFYING_FIELD(qint32, BackColor) = 0;
    PAGEWING_NOTIFYING_FIELD(qint32, Width) = 100;
    PAGEWING_NOTIFYING_FIELD(qint32, Height) = 100;
    PAGEWING_NOTIFYING_FIELD(QString, Target);
};

// The background behind the book: a picture (AType 0), a colour (1) or a gradient (2).
class TBackgd : public TBaseProj {
    PAGEWING_MODEL_CLASS(TBackgd)
public:
    using TBaseProj::TBaseProj;

    PAGEWING_NOTIFYING_FIELD(bool, UseBackImg) = false;
    PAGEWING_NOTIFYING_FIELD(qint64, BackColor1) = 0;
    PAGEWING_NOTIFYING_FIELD(qint64, BackColor2) = 10066329; // 999999
    PAGEWING_NOTIFYING_FIELD(QString, ColorStyle) = QStringLiteral("radial");
    PAGEWING_NOTIFYING_FIELD(QString, ImagePath);
    PAGEWING_NOTIFYING_FIELD(QString, ImageStyle) = QStringLiteral("Stretch");
    // In tenths: 0 opaque to 10 transparent.
    PAGEWING_NOTIFYING_FIELD(qint32, TransParent) = 10;
    PAGEWING_NOTIFYING_FIELD(qint32, AType) = 0;
};

} // namespace core
