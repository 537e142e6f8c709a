/*
 * Describes a small book tree to the model layer and builds a filled example of it. Each
 * StaticClass returns a table that ties attribute names to fields and says when a value is
 * written, while the constructors set the state that needs code: owned children, the class of the
 * items held, and the element name. The item classes chain downwards from book to chapter to page
 * to element. RegisterTestModel hands the tables to the class registry, and MakeSampleBook mixes
 * default and changed values across the tree.
 */
#include "testmodel.h"

#include "core/model/classbuilder.h"
#include "core/model/classregistry.h"

using namespace core;

namespace testmodel {

const ClassInfo& TTestBook::StaticClass()
{
    // Built on the first call and kept until the program ends, so its address can be stored by the
    // registry and in m_ItemClass. The texts given to WrittenUnless are separate from the initial
    // values in the header, and changing one does not change the other: foldfx has 0.5 in both,
    // while bgcolor starts at 13421772 against "4291611852" here.
    static const ClassInfo info = ClassBuilder<TTestBook, TBaseProj>("TTestBook")
                                      .string("title", &TTestBook::m_title, WrittenUnless(""))
                                      .int32("pagewidth", &TTestBook::m_pagewidth, WrittenAlways())
                                      .int64("bgcolor", &TTestBook::m_bgcolor, WrittenUnless("4291611852"))
                                      .real("foldfx", &TTestBook::m_foldfx, WrittenUnless("0.5"))
                                      .boolean("ltr", &TTestBook::m_ltr, WrittenUnless("true"))
                                      .boolean("bggradient", &TTestBook::m_bggradient, WrittenNever())
                                      .uint32("spinecolor", &TTestBook::m_spinecolor, WrittenUnless("13421772"))
                                      .ansiString("anchors", &TTestBook::m_anchors, WrittenUnlessBlank())
                                      .object("font", &TTestBook::m_font)
                                      .object("notes", &TTestBook::m_notes)
                                      .string("about", &TTestBook::m_about, WrittenAlways(), Notify::ListIfChanged)
                                      .object("marks", &TTestBook::m_marks)
                                      .build();
    return info;
}

// The three children get the book as parent and are owned through its unique_ptr members. They are
// created in the order the header declares them, whatever the order of this list.
TTestBook::TTestBook(TBaseObj* AParent)
    : TBaseProj(AParent)
    , m_font(CreateOwned<TFontObj>(this))
    , m_notes(CreateOwned<TBaseCData>(this))
    , m_marks(CreateOwned<Tmarks>(this))
{
    SetRootName(QStringLiteral("testbook"));
    // Names the class of the book's items. The book sets m_ItemClass, while chapters and pages set
    // m_ItemKind.
    m_ItemClass = &Tchap::StaticClass();
}

const ClassInfo& Tmarks::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tmarks, TBaseProj>("Tmarks")
                                      .int32("count", &Tmarks::m_count, WrittenAlways(), Notify::ListIfChanged)
                                      .build();
    return info;
}

Tmarks::Tmarks(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // The base is the same project class the book uses, so the flag is what marks this tree as one
    // without items.
    m_NoItems = true;
}

// Does no range check of its own; an index outside the list is left to ItemAs.
Tchap* TTestBook::chapter(int index) const { return ItemAs<Tchap>(index); }

const ClassInfo& Tchap::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tchap, TBaseObjList>("Tchap")
                                      .int32("pagewidth", &Tchap::m_pagewidth, WrittenUnless("0"))
                                      .build();
    return info;
}

Tchap::Tchap(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // Spread pages go into the same list, which works because Tspreadpg derives from Tpg.
    m_ItemKind = &Tpg::StaticClass();
}

const ClassInfo& Tpg::StaticClass()
{
    // landscape is bound through its getter and setter, not to the field, so a value set through
    // the table also changes the element name.
    static const ClassInfo info = ClassBuilder<Tpg, TBaseObjList>("Tpg")
                                      .int32("width", &Tpg::m_width, WrittenUnless("0"))
                                      .boolean("landscape", &Tpg::landscape, &Tpg::setLandscape, WrittenUnless("false"))
                                      .real("shadows", &Tpg::m_shadows, WrittenUnless("0.25"))
                                      .build();
    return info;
}

Tpg::Tpg(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_ItemKind = &Telem::StaticClass();
}

// Keeps the flag and the element name in step: true gives "spreadpg", false gives a null string.
// Setting m_landscape directly would leave the old name behind.
void Tpg::setLandscape(bool value)
{
    m_landscape = value;
    SetElementName(value ? QStringLiteral("spreadpg") : QString());
}

// Adds no properties of its own; the table exists to give the class a name and Tpg as its base.
const ClassInfo& Tspreadpg::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tspreadpg, Tpg>("Tspreadpg").build();
    return info;
}

Tspreadpg::Tspreadpg(TBaseObj* AParent)
    : Tpg(AParent)
{
    // Runs after the Tpg part is built with m_landscape false, and goes through the setter so that
    // the name changes too.
    setLandscape(true);
}

const ClassInfo& Telem::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Telem, TBaseObjList>("Telem")
                                      .int32("x", &Telem::m_x, WrittenUnless("0"))
                                      .int32("width", &Telem::m_width, WrittenUnless("0"))
                                      .int32("height", &Telem::m_height, WrittenUnless("0"))
                                      .string("name", &Telem::m_name, WrittenUnless(""))
                                      .build();
    return info;
}

Telem::Telem(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& Ttext::StaticClass()
{
    // width and height are the fields inherited from Telem, not second copies. What differs is the
    // rule: Telem leaves out a width of 0, this table writes it.
    static const ClassInfo info = ClassBuilder<Ttext, Telem>("Ttext")
                                      .int32("width", &Ttext::m_width, WrittenAlways())
                                      .int32("height", &Ttext::m_height, WrittenAlways())
                                      .string("font", &Ttext::m_font, WrittenAlways())
                                      .string("nodevalue", &Ttext::m_nodevalue, WrittenAlways())
                                      .build();
    return info;
}

Ttext::Ttext(TBaseObj* AParent)
    : Telem(AParent)
{
    // Telem is a list class, so a text has to be marked as a leaf; Tsound leaves the flag alone.
    m_NoItems = true;
}

const ClassInfo& Tsound::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tsound, Telem>("Tsound")
                                      .boolean("repeatvalue", &Tsound::m_repeatvalue, WrittenUnless("false"))
                                      .string("typevalue", &Tsound::m_typevalue, WrittenUnless(""))
                                      .build();
    return info;
}

Tsound::Tsound(TBaseObj* AParent)
    : Telem(AParent)
{
}

void RegisterTestModel()
{
    // Pointers are used because an initializer list cannot hold references. Tpg, Telem and Tmarks
    // are not in this list; a class added to the model is registered when it is added here.
    for (const ClassInfo* info : { &TTestBook::StaticClass(), &Tchap::StaticClass(), &Tspreadpg::StaticClass(),
             &Ttext::StaticClass(), &Tsound::StaticClass() })
        RegisterModelClass(*info);
}

// Each of the two chapters gets a plain page with a text and a sound, and a spread page with one
// bare element, which makes six elements in all. The caller owns the whole tree.
std::unique_ptr<TTestBook> MakeSampleBook()
{
    auto book = std::make_unique<TTestBook>();
    book->m_pagewidth = 800;
    book->m_foldfx = 0.3;
    book->m_anchors = QStringLiteral("0,0,ph,pw");
    book->font()->SetName(QStringLiteral("Sans"));
    book->font()->SetBold(true);
    // Markup characters and an ampersand give the writer something that plain text would not test.
    book->notes()->Setnodevalue(QStringLiteral("<b>bold</b> & more"));
    for (int c = 0; c < 2; ++c) {
        auto chapter = std::make_unique<Tchap>();
        // Gives 0 for the first chapter and 100 for the second, so one holds the default width and
        // the other does not.
        chapter->m_pagewidth = c * 100;
        auto page = std::make_unique<Tpg>();
        page->m_width = 400;
        auto text = std::make_unique<Ttext>();
        text->m_x = 10;
        text->m_nodevalue = QStringLiteral("Hello <world>");
        // Add takes the pointer over and leaves text null, so its fields are set before this step.
        // The same holds for the sound, the pages and the chapters.
        page->Add(std::move(text));
        auto sound = std::make_unique<Tsound>();
        sound->m_repeatvalue = true;
        sound->m_typevalue = QStringLiteral("mp3");
        page->Add(std::move(sound));
        chapter->Add(std::move(page));
        auto spread = std::make_unique<Tspreadpg>();
        spread->m_shadows = 0.125;
        spread->Add(std::make_unique<Telem>());
        chapter->Add(std::move(spread));
        book->Add(std::move(chapter));
    }
    return book;
}

} // namespace testmodel
