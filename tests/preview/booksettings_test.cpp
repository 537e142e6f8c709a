/*
 * Runs the handlers of BookSettings against a project and checks two results: the value left in
 * the project and the request text that reaches a recording control. Calls go from BookSettings
 * through a bound TFlashAdapter to the control, which keeps the requests in order. A table covers
 * handlers that set a single value, with a new project per row, while the other tests use the
 * fixture and its work folder to check files, buttons and window callbacks. The adapter has to be
 * bound before a handler's requests can be seen.
 */
#include "preview/booksettings.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/buttoncfg.h"
#include "preview/flashadapter.h"
#include "preview/workfolder.h"
#include "recordingcontrol.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using preview::BookSettings;

namespace {

using previewtest::RecordingControl;

// The value is inserted as ready XML and is not escaped here, so a caller passes a whole argument
// element, such as the result of text() or number().
QString prop(const QString& name, const QString& value)
{
    return QStringLiteral(R"(<invoke name="as_bookprop" returntype="xml"><arguments><string>)") + name
        + QStringLiteral("</string>") + value + QStringLiteral("</arguments></invoke>");
}
QString text(const char* value) { return QStringLiteral("<string>%1</string>").arg(QString::fromUtf8(value)); }
QString number(const char* value) { return QStringLiteral("<number>%1</number>").arg(QString::fromUtf8(value)); }
const QString yes = QStringLiteral("<true/>");
const QString no = QStringLiteral("<false/>");

class BookSettingsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so settings already exists when the book gets its
    // chapter and pages. EXPECT_TRUE is used because the ASSERT macros return from the function,
    // which a constructor does not allow.
    BookSettingsTest()
    {
        EXPECT_TRUE(preview::PrepareWorkFolder());
        // buttons() reads this work copy, so the configuration must be in place before a test
        // switches a toolbar box.
        QFile::copy(core::GetExeButtonCfgPath(), core::GetButtonCfgPath(true));
        // The background sound test reads chapter 0, so the fixture's book needs at least one
        // chapter.
        core::Tchapter* chapter = project.book()->AddChapter();
        for (int i = 0; i < 3; ++i)
            chapter->AddPage();
        adapter.Bind(&control);
    }
    // A destructor body runs before the members are destroyed, so the work folder is removed while
    // the sandbox still exists.
    ~BookSettingsTest() override { preview::DeleteWorkFolder(); }

    // "name=visible" of the named buttons in the work folder's configuration.
    QStringList buttons(const QStringList& names) const
    {
        // The file is loaded anew on every call, so the result shows what was saved and not what
        // an object holds in memory.
        core::Tbuttoncfgs list;
        list.LoadFromFile(core::GetButtonCfgPath(true));
        QStringList result;
        for (const QString& name : names) {
            // A name that is not found is reported as "=?", so a mistyped button name fails the
            // comparison instead of passing as hidden.
            const core::Tbuttoncfg* button = list.Find(name);
            result << name + (button ? (button->visible ? QStringLiteral("=1") : QStringLiteral("=0")) : "=?");
        }
        return result;
    }

    // The declaration order matters: the sandbox is built first and destroyed last, and settings
    // must come after the project and adapter it is built from.
    testsupport::TestSandbox sandbox;
    core::TProject project;
    RecordingControl control;
    preview::TFlashAdapter adapter;
    int reloads = 0;
    int landscapes = 0;
    // The first callback does nothing; the second and third count their calls, so a test can tell
    // how often the window was notified.
    BookSettings settings { project, adapter, { [] {}, [this] { ++reloads; }, [this] { ++landscapes; } } };
};

// After act has run, value reads the project directly, and requests lists in order what the
// control must have received. An empty list therefore demands that nothing was sent, except in the
// title row, which is checked separately.
struct HandlerCase {
    const char* what;
    // Some rows also check the handler's return value in here, for handlers that correct or format
    // their input.
    std::function<void(BookSettings&)> act;
    std::function<QString(const core::TProject&)> value;
    QString expected;
    QStringList requests;
};

// Widening to qint64 lets one helper turn flags, small numbers and colours into decimal text; true
// becomes "1".
QString n(qint64 v) { return QString::number(v); }

TEST_F(BookSettingsTest, EachControlStoresItsValueAndSendsItsRequest)
{
    // The expected 16711680 is 255 * 65536, so red sits in the high byte of the stored colour.
    const QColor red(255, 0, 0);
    // Several values change form on the way. The page colour request puts an alpha byte before the
    // colour: opaque red is 0xFFFF0000, or 4294901760, and transparency 5 on the default 0xCCCCCC
    // gives 0x7FCCCCCC, or 2144128204. Reflection transparency 30 is sent as the opacity 0.7.
    // SetImageOpacity(3, 10) returns 30%, stores the complement 7 and sends 0.7. The open book
    // setting is stored as 2 or 1, not 1 or 0. A duration of 2.5 is stored unrounded but sent as
    // 2.
    const std::vector<HandlerCase> cases = {
        { "picture background is kind 0",
            [](BookSettings& s) {
                // Setting the path on the project sends nothing, so the three expected requests
                // come from the next call alone.
                s.Project().Backgd()->SetImagePath(QStringLiteral("/p/sky.jpg"));
                // The first flag selects the picture even though the second is also true. The next
                // two rows pass false first, and the second flag then picks kind 1 or 2.
                s.SetBackgroundKind(true, true);
            },
            [](const core::TProject& p) { return n(p.Backgd()->AType()); }, "0",
            { prop("background", text("image(/p/sky.jpg)")), prop("backgroundfilltype", text("Stretch")),
                prop("backgroundalpha", number("1")) } },
        { "one colour is kind 1", [](BookSettings& s) { s.SetBackgroundKind(false, false); },
            [](const core::TProject& p) { return n(p.Backgd()->AType()); }, "1",
            { prop("background", text("color(0)")), prop("backgroundfilltype", text("Stretch")),
                prop("backgroundalpha", number("1")) } },
        { "two colours are kind 2", [](BookSettings& s) { s.SetBackgroundKind(false, true); },
            [](const core::TProject& p) { return n(p.Backgd()->AType()); }, "2",
            { prop("background", text("gradient(radial,0,10066329)")), prop("backgroundfilltype", text("Stretch")),
                prop("backgroundalpha", number("1")) } },
        { "first colour pure red", [red](BookSettings& s) { s.SetColor(QStringLiteral("rcc_color1"), red); },
            [](const core::TProject& p) { return n(p.Backgd()->BackColor1()); }, "16711680",
            { prop("background", text("color(16711680)")), prop("backgroundfilltype", text("Stretch")),
                prop("backgroundalpha", number("1")) } },
        { "spine pure red", [red](BookSettings& s) { s.SetColor(QStringLiteral("rcc_spine"), red); },
            [](const core::TProject& p) { return n(p.SpineColor()); }, "16711680",
            { prop("spinecolor", number("16711680")) } },
        { "edge pure red", [red](BookSettings& s) { s.SetColor(QStringLiteral("rcc_edge"), red); },
            [](const core::TProject& p) { return n(p.EdgeColor()); }, "16711680",
            { prop("edgecolor", number("16711680")) } },
        { "page colour pure red, opaque ARGB",
            [red](BookSettings& s) { s.SetColor(QStringLiteral("rcc_pageback"), red); },
            [](const core::TProject& p) { return n(p.PageBackColor()); }, "16711680",
            { prop("refreshpagebg", number("4294901760")) } },
        { "page half transparent", [](BookSettings& s) { s.SetPageTransparency(5); },
            [](const core::TProject& p) { return n(p.PageTranColor()); }, "5",
            { prop("refreshpagebg", number("2144128204")) } },
        { "loaded pages 1 becomes 2", [](BookSettings& s) { EXPECT_EQ(s.SetLoadedPages(1), 2); },
            [](const core::TProject& p) { return n(p.Loaded()); }, "2", {} },
        { "loaded pages 0 stays", [](BookSettings& s) { EXPECT_EQ(s.SetLoadedPages(0), 0); },
            [](const core::TProject& p) { return n(p.Loaded()); }, "0", {} },
        { "start page clamped to the page count",
            [](BookSettings& s) {
                // The surrounding spaces must be gone from the request, which carries
                // "secret###3".
                s.Project().SetPSW(QStringLiteral(" secret "));
                // Without this the password part is sent empty, as in the next row, which stores
                // "x" but sends "###1".
                s.Project().SetUsePSW(true);
                // The book has three pages, so 9 is cut to 3, and the returned, stored and sent
                // start pages must agree.
                EXPECT_EQ(s.SetPasswordStartPage(9), 3);
            },
            [](const core::TProject& p) { return n(p.StartPage()); }, "3", { prop("password", text("secret###3")) } },
        { "password unused sends none", [](BookSettings& s) { s.SetPassword(QStringLiteral("x")); },
            [](const core::TProject& p) { return p.PSW(); }, "x", { prop("password", text("###1")) } },
        { "opened book checked", [](BookSettings& s) { s.SetOpenBook(true); },
            [](const core::TProject& p) { return n(p.IsOpenBook()); }, "2", { prop("startpage", number("2")) } },
        { "opened book unchecked", [](BookSettings& s) { s.SetOpenBook(false); },
            [](const core::TProject& p) { return n(p.IsOpenBook()); }, "1", { prop("startpage", number("1")) } },
        { "reflection 30", [](BookSettings& s) { EXPECT_EQ(s.SetReflectionTransparency(30), "30%"); },
            [](const core::TProject& p) { return n(p.RefTransparent()); }, "30",
            { prop("reflectionalpha", number("0.7")) } },
        { "picture opacity", [](BookSettings& s) { EXPECT_EQ(s.SetImageOpacity(3, 10), "30%"); },
            [](const core::TProject& p) { return n(p.Backgd()->TransParent()); }, "7",
            { prop("backgroundalpha", number("0.7")) } },
        { "hard cover", [](BookSettings& s) { s.SetHardCover(1); },
            [](const core::TProject& p) { return n(p.IsHardCover()); }, "1", { prop("hardcover", yes) } },
        { "hard page off", [](BookSettings& s) { s.SetHardPage(0); },
            [](const core::TProject& p) { return n(p.IsHardPage()); }, "0", { prop("hardpage", no) } },
        { "logo width that is no number keeps the last",
            [](BookSettings& s) { EXPECT_FALSE(s.SetLogoWidth(QStringLiteral("abc"))); },
            [](const core::TProject& p) { return n(p.Logo()->Width()); }, "100", {} },
        { "flip speed", [](BookSettings& s) { s.SetNumber(QStringLiteral("rst_speed"), 0.4); },
            [](const core::TProject& p) { return n(qint64(p.FlipSpeed() * 10)); }, "4",
            { prop("dragspeed", number("0.4")) } },
        { "slide duration rounded half to even",
            [](BookSettings& s) { s.SetNumber(QStringLiteral("rst_duration"), 2.5); },
            [](const core::TProject& p) { return QString::number(p.DurationPlay()); }, "2.5",
            { prop("slidedelay", number("2")) } },
        { "zoom steps", [](BookSettings& s) { s.SetText(QStringLiteral("rdt_zoom"), QStringLiteral("1,2")); },
            [](const core::TProject& p) { return p.ZoomStep(); }, "1,2", { prop("zoomsnap", text("1,2")) } },
        { "analytics stored only",
            [](BookSettings& s) { s.SetText(QStringLiteral("rdt_google"), QStringLiteral("G-1")); },
            [](const core::TProject& p) { return p.Google(); }, "G-1", {} },
        { "gradient", [](BookSettings& s) { s.SetChecked(QStringLiteral("rck_gradient"), true); },
            [](const core::TProject& p) { return n(p.UseGradient()); }, "1", { prop("bggradient", yes) } },
        { "search right to left", [](BookSettings& s) { s.SetSearchOrder(true); },
            [](const core::TProject& p) { return p.SearchOrder(); }, "rtl", { prop("searchorder", text("rtl")) } },
        { "title", [](BookSettings& s) { s.SetMagazineName(QStringLiteral("Ölbuch")); },
            [](const core::TProject& p) { return p.MyFont()->Text(); }, "Ölbuch", {} },
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project, recorder and adapter for each row keep its changes and requests out of
        // the next one, so the order of rows does not matter.
        core::TProject fresh;
        fresh.book()->AddChapter();
        for (int i = 0; i < 3; ++i)
            fresh.book()->GetChapter(0)->AddPage();
        RecordingControl recorder;
        preview::TFlashAdapter a;
        a.Bind(&recorder);
        BookSettings s(fresh, a);
        c.act(s);
        EXPECT_EQ(c.value(fresh), c.expected);
        // The adapter sends a book title as two requests, the text and then a title element, so
        // this row compares just the first. value(0) gives an empty string for an empty list, so a
        // missing request fails the comparison instead of reading out of range.
        if (QString::fromLatin1(c.what) == QLatin1String("title"))
            EXPECT_EQ(recorder.requests.value(0), prop("booktitle", text("Ölbuch")));
        else
            EXPECT_EQ(recorder.requests.join(u'\n').toStdString(), c.requests.join(u'\n').toStdString());
    }
}

TEST_F(BookSettingsTest, RegularRowsShowWhatTheyStore)
{
    for (const QString& box : BookSettings::CheckBoxes()) {
        // A box that starts checked is cleared and then set; one that starts clear is set twice.
        // Either way it must end up checked.
        settings.SetChecked(box, !settings.Checked(box));
        settings.SetChecked(box, true);
        EXPECT_TRUE(settings.Checked(box)) << box.toStdString();
    }
    for (const QString& box : BookSettings::NumberBoxes()) {
        // The same 0.3 goes through every number box, so it must lie within the range each one
        // accepts and come back unscaled.
        settings.SetNumber(box, 0.3);
        EXPECT_DOUBLE_EQ(settings.Number(box), 0.3) << box.toStdString();
    }
    for (const QString& box : BookSettings::ColorBoxes()) {
        // Three different channel values expose a swap: with red and blue exchanged the colour
        // would come back as (3, 2, 1).
        settings.SetColor(box, QColor(1, 2, 3));
        EXPECT_EQ(settings.Color(box), QColor(1, 2, 3)) << box.toStdString();
    }
    // An unknown box name has to be reported by returning false.
    EXPECT_FALSE(settings.SetChecked(QStringLiteral("rck_nothing"), true));
}

TEST_F(BookSettingsTest, ToolbarBoxSwitchesItsButtonsWithOneRequestEach)
{
    control.requests.clear();
    ASSERT_TRUE(settings.SetToolbarBox(QStringLiteral("rck_cover"), false));
    EXPECT_FALSE(project.ShowCover());
    // This box governs the first and last buttons together; btn_toc is included to show that an
    // unrelated button stays visible.
    EXPECT_EQ(
        buttons({ "btn_first", "btn_last", "btn_toc" }), QStringList({ "btn_first=0", "btn_last=0", "btn_toc=1" }));
    // ASSERT ends the test here if a request is missing, before requests[1] is read below.
    ASSERT_EQ(control.requests.size(), 2);
    for (const QString& request : control.requests)
        EXPECT_TRUE(request.contains(QStringLiteral("<string>refreshbuttonxml</string>")));
    // The buttons are sent one after the other, so the second request must already show btn_last
    // hidden.
    EXPECT_TRUE(control.requests[1].contains(QStringLiteral("btn_last\" visible=\"false")))
        << control.requests[1].toStdString();

    control.requests.clear();
    ASSERT_TRUE(settings.SetToolbarBox(QStringLiteral("rck_zoombar"), false));
    EXPECT_EQ(buttons({ "zoomslider" }), QStringList({ "zoomslider=0" }));
    EXPECT_EQ(control.requests.size(), 1);
    // Adding or removing a toolbar box means updating this count.
    EXPECT_EQ(BookSettings::ToolbarBoxes().size(), 22);
}

TEST_F(BookSettingsTest, PreloaderReplacesTheBookMovieOrFallsBack)
{
    const QString folder = sandbox.root() + QStringLiteral("preloader/");
    sandbox.writeFile(QStringLiteral("preloader/ring.swf"), "RING");
    const QString movie = core::GetBookSwfPath(true);

    // That folder holds neither ring.swf nor a bookcase.swf to fall back on, so the call must
    // fail.
    EXPECT_FALSE(settings.SetPreloader(QStringLiteral("ring"), sandbox.root() + QStringLiteral("none/")));
    ASSERT_TRUE(settings.SetPreloader(QStringLiteral("ring"), folder));
    EXPECT_EQ(testsupport::ReadFile(movie), "RING");
    EXPECT_EQ(project.Preloader(), "ring");

    // Written only now, so that the fallback cannot have served the earlier calls.
    sandbox.writeFile(QStringLiteral("preloader/bookcase.swf"), "CASE");
    // The second name leads back to the existing ring.swf, yet the movie must read CASE and not
    // RING: a name containing a path is handled like a missing one.
    for (const char* name : { "missing", "../preloader/ring" }) {
        ASSERT_TRUE(settings.SetPreloader(QString::fromLatin1(name), folder));
        EXPECT_EQ(testsupport::ReadFile(movie), "CASE") << name;
    }
}

TEST_F(BookSettingsTest, LogoPictureIsCopiedAndOnlyOurOwnCopyIsDeleted)
{
    // Twice as wide as high, so that scaling can be checked: a width of 300 reduced to 100 must
    // turn the height of 150 into 50.
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString users = sandbox.root() + QStringLiteral("mine/logo.png");
    QDir().mkpath(sandbox.root() + QStringLiteral("mine"));
    ASSERT_TRUE(picture.save(users));

    // A project reopened from an older file may name the user's own picture.
    project.Logo()->SetImagePath(users);
    project.Logo()->SetUseLogo(true);
    // The path being replaced is the user's file outside the images folder, so that file must
    // survive the change.
    ASSERT_TRUE(settings.SetLogoPicture(users));
    const QString first = project.Logo()->ImagePath();
    EXPECT_TRUE(first.startsWith(core::GetFilesFolder(true) + QStringLiteral("images/")));
    EXPECT_EQ(QImage(first).size(), QSize(100, 50));
    EXPECT_TRUE(QFile::exists(users));

    // Setting the same source again must give a copy under a different path: the old copy is gone
    // while the logo's current file exists.
    ASSERT_TRUE(settings.SetLogoPicture(users));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(project.Logo()->ImagePath()));
    EXPECT_TRUE(control.requests.last().contains(QStringLiteral("<string>logo</string>")));

    // Muted (the controls being filled) nothing is copied.
    const QString kept = project.Logo()->ImagePath();
    adapter.SetMute(true);
    EXPECT_FALSE(settings.SetLogoPicture(users));
    EXPECT_EQ(project.Logo()->ImagePath(), kept);
    // One file is left: the first copy was deleted, the second is in use and the muted call added
    // none.
    EXPECT_EQ(QDir(core::GetFilesFolder(true) + QStringLiteral("images/")).entryList(QDir::Files).size(), 1);
}

TEST_F(BookSettingsTest, BackSoundGoesThroughTheBookFile)
{
    project.SetUseBackSound(true);
    // This one call has to write the sounds file, store its path in the first chapter, save the
    // book file and notify the control; the checks below follow that chain.
    settings.PushBackSound();
    const QString sounds = core::GetSoundsXmlPath(true);
    EXPECT_TRUE(QFile::exists(sounds));
    EXPECT_EQ(project.book()->GetChapter(0)->bgsound(), sounds);
    EXPECT_TRUE(testsupport::ReadFile(core::GetBookXmlPath(true)).contains(sounds.toUtf8()));
    EXPECT_EQ(control.requests.last(), prop("bgsound", QStringLiteral("<string>%1</string>").arg(sounds)));

    // Switching the sound off clears the chapter's path, and the empty text goes out as a
    // self-closing string element.
    settings.SetBackSound(false);
    EXPECT_EQ(project.book()->GetChapter(0)->bgsound(), QString());
    EXPECT_EQ(control.requests.last(), prop("bgsound", QStringLiteral("<string/>")));
}

TEST_F(BookSettingsTest, ReadingDirectionAndLandscapeGoToTheWindow)
{
    control.requests.clear();
    settings.SetRightToLeft(true);
    settings.SetLandscape(1);
    EXPECT_TRUE(project.IsRight2Left());
    EXPECT_EQ(project.IsLandScape(), 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(landscapes, 1);
    // Both settings reach the window through callbacks, so the control must receive nothing.
    EXPECT_TRUE(control.requests.isEmpty());
}

} // namespace
