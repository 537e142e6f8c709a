/*
 * Holds the property tables of the page elements and makes an object over the table that matches
 * an element name. Small builders supply the runs of properties that several elements share, and
 * joined() strings them together with each element's own ones. Each table is a function-local
 * static, built on first use and then kept, because an OldObject holds only a reference to its
 * table. The order inside a table is also the order in which the attributes are written.
 */
#include "core/oldformat/mbook.h"

namespace core {

namespace {

using K = OldKind;

// Keeps the order of the parts. Names must stay unique across them: lookup by name stops at the
// first match, so a repeated name could be written twice but never reached the second time.
std::vector<OldProp> joined(std::initializer_list<std::vector<OldProp>> parts)
{
    std::vector<OldProp> table;
    for (const auto& part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

// Only the priority differs between elements: 5 for text and areas, 10 for pictures, GIFs and
// plain elements, 15 for sounds, 20 for videos. The scales start at 1.0, not 0.
std::vector<OldProp> visual(int priority)
{
    return { { "left", K::Int, 0 }, { "top", K::Int, 0 }, { "width", K::Int, 0 }, { "height", K::Int, 0 },
        { "orgwd", K::Int, 0 }, { "orght", K::Int, 0 }, { "rotation", K::Int, 0 }, { "scaleX", K::Double, 1.0 },
        { "scaleY", K::Double, 1.0 }, { "mouseenabled", K::Bool, true }, { "priority", K::Int, priority } };
}

// The default link type is "none" for text and pictures but empty for the other elements that use
// this run, so it has to be passed in.
std::vector<OldProp> interactive(const QString& linktype)
{
    return { { "url", K::Str, QString() }, { "target", K::Str, QStringLiteral("_blank") },
        { "linktype", K::Str, linktype }, { "page", K::Int, 1 }, { "email", K::Str, QString() },
        { "code", K::Str, QString() } };
}

// Positions and sizes are Card, so a negative number in an attribute does not convert and stops
// the load with ModelError.
std::vector<OldProp> withFile()
{
    return { { "src", K::Str, QString() }, { "pos_", K::Card, qint64(0) }, { "size_", K::Card, qint64(0) },
        { "thumb", K::Str, QString() }, { "pos_thumb_", K::Card, qint64(0) }, { "size_thumb_", K::Card, qint64(0) } };
}

const std::vector<OldProp>& plainTable()
{
    static const std::vector<OldProp> table = visual(10);
    return table;
}

const std::vector<OldProp>& txtTable()
{
    static const std::vector<OldProp> table = joined({ visual(5), interactive(QStringLiteral("none")),
        { { "align", K::Str, QStringLiteral("left") }, { "color", K::Card, qint64(0) },
            { "content", K::Str, QString() }, { "rasterize", K::Bool, true }, { "selectable", K::Bool, false },
            { "bold", K::Bool, false }, { "italic", K::Bool, false }, { "underline", K::Bool, false },
            { "size", K::Int, 12 }, { "font", K::Str, QStringLiteral("Tahoma") } } });
    return table;
}

const std::vector<OldProp>& areaTable()
{
    static const std::vector<OldProp> table = joined({ visual(5), interactive(QString()),
        { { "bgcolor", K::Card, qint64(0xFFFFFF) }, { "alpha", K::Double, 0.2 }, { "orgWidth", K::Double, 0.0 },
            { "orgHeight", K::Double, 0.0 } } });
    return table;
}

const std::vector<OldProp>& imgTable()
{
    static const std::vector<OldProp> table = joined({ visual(10), interactive(QStringLiteral("none")), withFile(),
        { { "keepar", K::Bool, false }, { "yt", K::Bool, false }, { "aa", K::Bool, false },
            { "rasterize", K::Bool, false }, { "onlywhenactive", K::Bool, false }, { "sameappdomain", K::Bool, false },
            { "samesecdomain", K::Bool, false } } });
    return table;
}

const std::vector<OldProp>& gifTable()
{
    static const std::vector<OldProp> table
        = joined({ visual(10), interactive(QString()), withFile(), { { "cache", K::Bool, true } } });
    return table;
}

const std::vector<OldProp>& sndTable()
{
    static const std::vector<OldProp> table = joined({ visual(15), interactive(QString()), withFile(),
        { { "delay", K::Int, 0 }, { "fade", K::Int, 2000 }, { "loop", K::Bool, true },
            { "onlywhenactive", K::Bool, true }, { "restart", K::Bool, false } } });
    return table;
}

const std::vector<OldProp>& vidTable()
{
    // The default guicolor, 3425907507, is above 2147483647 and would not fit an Int. As an Int64
    // it is read from an attribute, the form the book uses, but not from a child element.
    static const std::vector<OldProp> table = joined({ visual(20), interactive(QString()), withFile(),
        { { "autoplay", K::Bool, true }, { "delay", K::Int, 0 }, { "fade", K::Int, 2000 },
            { "gui", K::Str, QStringLiteral("res/other/videoskin.swf") }, { "guicolor", K::Int64, qint64(3425907507) },
            { "loop", K::Bool, true }, { "nopause", K::Bool, false }, { "onlywhenactive", K::Bool, true },
            { "preview", K::Str, QString() }, { "restart", K::Bool, false }, { "pos_pre_", K::Card, qint64(0) },
            { "size_pre_", K::Card, qint64(0) } } });
    return table;
}

// A picture and a movie are written by the kind of their file: the old readers took "gif" for a GIF element.
class OldFileElement : public OldObject {
public:
    using OldObject::OldObject;
    // Only the element name follows the file; the attributes still come from the object's own
    // table. A TMImg whose src is "a.GIF" is written as "gif", and a TMGif with an empty src as
    // "img".
    QString ElementName() const override
    {
        // Sounds and videos keep the name derived from their class, so "TMSnd" gives "snd".
        if (!Is("TMImg") && !Is("TMGif"))
            return OldObject::ElementName();
        QString src = Str(QStringLiteral("src"));
        src.replace(u'/', u'\\');
        return src.toLower().endsWith(QLatin1String(".gif")) ? QStringLiteral("gif") : QStringLiteral("img");
    }
};

} // namespace

// Goes by class name and not by looking for "src". The four classes are the ones whose tables
// include withFile(), so a new element with a file has to be added here too.
bool IsMFileElement(const OldObject& element)
{
    return element.Is("TMImg") || element.Is("TMGif") || element.Is("TMSnd") || element.Is("TMVid");
}

// Ignores case and never returns null: an unknown or empty name gives a plain element with
// priority 10, and reading then skips attributes outside the visual() run.
std::unique_ptr<OldObject> NewMPageElement(const QString& elementName)
{
    const QString name = elementName.toLower();
    if (name == QLatin1String("img"))
        return std::make_unique<OldFileElement>(QStringLiteral("TMImg"), imgTable());
    if (name == QLatin1String("gif"))
        return std::make_unique<OldFileElement>(QStringLiteral("TMGif"), gifTable());
    if (name == QLatin1String("snd"))
        return std::make_unique<OldFileElement>(QStringLiteral("TMSnd"), sndTable());
    if (name == QLatin1String("vid"))
        return std::make_unique<OldFileElement>(QStringLiteral("TMVid"), vidTable());
    if (name == QLatin1String("area"))
        return std::make_unique<OldObject>(QStringLiteral("TMArea"), areaTable());
    if (name == QLatin1String("txt"))
        return std::make_unique<OldObject>(QStringLiteral("TMTxt"), txtTable());
    return std::make_unique<OldObject>(QStringLiteral("TBasicVisualPageElement"), plainTable());
}

} // namespace core
