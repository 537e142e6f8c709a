/*
 * Describes the settings of an old project as nested property tables with their defaults, and
 * creates, loads and saves such a project. projectTable() is the root and reaches the other tables
 * through factories made by part(), so one new project brings its whole tree of parts. Loading
 * lays the XML over an existing object, and saving writes every property as a child element in
 * table order. The tables are shared by all projects and stay unchanged after they are built.
 */
#include "core/oldformat/pwproject.h"

#include "core/model/xmlelement.h"
#include "core/model/xmlwriter.h"

namespace core {

namespace {

using K = OldKind;

// Built during static initialisation and copied into textTable() on first use, so no static object
// in another source file should create a project while it is being initialised.
const QString Address = QStringLiteral("https://pagewing.example/");

// The table function is a template argument, so it is called when a part is made and not when the
// factory is. The class name is captured as a bare pointer and must be a string literal or live as
// long. The child name is ignored, because a part has a fixed class.
template <const std::vector<OldProp>& (*Table)()> OldFactory part(const char* className)
{
    return [className](const QString&) { return std::make_unique<OldObject>(QLatin1String(className), Table()); };
}

// Both the text and its link start as the same address. Colours are stored as plain numbers and
// written in decimal, so 0xFFFFFF appears as 16777215.
const std::vector<OldProp>& textTable()
{
    static const std::vector<OldProp> table { { "value", K::Str, Address }, { "color", K::Card, qint64(0xFFFFFF) },
        { "size", K::Int, 12 }, { "font", K::Str, QStringLiteral("Tahoma") }, { "bold", K::Bool, false },
        { "italic", K::Bool, false }, { "underline", K::Bool, false }, { "url", K::Str, Address } };
    return table;
}

// Much like the title's table, with a switch in place of the text and its link.
const std::vector<OldProp>& paginationTable()
{
    static const std::vector<OldProp> table { { "usepagination", K::Bool, true },
        { "color", K::Card, qint64(0xFFFFFF) }, { "size", K::Int, 12 }, { "font", K::Str, QStringLiteral("Tahoma") },
        { "bold", K::Bool, false }, { "italic", K::Bool, false }, { "underline", K::Bool, false } };
    return table;
}

// pos_ is an Int here, so "-1" read from a child stays -1, where a Card would turn it into 0.
// alpha is a whole number starting at 100, so a fraction such as "0.5" does not convert and
// becomes 0.
const std::vector<OldProp>& navBarTable()
{
    static const std::vector<OldProp> table { { "usetop", K::Bool, true }, { "usebottom", K::Bool, true },
        { "usefile", K::Bool, true }, { "color", K::Card, qint64(0x333333) }, { "name", K::Str, QString() },
        { "topfile", K::Str, QString() }, { "bottomfile", K::Str, QString() }, { "height", K::Int, 45 },
        { "scale9grid", K::Str, QStringLiteral("15,1,85,34") }, { "backgroundrepeat", K::Bool, false },
        { "alpha", K::Int, 100 }, { "anchors_top", K::Str, QStringLiteral("0,0,pw") },
        { "anchors_bottom", K::Str, QStringLiteral("0,ph-h,pw") }, { "left", K::Int, 0 }, { "right", K::Int, 0 },
        { "pos_", K::Int, 0 }, { "size_", K::Card, qint64(0) } };
    return table;
}

// Among the switches only download and search start off. The right-hand margins have an x but no
// y, so a margin_rt_y in a file would be skipped as an unknown name.
const std::vector<OldProp>& buttonsTable()
{
    static const std::vector<OldProp> table { { "name", K::Str, QString() }, { "margin_lt_x", K::Int, 5 },
        { "margin_lt_y", K::Int, 8 }, { "margin_lb_x", K::Int, 5 }, { "margin_lb_y", K::Int, 8 },
        { "margin_rt_x", K::Int, 5 }, { "margin_rb_x", K::Int, 5 }, { "firstpage", K::Bool, true },
        { "previous", K::Bool, true }, { "play", K::Bool, true }, { "thumbnail", K::Bool, true },
        { "fullscreen", K::Bool, true }, { "music", K::Bool, true }, { "print", K::Bool, true },
        { "toc", K::Bool, true }, { "zoomin", K::Bool, true }, { "zoombar", K::Bool, true }, { "share", K::Bool, true },
        { "download", K::Bool, false }, { "bookmarks", K::Bool, true }, { "email", K::Bool, true },
        { "search", K::Bool, false }, { "searchbox", K::Bool, true }, { "usekey", K::Bool, true },
        { "keyfullscreen", K::Int, 122 }, { "keyprevpage", K::Int, 37 }, { "keynextpage", K::Int, 39 },
        { "keyfirstpage", K::Int, 36 }, { "keylastpage", K::Int, 35 }, { "keyzoomin", K::Int, 38 },
        { "keyzoomout", K::Int, 40 }, { "pos_", K::Card, qint64(0) }, { "size_", K::Card, qint64(0) } };
    return table;
}

// alpha is a Double starting at 1.0 here, unlike the whole number of the navigation bar, so the
// two scales must not be mixed. pos_ is an Int as it is there, while size_ is a Card.
const std::vector<OldProp>& projectBackgroundTable()
{
    static const std::vector<OldProp> table { { "usefile", K::Bool, false }, { "usegradient", K::Bool, false },
        { "gradienttype", K::Str, QStringLiteral("radial") }, { "color", K::Card, qint64(0) },
        { "color2", K::Card, qint64(10066329) }, { "filename", K::Str, QString() },
        { "filenamesrc", K::Str, QString() }, { "backgroundrepeat", K::Bool, false },
        { "scale9grid", K::Str, QString() }, { "filltype", K::Str, QString() }, { "width", K::Int, 0 },
        { "height", K::Int, 0 }, { "alpha", K::Double, 1.0 }, { "anchors", K::Str, QString() }, { "pos_", K::Int, 0 },
        { "size_", K::Card, qint64(0) } };
    return table;
}

// Here pos_ is a Card, so negative or unreadable text in a child becomes 0.
const std::vector<OldProp>& logoTable()
{
    static const std::vector<OldProp> table { { "usefile", K::Bool, false }, { "filename", K::Str, QString() },
        { "position", K::Str, QStringLiteral("logo_left_bottom") }, { "width", K::Int, 0 }, { "height", K::Int, 0 },
        { "url", K::Str, QString() }, { "pos_", K::Card, qint64(0) }, { "size_", K::Card, qint64(0) } };
    return table;
}

// Serves both the preloader and the toc, so a property added here turns up in both. Each still has
// its own object and values.
const std::vector<OldProp>& fileTable()
{
    static const std::vector<OldProp> table { { "filename", K::Str, QString() }, { "pos_", K::Card, qint64(0) },
        { "size_", K::Card, qint64(0) } };
    return table;
}

const std::vector<OldProp>& settingsTable()
{
    static const std::vector<OldProp> table { { "genmobile", K::Bool, true }, { "genthumbnail", K::Bool, false },
        { "extractpdflink", K::Bool, true }, { "extracttoc", K::Bool, true } };
    return table;
}

// Makes one Card property starting at 0 for each name. Only the pointers are stored, so the names
// must be string literals or live as long as the table.
std::vector<OldProp> blockPairs(std::initializer_list<const char*> names)
{
    std::vector<OldProp> pairs;
    for (const char* name : names)
        pairs.push_back({ name, K::Card, qint64(0) });
    return pairs;
}

const std::vector<OldProp>& projectTable()
{
    // The lambda runs once, on the first call. The table is put together from three runs whose
    // order is the order of elements in the saved file, so a property should be inserted where its
    // element belongs and not simply added at the end.
    static const std::vector<OldProp> table = [] {
        // videoskincolor is an Int64: it is written as a child like the rest, but reading a child
        // leaves it alone, so after loading such a file it still holds 3425907507. Properties of
        // kind Object give {} as their initial value because their content comes from the factory.
        std::vector<OldProp> t { { "booksizetype", K::Int, 1 }, { "swfwd", K::Int, 900 }, { "swfht", K::Int, 600 },
            { "templatename", K::Str, QString() }, { "videoskin", K::Str, QStringLiteral("01") },
            { "videoskincolor", K::Int64, qint64(3425907507) }, { "pagewidth", K::Int, 0 }, { "pageheight", K::Int, 0 },
            { "title", K::Object, {}, part<textTable>("TPWText") },
            { "pagination", K::Object, {}, part<paginationTable>("TPWPagination") }, { "right2left", K::Bool, false },
            { "hardcover", K::Bool, false }, { "hardpage", K::Bool, false }, { "pagethickness", K::Double, 0.2 },
            { "spinecurvature", K::Double, -0.5 }, { "spinecolor", K::Card, qint64(13421772) },
            { "gaaccount", K::Str, QString() }, { "landscape", K::Bool, false }, { "canclose", K::Bool, true },
            { "centercovor", K::Bool, true }, { "navbar", K::Object, {}, part<navBarTable>("TPWNavBar") },
            { "navbtn", K::Object, {}, part<buttonsTable>("TPWButtons") },
            { "background", K::Object, {}, part<projectBackgroundTable>("TPWBackground") },
            { "usepassword", K::Bool, false }, { "password", K::Str, QString() }, { "pwstart", K::Int, 1 },
            { "dragspeed", K::Double, 0.5 }, { "dragarea", K::Str, QStringLiteral("top,middle,bottom") },
            { "dragrange", K::Str, QStringLiteral("auto") }, { "slidedelay", K::Double, 3.0 },
            { "sliderepeat", K::Bool, false }, { "slidestart", K::Bool, false }, { "handcursor", K::Bool, true },
            { "layoutfile", K::Str, QString() }, { "preloader", K::Object, {}, part<fileTable>("TPWPreloader") },
            { "logo", K::Object, {}, part<logoTable>("TPWLogo") }, { "toc", K::Object, {}, part<fileTable>("TPWToc") },
            { "bgsound", K::Bool, true }, { "pagesound", K::Bool, true }, { "maxloaded", K::Int, 30 },
            { "cornerhint", K::Bool, true }, { "reflection", K::Bool, false }, { "reflectionalpha", K::Double, 0.25 },
            { "reflectionfade", K::Bool, false }, { "reflectionoffset", K::Int, 0 },
            { "zoomsnap", K::Str, QStringLiteral("1,3,5") }, { "zoomminscale", K::Double, 0.1 },
            { "zoomdoubleclick", K::Bool, false }, { "useminfixzoom", K::Bool, true } };
        // Adds twelve properties, a position and a size for each of six blocks, between the two
        // literal runs.
        for (OldProp& pair :
            blockPairs({ "pos_bookinfo_", "size_bookinfo_", "pos_mag_", "size_mag_", "pos_toolbar_", "size_toolbar_",
                "pos_input_", "size_input_", "pos_vs_", "size_vs_", "pos_thumbswf_", "size_thumbswf_" }))
            t.push_back(pair);
        // A separate run only because these properties must follow the block pairs; settings is
        // therefore the last element written.
        const std::vector<OldProp> rest { { "fullscreenopened", K::Bool, false }, { "marginleft", K::Int, 20 },
            { "marginright", K::Int, 20 }, { "margintop", K::Int, 70 }, { "marginbottom", K::Int, 75 },
            { "minimode", K::Bool, true }, { "miniwidth", K::Int, 400 }, { "miniheight", K::Int, 300 },
            { "tag_title", K::Str, QStringLiteral("Pagewing") }, { "tag_keywords", K::Str, QString() },
            { "tag_description", K::Str, QString() }, { "tag_generator", K::Str, QString() },
            { "exetitle", K::Str, QStringLiteral("Flash Player") },
            { "settings", K::Object, {}, part<settingsTable>("TPWSettings") } };
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

} // namespace

// Each call gives an independent object with its parts already made and every value at its
// default.
std::unique_ptr<OldObject> NewPWProject()
{
    return std::make_unique<OldObject>(QStringLiteral("TPWProject"), projectTable());
}

// The XML is laid over what the project already holds, so pass one fresh from NewPWProject() if
// values missing from the file should be the defaults. The root element's name is not checked.
// Text that is no XML throws before the project is touched, but a bad attribute or too many list
// items can leave it partly loaded. The parsed tree lives only until the end of this statement.
void LoadPWProject(OldObject& project, const QByteArray& xml) { project.ReadFrom(*ParseOldXml(xml)); }

void SavePWProject(const OldObject& project, const QString& path)
{
    // The root is named "project" and not after the class name. Capturing by reference is enough,
    // since SaveOldXml calls the lambda before it returns.
    SaveOldXml(path, QStringLiteral("project"), [&project](XmlOutput& out) { project.WriteAsChildren(out); });
}

} // namespace core
