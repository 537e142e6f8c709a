/*
 * Checks the exact request text that TFlashAdapter hands to its control, using a control that
 * records instead of playing a movie. A shared table pairs setter calls with their expected
 * requests and is run twice: once to compare the text and once to show that a muted adapter stays
 * silent. The title, background and logo setters take whole objects and have tests of their own.
 * Further tests cover disposal, which goes to the control passed in rather than the bound one, as
 * well as refused requests and the lifetime of the global adapter.
 */
#include "preview/flashadapter.h"

#include "core/project/projectparts.h"
#include "support/commadecimallocale.h"
#include "support/testsandbox.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace adaptertest {

using preview::TFlashAdapter;

namespace {

// A control that records the requests it is given; refuses them when it has no movie.
class RecordingControl : public preview::FlashControl {
public:
    // Dispose decides by this path whether to send anything, so the disposal tests replace it with
    // real, missing and odd paths.
    QString movie = QStringLiteral("/book/book.swf");
    // Set to false to make the control refuse requests, as one without a movie would.
    bool loaded = true;
    QStringList requests;

    QString Movie() const override { return movie; }
    // A refused request is not recorded, so an empty list can mean either that nothing was sent or
    // that it was refused. The error pointer is written without a check and must not be null on
    // refusal.
    bool CallFunction(const QString& request, QString* error) override
    {
        if (!loaded) {
            *error = QStringLiteral("No movie is loaded.");
            return false;
        }
        requests << request;
        return true;
    }
};

// With no value the arguments hold just the property name, which is the form expected for plain
// commands such as refreshLang.
QString prop(const QString& name, const QString& value = {})
{
    return QStringLiteral(R"(<invoke name="as_bookprop" returntype="xml"><arguments><string>)") + name
        + QStringLiteral("</string>") + value + QStringLiteral("</arguments></invoke>");
}

// Nothing is escaped here, so expected text has to be written in its escaped form, with an
// ampersand or angle bracket already replaced by its entity.
QString text(const char* value)
{
    return QStringLiteral("<string>") + QString::fromUtf8(value) + QStringLiteral("</string>");
}
// Takes text so that the exact digits count, and so that the drag area, which is not a number, can
// be expected inside a number element.
QString number(const char* value)
{
    return QStringLiteral("<number>") + QString::fromUtf8(value) + QStringLiteral("</number>");
}
const QString yes = QStringLiteral("<true/>");
const QString no = QStringLiteral("<false/>");

// The what text names the row in failure messages, and requests is the complete list that one call
// to set must produce.
struct SetterCase {
    const char* what;
    std::function<void(TFlashAdapter&)> set;
    QStringList requests;
};

// Builds the table on each call. A row added here is also run by the mute test, so its setter must
// send nothing while the adapter is muted.
std::vector<SetterCase> SetterCases()
{
    // Bookmark colours have red and blue swapped: 0x0000FF is sent as 16711680, and 0x123456
    // becomes 0x563412, or 5649426. Spine and edge colours are sent unchanged. The page background
    // 0xFFCCCCCC must appear as 4291611852, which would be negative as a signed 32-bit number, and
    // the edge colour 4294967296 needs more than 32 bits. Background alpha is given in tenths, so
    // 7 is sent as 0.7. Slide delays are rounded to whole numbers with halves going to the even
    // one: 3.6 gives 4 but 2.5 gives 2.
    return {
        { "button xml", [](TFlashAdapter& a) { a.RefreshButtonXml(QStringLiteral("<Tbuttoncfgs/>")); },
            { prop("refreshbuttonxml", text("&lt;Tbuttoncfgs/&gt;")) } },
        { "alpha 0", [](TFlashAdapter& a) { a.SetBackgroundAlpha(0); }, { prop("backgroundalpha", number("0")) } },
        { "alpha 7", [](TFlashAdapter& a) { a.SetBackgroundAlpha(7); }, { prop("backgroundalpha", number("0.7")) } },
        { "alpha 10", [](TFlashAdapter& a) { a.SetBackgroundAlpha(10); }, { prop("backgroundalpha", number("1")) } },
        { "fill type", [](TFlashAdapter& a) { a.SetBackgroundFillType(QStringLiteral("Tile")); },
            { prop("backgroundfilltype", text("Tile")) } },
        { "hard cover 2", [](TFlashAdapter& a) { a.SetHardCover(2); }, { prop("hardcover", yes) } },
        { "hard page 0", [](TFlashAdapter& a) { a.SetHardPage(0); }, { prop("hardpage", no) } },
        { "mini mode on", [](TFlashAdapter& a) { a.SetMiniMode(true, 400, 300); },
            { prop("minimode", text("true###400###300")) } },
        { "mini mode off", [](TFlashAdapter& a) { a.SetMiniMode(false, 640, 480); },
            { prop("minimode", text("false###640###480")) } },
        { "password", [](TFlashAdapter& a) { a.SetPassword(QStringLiteral("pw"), 3); },
            { prop("password", text("pw###3")) } },
        { "no password", [](TFlashAdapter& a) { a.SetPassword(QString(), 1); }, { prop("password", text("###1")) } },
        { "start page", [](TFlashAdapter& a) { a.SetStartPage(2); }, { prop("startpage", number("2")) } },
        { "centre covers", [](TFlashAdapter& a) { a.SetCenterCovers(true); }, { prop("centercovers", yes) } },
        { "corner hint", [](TFlashAdapter& a) { a.SetCornerHint(false); }, { prop("cornerhint", no) } },
        { "drag area as typed, in a number", [](TFlashAdapter& a) { a.SetDragArea(QStringLiteral("top,middle")); },
            { prop("dragarea", number("top,middle")) } },
        { "spine curvature", [](TFlashAdapter& a) { a.SetSpineCurvature(-0.5); },
            { prop("spinecurvature", number("-0.5")) } },
        { "spine colour", [](TFlashAdapter& a) { a.SetSpineColor(13421772); },
            { prop("spinecolor", number("13421772")) } },
        { "page thickness", [](TFlashAdapter& a) { a.SetPageThickness(0.1); },
            { prop("pagethickness", number("0.1")) } },
        { "drag speed", [](TFlashAdapter& a) { a.SetDragSpeed(2.75); }, { prop("dragspeed", number("2.75")) } },
        { "background music", [](TFlashAdapter& a) { a.SetBgSound(QStringLiteral("/w/files/data/sounds.xml")); },
            { prop("bgsound", text("/w/files/data/sounds.xml")) } },
        { "no background music", [](TFlashAdapter& a) { a.SetBgSound(QString()); },
            { prop("bgsound", QStringLiteral("<string/>")) } },
        { "page sounds", [](TFlashAdapter& a) { a.SetPageSounds(true); }, { prop("pagesounds", yes) } },
        { "zoom steps", [](TFlashAdapter& a) { a.SetZoomSnap(QStringLiteral("0.5,1,2")); },
            { prop("zoomsnap", text("0.5,1,2")) } },
        { "slide delay rounded", [](TFlashAdapter& a) { a.SetSlideDelay(3.6); }, { prop("slidedelay", number("4")) } },
        { "slide delay half to even", [](TFlashAdapter& a) { a.SetSlideDelay(2.5); },
            { prop("slidedelay", number("2")) } },
        { "slide repeat", [](TFlashAdapter& a) { a.SetSlideRepeat(true); }, { prop("sliderepeat", yes) } },
        { "slide start", [](TFlashAdapter& a) { a.SetSlideStart(false); }, { prop("slidestart", no) } },
        { "reflection", [](TFlashAdapter& a) { a.SetReflection(true); }, { prop("reflection", yes) } },
        { "reflection alpha", [](TFlashAdapter& a) { a.SetReflectionAlpha(1 - 25 / 100.0); },
            { prop("reflectionalpha", number("0.75")) } },
        { "reflection offset", [](TFlashAdapter& a) { a.SetReflectionOffset(12.5); },
            { prop("reflectionoffset", number("12.5")) } },
        { "languages", [](TFlashAdapter& a) { a.RefreshLang(); }, { prop("refreshLang") } },
        { "add bookmark: red and blue swapped",
            [](TFlashAdapter& a) { a.AddBookmark(0, QStringLiteral("Chapter & more"), 0x0000FF); },
            { prop("addBookmark", text("0###Chapter &amp; more###16711680")) } },
        { "remove bookmark", [](TFlashAdapter& a) { a.RemoveBookmark(3); }, { prop("removeBookmark", number("3")) } },
        { "update bookmark", [](TFlashAdapter& a) { a.UpdateBookmark(5, QStringLiteral("Ende"), 0x123456, 2); },
            { prop("updateBookmark", text("5###Ende###5649426###2")) } },
        { "insert bookmark", [](TFlashAdapter& a) { a.InsertBookmark(0, QStringLiteral("Глава"), 0xFF0000, 1); },
            { prop("insertBookmark", text("0###Глава###255###1")) } },
        { "contents", [](TFlashAdapter& a) { a.RefreshTOC(); }, { prop("refreshTOC") } },
        { "flags", [](TFlashAdapter& a) { a.RefreshFlag(QStringLiteral("en,fr")); },
            { prop("refreshFlag", text("en,fr")) } },
        { "page background ARGB unsigned decimal", [](TFlashAdapter& a) { a.RefreshPageBg(0xFFCCCCCC); },
            { prop("refreshpagebg", number("4291611852")) } },
        { "fold", [](TFlashAdapter& a) { a.SetFoldFx(0.5); }, { prop("foldfx", number("0.5")) } },
        { "bookcase", [](TFlashAdapter& a) { a.RefreshBookcase(); }, { prop("bookcase") } },
        { "edge perspective", [](TFlashAdapter& a) { a.SetEdgePerspective(1.25); },
            { prop("edgeperspective", number("1.25")) } },
        { "edge colour 64-bit", [](TFlashAdapter& a) { a.SetEdgeColor(4294967296LL); },
            { prop("edgecolor", number("4294967296")) } },
        { "about", [](TFlashAdapter& a) { a.RefreshAbout(); }, { prop("about") } },
        { "download", [](TFlashAdapter& a) { a.SetDownload(QStringLiteral("https://example.org/a?b=1&c=2")); },
            { prop("download", text("https://example.org/a?b=1&amp;c=2")) } },
        { "background gradient", [](TFlashAdapter& a) { a.SetBgGradient(true); }, { prop("bggradient", yes) } },
        { "go to page", [](TFlashAdapter& a) { a.GotoPage(0); }, { prop("gotopage", number("0")) } },
        { "search order", [](TFlashAdapter& a) { a.SetSearchOrder(QStringLiteral("rtl")); },
            { prop("searchorder", text("rtl")) } },
    };
}

// An adapter bound to a recording control, in a sandbox.
class BoundAdapter : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    RecordingControl control;
    // Declared after the control it is bound to, so it is destroyed first and does not outlive it.
    TFlashAdapter adapter;
    void SetUp() override { adapter.Bind(&control); }
};

TEST(PreviewAdapter, EverySetterSendsItsExactRequest)
{
    testsupport::TestSandbox sandbox;
    for (const auto& c : SetterCases()) {
        SCOPED_TRACE(c.what);
        // A new control and adapter per row mean that the recorded list holds this row's requests
        // and no others.
        RecordingControl control;
        TFlashAdapter adapter;
        adapter.Bind(&control);
        c.set(adapter);
        // Compares the whole list, so an extra request fails the row just as a wrong one does.
        EXPECT_EQ(control.requests, c.requests);
    }
}

TEST_F(BoundAdapter, FloatsUseAPointUnderACommaLocale)
{
    // Must be in place before the setters run, because the numbers are turned into text during
    // those calls.
    testsupport::CommaDecimalLocale locale;
    adapter.SetBackgroundAlpha(7);
    // Has more digits than are sent: the expected text stops after 15 significant digits.
    adapter.SetDragSpeed(0.333333333333333333);
    core::TLogo logo;
    // The logo stores a transparency in tenths but sends an opacity, so 3 becomes an alpha of 0.7.
    logo.SetImageTrans(3);
    adapter.SetLogo(logo);
    // ASSERT protects the indexed reads below from a list that is too short.
    ASSERT_EQ(control.requests.size(), 3);
    EXPECT_EQ(control.requests[0], prop(QStringLiteral("backgroundalpha"), number("0.7")));
    EXPECT_EQ(control.requests[1], prop(QStringLiteral("dragspeed"), number("0.333333333333333")));
    EXPECT_TRUE(control.requests[2].contains(QStringLiteral("alpha=\"0.7\""))) << control.requests[2].toStdString();
}

TEST_F(BoundAdapter, BookTitleSendsTheTextThenTheTitleElement)
{
    core::TMyFont font;
    // The ampersand checks escaping, and the Cyrillic letters check that the text is not reduced
    // to a narrower character set.
    font.SetText(QStringLiteral("Книга & Co"));
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(20);
    font.SetColor(0x0000FF); // red as stored
    font.SetUnderline(true);
    font.SetUrl(QStringLiteral("https://example.org/"));
    adapter.SetBookTitle(font);
    // The order is part of the check: first the plain text, then the formatting. The title element
    // is itself XML passed as a string, so its angle brackets are escaped while its quotes stay as
    // they are. Its colour has red and blue swapped, turning 0x0000FF into 16711680.
    EXPECT_EQ(control.requests,
        (QStringList { prop(QStringLiteral("booktitle"), text("Книга &amp; Co")),
            prop(QStringLiteral("title"),
                text(R"(&lt;title color="16711680" font="Arial" size="20" bold="false" underline="true" )"
                     R"(italic="false" url="https://example.org/"/&gt;)")) }));
}

TEST(PreviewAdapter, BackgroundByKind)
{
    testsupport::TestSandbox sandbox;
    // Colours go into a background unswapped, unlike those of bookmarks and titles: 255 stays 255
    // here.
    const struct {
        int kind;
        const char* value;
    } cases[] = {
        { 0, "image(/pictures/back.jpg)" },
        { 1, "color(255)" },
        { 2, "gradient(linear-vertical,255,65280)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RecordingControl control;
        TFlashAdapter adapter;
        adapter.Bind(&control);
        core::TBackgd background;
        // The path, both colours and the style are filled in for every kind, so the kind alone
        // decides which of them appear in the request.
        background.SetAType(c.kind);
        background.SetImagePath(QStringLiteral("/pictures/back.jpg"));
        background.SetBackColor1(255);
        background.SetBackColor2(65280);
        background.SetColorStyle(QStringLiteral("linear-vertical"));
        adapter.SetBackground(background);
        // Exactly one request is expected, since fill type and alpha have setters of their own.
        EXPECT_EQ(control.requests, QStringList { prop(QStringLiteral("background"), text(c.value)) });
    }
}

TEST_F(BoundAdapter, LogoIsABrandElement)
{
    core::TLogo logo;
    logo.SetImagePath(QStringLiteral("/logos/logo.png"));
    logo.SetUrl(QStringLiteral("https://example.org/"));
    logo.SetTarget(QStringLiteral("_blank"));
    // Only the width is changed, so the expected height of 100 is the default of a new logo.
    logo.SetWidth(120);
    // The path is already set at this point, yet the request must carry an empty image() because
    // the logo is not in use.
    adapter.SetLogo(logo); // not in use: no picture
    logo.SetUseLogo(true);
    adapter.SetLogo(logo);
    ASSERT_EQ(control.requests.size(), 2);
    // The first request is compared in full to fix the attributes and their order; the second
    // needs a check of the picture alone.
    EXPECT_EQ(control.requests[0],
        prop(QStringLiteral("logo"),
            text(R"x(&lt;brand alpha="1" background="image()" anchors="pw-20-w, ph-20-h, pw-20, ph-20" )x"
                 R"x(url="https://example.org/" target="_blank" width="120" height="100"/&gt;)x")));
    EXPECT_TRUE(control.requests[1].contains(QStringLiteral(R"x(background="image(/logos/logo.png)")x")))
        << control.requests[1].toStdString();
}

TEST_F(BoundAdapter, MuteBlocksEverySetterAndDispose)
{
    // The movie file really exists, so muting is the only reason left for Dispose to send nothing.
    control.movie = sandbox.writeFile(QStringLiteral("work/book.swf"), "FWS");
    adapter.SetMute(true);
    for (const auto& c : SetterCases())
        c.set(adapter);
    // These three setters are not in the table, so they are called separately.
    adapter.SetBookTitle(core::TMyFont());
    adapter.SetBackground(core::TBackgd());
    adapter.SetLogo(core::TLogo());
    adapter.Dispose(control);
    EXPECT_TRUE(control.requests.isEmpty());

    // The same Dispose call must get through once unmuted, which shows that the silence above came
    // from muting.
    adapter.SetMute(false);
    adapter.Dispose(control);
    // Dispose is an invocation of its own with empty arguments, not a property sent through
    // as_bookprop.
    EXPECT_EQ(control.requests,
        QStringList { QStringLiteral(R"(<invoke name="dispose" returntype="xml"><arguments/></invoke>)") });
}

TEST(PreviewAdapter, DisposeGoesToTheGivenControlOnlyWhenItsMovieExists)
{
    testsupport::TestSandbox sandbox;
    // Two controls show which one is used: the adapter is bound to the first but told to dispose
    // of the second.
    RecordingControl bound, other;
    TFlashAdapter adapter;
    adapter.Bind(&bound);
    // Covers a bare file name, an empty path, a file that does not exist and a folder, which
    // exists but is not a file.
    for (const QString& movie :
        { QStringLiteral("None.swf"), QString(), sandbox.root() + QStringLiteral("gone.swf"), sandbox.root() }) {
        SCOPED_TRACE(movie.toStdString());
        other.movie = movie;
        adapter.Dispose(other);
        EXPECT_TRUE(other.requests.isEmpty());
    }
    // "None.swf" is not looked up in the current folder, even where such a file lies.
    sandbox.writeFile(QStringLiteral("None.swf"), "FWS");
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // check to leave other tests unaffected.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(sandbox.root());
    other.movie = QStringLiteral("None.swf");
    adapter.Dispose(other);
    QDir::setCurrent(previous);
    EXPECT_TRUE(other.requests.isEmpty());

    // With an existing file the request goes out, and it must reach the given control while the
    // bound one stays empty.
    other.movie = sandbox.writeFile(QStringLiteral("work/book.swf"), "FWS");
    adapter.Dispose(other);
    EXPECT_EQ(other.requests.size(), 1);
    EXPECT_TRUE(bound.requests.isEmpty());
}

TEST_F(BoundAdapter, RefusedRequestsAreDroppedAndUnboundAdapterSendsNothing)
{
    control.loaded = false;
    adapter.Bind(nullptr);
    adapter.SetHardCover(1); // unbound: nothing to do, nothing thrown
    // Bound again, but still with loaded set to false, so from here on it is the control that
    // turns requests down.
    adapter.Bind(&control);
    adapter.SetHardCover(1);
    // A title takes two requests; both must be dropped without stopping the test.
    adapter.SetBookTitle(core::TMyFont());
    EXPECT_TRUE(control.requests.isEmpty());
    control.loaded = true;
    adapter.SetHardCover(1);
    // A count of 1 shows that the refused requests were not kept and sent again once the control
    // accepts calls.
    EXPECT_EQ(control.requests.size(), 1);
}

TEST(PreviewAdapter, GlobalAdapterLivesBetweenCreateAndFree)
{
    // Relies on no earlier test in the same process having left a global adapter behind.
    EXPECT_EQ(preview::GlobalPreviewAdapter, nullptr);
    preview::CreatePreviewAdapter();
    ASSERT_NE(preview::GlobalPreviewAdapter, nullptr);
    // A new adapter has to start unmuted, or its requests would be silently blocked.
    EXPECT_FALSE(preview::GlobalPreviewAdapter->Muted());
    preview::FreePreviewAdapter();
    // Freeing must also reset the pointer to null, so that a test for null keeps telling whether
    // an adapter exists.
    EXPECT_EQ(preview::GlobalPreviewAdapter, nullptr);
}

} // namespace

} // namespace adaptertest
