#pragma once

#include "core/model/modelfield.h"

namespace core {

// A positioned box of a book or page background; its kinds differ only by class (and so by element name).
class TAsulbox : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TAsulbox)
public:
    explicit TAsulbox(TBaseObj* AParent = nullptr);

    PAGEWING_MODEL_FIELD(QString, name);
    // Four comma-separated anchor terms; "pw" and "ph" stand for the page width and height.
    PAGEWING_MODEL_FIELD(QString, anchors);
    PAGEWING_MODEL_FIELD(qint32, width) = 0;
    PAGEWING_MODEL_FIELD(qint32, height) = 0;
    // A fill description in the viewer's syntax.
    PAGEWING_MODEL_FIELD(QString, background);
    PAGEWING_MODEL_FIELD(double, alpha) = 1;
};

class TAsulbutton : public TAsulbox {
    PAGEWING_MODEL_CLASS(TAsulbutton)
public:
    using TAsulbox::TAsulbox;
};

class TAsultext : public TAsulbox {
    PAGEWING_MODEL_CLASS(TAsultext)
public:
    using TAsulbox::TAsulbox;
};

class TAsultogglebutton : public TAsulbox {
    PAGEWING_MODEL_CLASS(TAsultogglebutton)
public:
    using TAsulbox::TAsulbox;
};

// The boxes that make up a page background, written "box", "button", "text" and "togglebutton".
class Tpagebackground : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tpagebackground)
public:
    explicit Tpagebackground(TBaseObj* AParent = nullptr);
    template <class C> int AddBox(std::unique_ptr<C>&& Box) { return Add(std::move(Box)); }
};

// The book's background.
class Tbackground : public Tpagebackground {
    PAGEWING_MODEL_CLASS(Tbackground)
public:
    using Tpagebackground::Tpagebackground;
};

} // namespace core
