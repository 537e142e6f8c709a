#pragma once

#include "core/model/basecdata.h"
#include "core/model/baseproj.h"
#include "core/model/fontobj.h"

#include <memory>

// Small model classes for the model tests: a book of chapters of pages of elements, shaped like the
// program's own models (prefix stripping, a landscape page renamed on output, an element that re-declares
// inherited properties, an owned font, a CDATA leaf, renamed attributes).
namespace testmodel {

class Tchap;
class Telem;

// A tree of its own held by the book, as a bookmark list is held by a book.
class Tmarks : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(Tmarks)
public:
    explicit Tmarks(core::TBaseObj* AParent = nullptr);
    qint32 m_count = 0;
};

class TTestBook : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTestBook)
public:
    explicit TTestBook(core::TBaseObj* AParent = nullptr);
    core::TFontObj* font() const { return m_font.get(); }
    core::TBaseCData* notes() const { return m_notes.get(); }
    Tmarks* marks() const { return m_marks.get(); }
    Tchap* chapter(int index) const;

    QString m_title = QStringLiteral("A title");
    qint32 m_pagewidth = 0;
    qint64 m_bgcolor = 13421772;
    double m_foldfx = 0.5;
    bool m_ltr = true;
    bool m_bggradient = true;
    quint32 m_spinecolor = 13421772;
    QString m_anchors;
    std::unique_ptr<core::TFontObj> m_font;
    std::unique_ptr<core::TBaseCData> m_notes;
    std::unique_ptr<Tmarks> m_marks; // a tree inside the tree
    QString m_about = QStringLiteral("files/data/about.xml");
};

class Tchap : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(Tchap)
public:
    explicit Tchap(core::TBaseObj* AParent = nullptr);
    qint32 m_pagewidth = 0;
};

class Tpg : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(Tpg)
public:
    explicit Tpg(core::TBaseObj* AParent = nullptr);
    bool landscape() const { return m_landscape; }
    void setLandscape(bool value);
    qint32 m_width = 0;
    double m_shadows = 0.25;

private:
    bool m_landscape = false;
};

// Exists so that "spreadpg" elements read back as landscape pages.
class Tspreadpg : public Tpg {
    PAGEWING_MODEL_CLASS(Tspreadpg)
public:
    explicit Tspreadpg(core::TBaseObj* AParent = nullptr);
};

class Telem : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(Telem)
public:
    explicit Telem(core::TBaseObj* AParent = nullptr);
    qint32 m_x = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;
    QString m_name;
};

// Re-declares width and height (always written) and holds text.
class Ttext : public Telem {
    PAGEWING_MODEL_CLASS(Ttext)
public:
    explicit Ttext(core::TBaseObj* AParent = nullptr);
    QString m_nodevalue;
    QString m_font = QStringLiteral("Arial");
};

class Tsound : public Telem {
    PAGEWING_MODEL_CLASS(Tsound)
public:
    explicit Tsound(core::TBaseObj* AParent = nullptr);
    bool m_repeatvalue = false;
    QString m_typevalue;
};

// Registers the test classes (idempotent).
void RegisterTestModel();
// A book with two chapters, pages of both kinds and elements of every kind.
std::unique_ptr<TTestBook> MakeSampleBook();

} // namespace testmodel
