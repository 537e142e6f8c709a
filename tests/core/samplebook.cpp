/*
 * Builds sample page elements, and a small book holding them, for tests that need model data with
 * many fields filled. MakeSampleElement picks a builder by kind number: pictures, texts and the
 * remaining media each have a local helper that fills the type's own fields, while the shared
 * position, size and caption are set at the end. MakeBookWithEveryElementKind calls it once per
 * kind, so a new kind needs both a case here and a higher ElementKindCount. Values depend on
 * nothing but the kind and serial passed in, so the same call gives the same content.
 */
#include "samplebook.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"

using namespace core;

namespace testsupport {

namespace {

// Kinds 0 to 3 share this builder and differ just in filetype and source; filetype 2 also turns on
// the yt flag. The main source is added before the French one, so code that reads sources by
// position meets the one without a language first.
std::unique_ptr<TBaseElem> Picture(int filetype, const QString& source, int serial)
{
    auto img = std::make_unique<Timg>();
    img->Setfiletype(filetype);
    img->Setyt(filetype == 2);
    img->Setid(QStringLiteral("img%1").arg(serial));
    auto src = std::make_unique<Tsrc>();
    src->Setnodevalue(source);
    img->AddSrc(std::move(src));
    // A second source with its own language and scale makes the element carry more than one
    // source, with attributes the first one leaves unset.
    auto french = std::make_unique<Tsrc>();
    french->Setnodevalue(QStringLiteral("files/pages/fr/%1.jpg").arg(serial));
    french->Setlang(QStringLiteral("fr"));
    french->Setscale(0.5);
    img->AddSrc(std::move(french));
    img->action()->Setactionid(2);
    img->action()->Seturl(QStringLiteral("https://example.org/%1").arg(serial));
    img->action()->Settarget(QStringLiteral("blank_"));
    img->effmenter()->Setid(1);
    img->effmenter()->SetParam1(QStringLiteral("2"));
    img->effmenter()->SetParam2(QStringLiteral("16711680"));
    return img;
}

// T must offer the text setters, the action and effenter used here. The concrete type is returned
// rather than the base, so a caller can set fields that only Tdytxt or Tbutxt has before handing
// the element over.
template <class T> std::unique_ptr<T> Text(const QString& content)
{
    auto text = std::make_unique<T>();
    text->Setcontent(content);
    text->Setsize(14);
    text->Setbold(true);
    text->action()->Setactionid(4);
    text->action()->Setwintitle(QStringLiteral("Note"));
    // The ampersand, the tags and the "]]>" that would end a CDATA section are there on purpose: a
    // writer that fails to escape or split them produces broken XML.
    text->action()->wincontents()->Setnodevalue(QStringLiteral("<b>bold & ]]> odd</b>"));
    text->effenter()->Setfunname(QStringLiteral("fadeIn"));
    text->effenter()->Setspeed(1.5);
    auto step = std::make_unique<TKspeeditem>();
    step->Setspeed(0.3);
    step->Setstagger(0.1);
    text->effenter()->Add(std::move(step));
    return text;
}

// Kinds 8 to 11 have their own case and any other number gives a shape. A kind added beyond 12
// without a case would therefore silently become another shape instead of failing.
std::unique_ptr<TBaseElem> Media(int kind)
{
    switch (kind) {
    case 8: {
        auto gallery = std::make_unique<Tgal>();
        gallery->Setsrc(QStringLiteral("files/galleries/g1/"));
        gallery->Setxml(QStringLiteral("files/galleries/g1.xml"));
        return gallery;
    }
    case 9:
    case 10: {
        // Held through the Tvid pointer so that both kinds share the setters below; this relies on
        // Tvim deriving from Tvid.
        std::unique_ptr<Tvid> video;
        if (kind == 9)
            video = std::make_unique<Tvid>();
        else
            video = std::make_unique<Tvim>();
        video->Setsrc(kind == 9 ? QStringLiteral("files/media/clip.mp4") : QStringLiteral("76979871"));
        video->Setautoplay(false);
        video->Setfade(500);
        return video;
    }
    case 11: {
        auto sounds = std::make_unique<Tsnds>();
        sounds->Setsrc(QStringLiteral("files/data/page1sounds.xml"));
        sounds->Setonlywhenactive(true);
        return sounds;
    }
    default: {
        auto shape = std::make_unique<Tarea>();
        shape->Setcolor(0xFF8000);
        shape->Setborderside(2);
        shape->Setborderalpha(0.5);
        shape->action()->Setactionid(1);
        shape->action()->Setpage(7);
        shape->effleave()->Setvalue(QStringLiteral("slide"));
        return shape;
    }
    }
}

} // namespace

std::unique_ptr<TBaseElem> MakeSampleElement(int kind, int serial)
{
    std::unique_ptr<TBaseElem> element;
    switch (kind) {
    case 0:
        element = Picture(0, QStringLiteral("files/pages/%1.jpg").arg(serial), serial);
        break;
    case 1:
        element = Picture(1, QStringLiteral("files/media/%1.swf").arg(serial), serial);
        break;
    case 2:
        element = Picture(2, QStringLiteral("dQw4w9WgXcQ"), serial);
        break;
    case 3:
        element = Picture(3, QStringLiteral("https://flickr.example/%1").arg(serial), serial);
        break;
    case 4: {
        auto gif = std::make_unique<Tgif>();
        auto src = std::make_unique<Tsrc>();
        src->Setnodevalue(QStringLiteral("files/media/spin.gif"));
        gif->Add(std::move(src));
        element = std::move(gif);
        break;
    }
    case 5:
        element = Text<Ttxt>(QStringLiteral("Plain text %1").arg(serial));
        break;
    case 6: {
        auto text = Text<Tdytxt>(QStringLiteral("Dynamic"));
        text->Setcontent2(QStringLiteral("Second"));
        element = std::move(text);
        break;
    }
    case 7: {
        auto text = Text<Tbutxt>(QStringLiteral("Bubble"));
        text->Setbubblecolor(QStringLiteral("0xFFFFCC"));
        element = std::move(text);
        break;
    }
    default:
        element = Media(kind);
    }
    // The common fields come last, after every branch has set element. Kind 3 with serial 99 sits
    // at left 30, top 99; serial 1234 gives top 234, as the remainder keeps top below 500 for
    // non-negative serials.
    element->Setleft(10 * kind);
    element->Settop(serial % 500);
    element->Setwidth(200);
    element->Setheight(100);
    element->Setcaption(QStringLiteral("element %1").arg(serial));
    return element;
}

std::unique_ptr<TBook> MakeBookWithEveryElementKind()
{
    auto book = std::make_unique<TBook>();
    book->Setpagewidth(800);
    book->Setpageheight(600);
    Tchapter* chapter = book->AddChapter();
    Tpage* page = chapter->AddPage();
    for (int kind = 0; kind < ElementKindCount; ++kind)
        page->AddElement(MakeSampleElement(kind, kind));
    // The landscape page is 1600 wide, twice the book's page width of 800. Its element takes
    // serial 99, clear of the serials 0 to 12 on the first page.
    Tpage* spread = chapter->AddPage();
    spread->Setlandscape(true);
    spread->Setwidth(1600);
    spread->AddElement(MakeSampleElement(0, 99));
    return book;
}

} // namespace testsupport
