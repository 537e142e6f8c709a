#pragma once

#include "core/book/action.h"

namespace core {

// The book's About window (about.xml); its root element keeps the class name.
class TKwindow : public TBaseProj {
    PAGEWING_MODEL_CLASS(TKwindow)
public:
    explicit TKwindow(TBaseObj* AParent = nullptr);

    PAGEWING_OWNED_OBJECT(Twincontents, wincontents);
    PAGEWING_MODEL_FIELD(qint32, height) = 300;
    PAGEWING_MODEL_FIELD(qint32, width) = 400;
    PAGEWING_MODEL_FIELD(QString, title) = QStringLiteral("About");
};

} // namespace core
