/*
 * Describes the old book format as tables of properties, each with a name, a kind and a default,
 * and creates, loads and saves books through them. Tables refer to one another through factories,
 * so a book leads to chapters, then pages, links and URLs, and a nested object is built from its
 * own table when its factory runs. OldObject does the generic reading and writing; only the box
 * and the page need a subclass. NewMBook supplies the object that the load function fills and the
 * save function writes.
 */
#include "core/oldformat/mbook.h"

#include "core/model/xmlelement.h"
#include "core/model/xmlwriter.h"
#include "core/orlutils.h"

#include <QRandomGenerator>

namespace core {

namespace {

using K = OldKind;

// The box leaves out its own set of usual values.
class OldBox : public OldObject {
public:
    using OldObject::OldObject;

protected:
    // Replaces the inherited rule and does not call it, so anchors, background and pos are never
    // left out, whatever their value.
    bool Omitted(const QString& name, const QString& text) const override
    {
        // Compares the written text, so alpha matches only as "1", not "1.0". The values equal the
        // defaults in boxTable for the same properties; change both together, or a box without the
        // attribute would no longer mean the same.
        return (name == QLatin1String("width") && text == QLatin1String("0"))
            || (name == QLatin1String("height") && text == QLatin1String("0"))
            || (name == QLatin1String("backgroundrepeat") && text == QLatin1String("false"))
            || (name == QLatin1String("scale9grid") && text.isEmpty())
            || (name == QLatin1String("alpha") && text == QLatin1String("1"));
    }
};

class OldPage : public OldObject {
public:
    using OldObject::OldObject;
    // Worked out at each call from the property's current value, so a page's element name changes
    // as soon as isSimplePage is set. The table's default of false gives "page".
    QString ElementName() const override
    {
        return Bool(QStringLiteral("isSimplePage")) ? QStringLiteral("spreadpage") : QStringLiteral("page");
    }
};

// Makes a factory for objects of one fixed class. The name is captured as a pointer, so pass a
// string literal or something else that outlives the factory. The table is captured as a function
// and called only when an object is created, so building one table does not build those below it.
template <class C> OldFactory maker(const char* className, const std::vector<OldProp>& (*table)())
{
    // The string argument is ignored: whatever is asked for, the result is a C with this table.
    return [className, table](const QString&) { return std::make_unique<C>(QLatin1String(className), table()); };
}

const std::vector<OldProp>& boxTable()
{
    // Built once, on the first call, and shared from then on, so a default must be a constant;
    // values that differ per object are set after construction, as newBookmark and NewMBook do.
    static const std::vector<OldProp> table { { "anchors", K::Str, QStringLiteral("0, 0, pw, ph") },
        { "width", K::Int, 0 }, { "height", K::Int, 0 }, { "background", K::Str, QString() },
        { "backgroundrepeat", K::Bool, false }, { "scale9grid", K::Str, QString() }, { "alpha", K::Double, 1.0 },
        { "pos", K::Int, 0 } };
    return table;
}

const std::vector<OldProp>& bookBackgroundTable()
{
    // K::Object marks a single nested object and K::List a series of them. Both leave the default
    // empty and give a factory instead.
    static const std::vector<OldProp> table { { "box", K::Object, {}, maker<OldBox>("TMBox", boxTable) } };
    return table;
}

const std::vector<OldProp>& urlTable()
{
    static const std::vector<OldProp> table { { "src", K::Str, QString() } };
    return table;
}

const std::vector<OldProp>& linkTable()
{
    static const std::vector<OldProp> table { { "x", K::Int, 0 }, { "y", K::Int, 0 }, { "width", K::Int, 0 },
        { "height", K::Int, 0 }, { "urls", K::List, {}, maker<OldObject>("TMURL", urlTable) },
        { "page", K::Str, QString() } };
    return table;
}

const std::vector<OldProp>& pageTable()
{
    // The default of bgcolor, 4291611852, is above the 32-bit signed limit of 2147483647, hence
    // Int64 and the explicit qint64. The elem list takes NewMPageElement directly, so its items
    // are not tied to one class by this table, unlike links.
    static const std::vector<OldProp> table { { "isSimplePage", K::Bool, false },
        { "bgcolor", K::Int64, qint64(4291611852) }, { "foldfx", K::Double, 0.5 }, { "shadows", K::Double, 0.5 },
        { "stiff", K::Bool, false }, { "turningenabled", K::Bool, true }, { "print", K::Str, QString() },
        { "searchtxt", K::Str, QString() }, { "download", K::Str, QString() }, { "elem", K::List, {}, NewMPageElement },
        { "pos_print_", K::Card, qint64(0) }, { "size_print_", K::Card, qint64(0) },
        { "pos_search_", K::Card, qint64(0) }, { "size_search_", K::Card, qint64(0) },
        { "pos_download_", K::Card, qint64(0) }, { "size_download_", K::Card, qint64(0) },
        { "mobilefile1", K::Str, QString() }, { "mobilefile2", K::Str, QString() },
        { "pos_mobilefile2", K::Card, qint64(0) }, { "size_mobilefile2", K::Card, qint64(0) },
        { "pagethumb", K::Str, QString() }, { "photoviewthumb", K::Str, QString() },
        { "links", K::List, {}, maker<OldObject>("TMLink", linkTable) } };
    return table;
}

const std::vector<OldProp>& chapterTable()
{
    // Pages are made as OldPage, not OldObject, because only that class chooses between the two
    // element names.
    static const std::vector<OldProp> table { { "Pages", K::List, {}, maker<OldPage>("TMPage", pageTable) },
        { "bgsound", K::Str, QString() }, { "fade", K::Int, 1000 }, { "bgcolor", K::Int64, qint64(4291611852) },
        { "pos_", K::Card, qint64(0) }, { "size_", K::Card, qint64(0) } };
    return table;
}

const std::vector<OldProp>& bookmarkTable()
{
    static const std::vector<OldProp> table { { "title", K::Str, QString() }, { "page", K::Int, 1 },
        { "color", K::Card, qint64(0) } };
    return table;
}

std::unique_ptr<OldObject> newBookmark(const QString&)
{
    // A random default cannot stand in the table, which is evaluated once and would give all
    // bookmarks the same colour.
    auto bookmark = std::make_unique<OldObject>(QStringLiteral("TMBookmark"), bookmarkTable());
    // The upper bound is exclusive, so the colour lies between 0 and 2147483646. The cast matches
    // the qint64 that the table uses for K::Card.
    bookmark->Set(QStringLiteral("color"), qint64(QRandomGenerator::global()->bounded(2147483647)));
    return bookmark;
}

const std::vector<OldProp>& bookTable()
{
    // Some names resemble those in other tables but are separate properties: simplepage here does
    // not affect a page's isSimplePage, and bgcolor starts at 13421772, not at the value used for
    // chapters and pages.
    static const std::vector<OldProp> table { { "version", K::Str, QString() }, { "title", K::Str, QString() },
        { "uid", K::Str, QString() }, { "asulextension", K::Str, QStringLiteral("swf") },
        { "bgcolor", K::Int64, qint64(13421772) }, { "foldfx", K::Double, 0.5 }, { "plugins", K::Str, QString() },
        { "guipath", K::Str, QStringLiteral("res/other/") }, { "flagpath", K::Str, QStringLiteral("res/flags/") },
        { "ignoresyslang", K::Bool, false }, { "gaaccount", K::Str, QString() }, { "lang", K::Str, QString() },
        { "handcursor", K::Bool, true }, { "ltr", K::Bool, true }, { "pagethickness", K::Double, 0.3 },
        { "pagesounds", K::Bool, true }, { "pagewidth", K::Int, 0 }, { "pageheight", K::Int, 0 },
        { "reflection", K::Bool, false }, { "reflectionalpha", K::Double, 0.25 }, { "reflectionfade", K::Bool, false },
        { "reflectionoffset", K::Int, 0 }, { "minimode", K::Bool, false }, { "miniwidth", K::Int, 400 },
        { "miniheight", K::Int, 300 }, { "marginleft", K::Int, 20 }, { "marginright", K::Int, 20 },
        { "margintop", K::Int, 70 }, { "marginbottom", K::Int, 75 }, { "rotate", K::Int, 0 },
        { "startpage", K::Int, 1 }, { "slidedelay", K::Double, 3.0 }, { "sliderepeat", K::Bool, false },
        { "slidestart", K::Bool, false }, { "centercovers", K::Bool, true }, { "cornerhint", K::Bool, false },
        { "pluginpath", K::Str, QStringLiteral("plugins/") }, { "dragspeed", K::Double, 0.5 },
        { "dragarea", K::Str, QStringLiteral("top,middle,bottom") }, { "dragrange", K::Str, QStringLiteral("auto") },
        { "zoominit", K::Double, 0.5 }, { "zoomminscale", K::Double, 0.1 }, { "zoommaxscale", K::Double, 5.0 },
        { "zoomliquidscaling", K::Bool, true }, { "zoomsteps", K::Int, 1 },
        { "zoomsnap", K::Str, QStringLiteral("1,2,3,5") }, { "zoomwheel", K::Bool, false },
        { "zoomdoubleclick", K::Bool, false }, { "useminfixzoom", K::Bool, false }, { "zoombar", K::Bool, true },
        { "spinecurvature", K::Double, -0.5 }, { "spinecolor", K::Card, qint64(13421772) }, { "maxloaded", K::Int, 30 },
        { "bggradient", K::Bool, false }, { "password", K::Str, QString() }, { "pwstart", K::Int, 1 },
        { "simplepage", K::Bool, false }, { "searchindex", K::Str, QString() }, { "searchclear", K::Bool, false },
        { "printmaxpages", K::Int, 30 }, { "printthumbsperpage", K::Int, 30 }, { "printselectcurrent", K::Bool, false },
        { "printstretch", K::Bool, true }, { "keyfullscreen", K::Int, 0 }, { "keyprevpage", K::Int, 0 },
        { "keynextpage", K::Int, 0 }, { "keyfirstpage", K::Int, 0 }, { "keylastpage", K::Int, 0 },
        { "keyzoomin", K::Int, 0 }, { "keyzoomout", K::Int, 0 }, { "thumbloadtext", K::Str, QString() },
        { "thumbpath", K::Str, QStringLiteral("res/thumbnails/thumb_{{num}}.png") }, { "thumbstatic", K::Bool, false },
        { "thumbauto", K::Bool, false }, { "pagepreview", K::Bool, true }, { "thumbscale", K::Double, 0.2 },
        { "alwayshowthumb", K::Bool, false }, { "autoMove", K::Bool, false }, { "fullscreenopened", K::Bool, false },
        { "langpath", K::Str, QStringLiteral("res/languages/") }, { "download", K::Str, QString() },
        { "background", K::Object, {}, maker<OldObject>("TMBackground", bookBackgroundTable) },
        { "bookmarks", K::List, {}, newBookmark },
        { "Chapters", K::List, {}, maker<OldObject>("TMChapter", chapterTable) }, { "pos_search_", K::Card, qint64(0) },
        { "size_search_", K::Card, qint64(0) }, { "pos_download_", K::Card, qint64(0) },
        { "size_download_", K::Card, qint64(0) }, { "pos_langs_", K::Card, qint64(0) },
        { "size_langs_", K::Card, qint64(0) }, { "pos_flag_", K::Card, qint64(0) },
        { "size_flag_", K::Card, qint64(0) }, { "bookmarktype", K::Str, QStringLiteral("box") },
        { "errorlevel", K::Str, QStringLiteral("NONE") } };
    return table;
}

} // namespace

std::unique_ptr<OldObject> NewMBook()
{
    auto book = std::make_unique<OldObject>(QStringLiteral("TMBook"), bookTable());
    // Set after construction so that each new book gets its own identifier, replacing the table's
    // empty default.
    book->Set(QStringLiteral("uid"), NewGuidString());
    return book;
}

// Fills an existing book and returns nothing, so create it with NewMBook first; the new uid is
// then already in place when reading starts.
void LoadMBook(OldObject& book, const QByteArray& xml) { book.ReadFrom(*ParseOldXml(xml)); }

void SaveMBook(const OldObject& book, const QString& path)
{
    // The root's name is given here and not taken from the book object. The book is captured by
    // reference, which holds only while this call runs, so the callback must not be kept for
    // later.
    SaveOldXml(path, QStringLiteral("book"), [&book](XmlOutput& out) { book.WriteAsAttributes(out); });
}

} // namespace core
