/*
 * Builds the mobile viewer's bookinfo record with its default state: a side menu and a tool bar,
 * each a fixed set of buttons, plus the book's own settings. The constructors create the whole
 * tree at once, so code that fills it in can reach any button without creating it first. The
 * StaticClass tables then name each button and setting for reading and writing.
 */
#include "core/viewer/mobilebookinfo.h"

#include "core/model/baseproj.h"
#include "core/model/classbuilder.h"

namespace core {

namespace {

// These three fill companyName, companyURL and the mail gateway in TMbookinfo; the page address
// also becomes the link of the tool bar's info button. The first has no scheme because it serves
// as a name, not as a link.
const char* const MakerSite = "www.orlanta.example";
const char* const MakerPage = "https://www.orlanta.example/leafwright4";
const char* const MakerMailGateway = "https://www.orlanta.example/leafwright4/mail";

// Makes one button for a menu and sets only its visibility. The icon stays empty and the other
// values keep their defaults, so an untouched button is written with just visible and icon.
std::unique_ptr<TMbasebutton> MenuButton(TBaseObj* owner, bool visible)
{
    auto button = CreateOwned<TMbasebutton>(owner);
    button->visible = visible;
    return button;
}

} // namespace

const ClassInfo& TMleftmenu::StaticClass()
{
    using M = TMleftmenu;
    // The buttons are registered as objects, each a nested element under its own name, while the
    // three flags are plain attributes of the menu.
    static const ClassInfo info = ClassBuilder<M, TBaseObjList>("TMleftmenu")
                                      .object("issues", &M::issues)
                                      .object("toc", &M::toc)
                                      .object("thumbs", &M::thumbs)
                                      .object("sns", &M::sns)
                                      .object("print", &M::print)
                                      .object("pdf", &M::pdf)
                                      .object("download", &M::download)
                                      .object("setting", &M::setting)
                                      .object("about", &M::about)
                                      .object("close", &M::close)
                                      .boolean("showTabBackground", &M::showTabBackground, WrittenAlways())
                                      .boolean("visible", &M::visible, WrittenAlways())
                                      .boolean("hideAfterZoom", &M::hideAfterZoom, WrittenAlways())
                                      .build();
    return info;
}

// Members are initialised in the order the header declares them, whatever the order here, so keep
// the two alike. At that point only the TBaseObjList part of this menu is complete; MenuButton may
// take the pointer as owner but must not use the menu's own members.
TMleftmenu::TMleftmenu(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , issues(MenuButton(this, false))
    , toc(MenuButton(this, true))
    , thumbs(MenuButton(this, true))
    , sns(MenuButton(this, true))
    , print(MenuButton(this, true))
    , pdf(MenuButton(this, false))
    , download(MenuButton(this, false))
    , setting(MenuButton(this, true))
    , about(MenuButton(this, true))
    , close(MenuButton(this, false))
{
    // The menu derives from a list class, but its children are the fixed buttons above and not
    // list entries.
    m_NoItems = true;
}

const ClassInfo& TMbottommenu::StaticClass()
{
    using M = TMbottommenu;
    // The local variable info shares its name with the info button. Writing &M::info picks the
    // member, so the qualifier is needed here.
    static const ClassInfo info = ClassBuilder<M, TBaseObjList>("TMbottommenu")
                                      .string("background", &M::background, WrittenAlways())
                                      .boolean("visible", &M::visible, WrittenAlways())
                                      .boolean("iconSameSize", &M::iconSameSize, WrittenAlways())
                                      .string("position", &M::position, WrittenAlways())
                                      .boolean("hideAfterZoom", &M::hideAfterZoom, WrittenAlways())
                                      .boolean("autoHideOnFullScreen", &M::autoHideOnFullScreen, WrittenAlways())
                                      .boolean("showBackground", &M::showBackground, WrittenAlways())
                                      .object("help", &M::help)
                                      .object("info", &M::info)
                                      .object("zoom", &M::zoom)
                                      .object("autoflip", &M::autoflip)
                                      .object("search", &M::search)
                                      .object("highlight", &M::highlight)
                                      .object("bookmark", &M::bookmark)
                                      .object("notes", &M::notes)
                                      .object("fullscreen", &M::fullscreen)
                                      .object("sound", &M::sound)
                                      .object("back", &M::back)
                                      .object("next", &M::next)
                                      .object("txt", &M::txt)
                                      .build();
    return info;
}

// Only highlight and txt start hidden. The menu's own visible flag starts as false even so, and
// stays that way until ApplyProjectToMobileBookInfo works it out from the buttons.
TMbottommenu::TMbottommenu(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , help(MenuButton(this, true))
    , info(MenuButton(this, true))
    , zoom(MenuButton(this, true))
    , autoflip(MenuButton(this, true))
    , search(MenuButton(this, true))
    , highlight(MenuButton(this, false))
    , bookmark(MenuButton(this, true))
    , notes(MenuButton(this, true))
    , fullscreen(MenuButton(this, true))
    , sound(MenuButton(this, true))
    , back(MenuButton(this, true))
    , next(MenuButton(this, true))
    , txt(MenuButton(this, false))
{
    m_NoItems = true;
    // Here info is the button member, already created in the initialiser list. A non-empty url is
    // what makes this button write its url attribute; the others leave it out.
    info->url = QLatin1String(MakerPage);
}

const ClassInfo& TMbookinfo::StaticClass()
{
    using B = TMbookinfo;
    // Everything is written even at its default, so a new record still gives autoFlipSeconds as 5
    // and an empty title. Colours go out as plain unsigned numbers.
    static const ClassInfo info = ClassBuilder<B, TMBase>("TMbookinfo")
                                      .object("leftmenu", &B::leftmenu)
                                      .object("bottommenu", &B::bottommenu)
                                      .int32("pageWidth", &B::pageWidth, WrittenAlways())
                                      .int32("pageHeight", &B::pageHeight, WrittenAlways())
                                      .string("title", &B::title, WrittenAlways())
                                      .string("companyURL", &B::companyURL, WrittenAlways())
                                      .string("gateway", &B::gateway, WrittenAlways())
                                      .boolean("rightToLeft", &B::rightToLeft, WrittenAlways())
                                      .int32("autoFlipSeconds", &B::autoFlipSeconds, WrittenAlways())
                                      .uint32("bgColor", &B::bgColor, WrittenAlways())
                                      .string("bgImage", &B::bgImage, WrittenAlways())
                                      .boolean("autoFlip", &B::autoFlip, WrittenAlways())
                                      .string("companyName", &B::companyName, WrittenAlways())
                                      .string("ab", &B::ab, WrittenAlways())
                                      .boolean("hardCover", &B::hardCover, WrittenAlways())
                                      .string("password", &B::password, WrittenAlways())
                                      .string("analyticsUA", &B::analyticsUA, WrittenAlways())
                                      .build();
    return info;
}

// Both menus exist from here on, which lets callers dereference leftmenu and bottommenu without a
// check.
TMbookinfo::TMbookinfo(TBaseObj* AParent)
    : TMBase(AParent)
    , leftmenu(CreateOwned<TMleftmenu>(this))
    , bottommenu(CreateOwned<TMbottommenu>(this))
    , companyURL(QLatin1String(MakerPage))
    , gateway(QLatin1String(MakerMailGateway))
    , companyName(QLatin1String(MakerSite))
{
    // Names the file's top element, which differs from the class name TMbookinfo.
    SetRootName(QStringLiteral("bookinfo"));
    m_NoItems = true;
}

} // namespace core
