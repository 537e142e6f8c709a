/*
 * Drives the program's settings dialogs without a user. Each test builds a dialog on real data,
 * sets its widgets, clicks a button and then reads the data, the written file or result(), where 0
 * means the dialog has not been closed. Most dialogs are built directly, so the test keeps control
 * between clicks; a function that blocks in a modal dialog needs its clicks queued first through
 * whenModal. The DialogsTest fixture supplies a sandbox folder and a prepared work folder, and
 * shoot saves pictures along the way for people to look at, comparing nothing.
 */
#include "app/dialogs/aboutnavform.h"
#include "app/dialogs/addbookcaseform.h"
#include "app/dialogs/backgroundform.h"
#include "app/dialogs/bookcaseform.h"
#include "app/dialogs/downnavform.h"
#include "app/dialogs/fontform.h"
#include "app/dialogs/preloaderform.h"
#include "app/settings/colorbutton.h"
#include "core/book/bookcase.h"
#include "core/book/window.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/project/projectparts.h"
#include "core/viewer/layout.h"
#include "core/viewer/layoutparts.h"
#include "core/viewer/projectlayout.h"
#include "core/ui/addcataform.h"
#include "core/ui/bitmapbutton.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"
#include "preview/workfolder.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace {

// The dialog is hidden again at the end, so a test can go on clicking in the same object. Only a
// failure to write the picture fails the test.
void shoot(QWidget& dialog, const char* name)
{
    dialog.show();
    QCoreApplication::processEvents();
    // QPixmap::save does not create missing folders; mkpath does, and is content with one that
    // already exists.
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(dialog.grab().save(
        QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/dialog-") + QLatin1String(name) + QStringLiteral(".png")));
    dialog.hide();
}

// Runs `act` on the modal dialog once it is up.
void whenModal(const std::function<void(QWidget&)>& act)
{
    // Call this before the function that blocks: the timer fires once, inside the event loop that
    // the modal dialog runs. `act` is captured by copy because whenModal has returned by then. If
    // no modal widget is up at that moment, `act` is skipped.
    QTimer::singleShot(0, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(*modal);
    });
}

// The order matters here. The sandbox member is built before the constructor body prepares the
// work folder, and the destructor body deletes that folder before the sandbox goes away.
class DialogsTest : public ::testing::Test {
protected:
    DialogsTest() { EXPECT_TRUE(preview::PrepareWorkFolder()); }
    ~DialogsTest() override { preview::DeleteWorkFolder(); }
    // Writes a one-colour image below the sandbox root, creating its folders, and returns the full
    // path. The file suffix decides the format. The check is an EXPECT because a gtest ASSERT
    // returns without a value and would not compile in a function that returns one.
    QString picture(const QString& relative, int width = 200, int height = 100) const
    {
        const QString path = sandbox.root() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    testsupport::TestSandbox sandbox;
};

// A name is compared without its outer spaces and without regard to case, so " ALL " and
// "business" count as duplicates. Refused names, blank ones included, must leave the list exactly
// as it was; accepted ones are placed alphabetically behind "All", as "Cooking" between "Business"
// and "Family".
TEST(AddCategory, NewNamesGoInOrderAfterTheFirstEntry)
{
    const QStringList start = { "All", "Business", "Family" };
    const struct {
        const char* typed;
        bool accepted;
        QStringList expected;
    } cases[] = {
        { "Travel", true, { "All", "Business", "Family", "Travel" } },
        { "Art", true, { "All", "Art", "Business", "Family" } },
        { "Cooking", true, { "All", "Business", "Cooking", "Family" } },
        { " ALL ", false, start },
        { "business", false, start },
        { "   ", false, start },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // InsertCategory changes the list it is given, so each case starts from its own copy.
        QStringList list = start;
        EXPECT_EQ(core::ui::InsertCategory(list, QString::fromLatin1(c.typed)), c.accepted);
        EXPECT_EQ(list, c.expected);
    }
}

// The Refused callback collects the refusals here, so the test can count them. After "family", a
// duplicate of "Family", the result is still 0 and the same form accepts "Art" on the next click.
TEST_F(DialogsTest, AddCategoryDialogRefusesAndStaysOpen)
{
    QStringList list = { "All", "Family" };
    core::ui::TAddCataForm form(list);
    QStringList refused;
    form.Refused = [&refused](const QString& text) { refused << text; };
    shoot(form, "addcategory");
    form.rdt_name->setText(QStringLiteral("family"));
    form.rbt_ok->click();
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(form.result(), 0);
    form.rdt_name->setText(QStringLiteral("Art"));
    form.rbt_ok->click();
    EXPECT_EQ(form.result(), core::ui::mrOk);
    // The form works on the caller's list, so the new name is in it without being fetched from the
    // form.
    EXPECT_EQ(list, QStringList({ "All", "Art", "Family" }));
}

// The choice is derived from the thumbnail's name: for sky_thumb.jpg the candidates are files
// named sky beside it. With sky.swf and sky.jpg both present the movie wins, and sky.ini may add a
// fill type.
TEST_F(DialogsTest, BackgroundChoiceFromTheThumbnail)
{
    const QString folder = sandbox.root() + QStringLiteral("backgrounds/nature/");
    const struct {
        const char* what;
        std::vector<const char*> files;
        const char* file;
        const char* fillType;
    } cases[] = {
        { "movie first", { "sky.swf", "sky.jpg" }, "sky.swf", "" },
        { "picture", { "sky.jpg" }, "sky.jpg", "" },
        { "png last", { "sky.png" }, "sky.png", "" },
        { "fill type from the ini", { "sky.jpg", "sky.ini" }, "sky.jpg", "Tile" },
        { "nothing beside it is no choice", {}, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the previous case would change the answer: sky.swf left from the first case
        // would win in the second, too. The call to picture creates the folder again.
        QDir(folder).removeRecursively();
        const QString thumb = picture(QStringLiteral("backgrounds/nature/sky_thumb.jpg"), 40, 30);
        for (const char* file : c.files) {
            sandbox.writeFile(QStringLiteral("backgrounds/nature/") + QLatin1String(file),
                QByteArray(file).endsWith(".ini") ? "[info]\nfilltype=Tile\n" : "data");
        }
        const app::BackgroundChoice choice = app::ResolveBackground(thumb);
        EXPECT_EQ(choice.file, *c.file ? folder + QLatin1String(c.file) : QString());
        EXPECT_EQ(choice.fillType, QLatin1String(c.fillType));
    }
    // The last case wrote no files of its own, so the folder holds just the thumbnail, which is
    // listed with its full path.
    EXPECT_EQ(app::BackgroundThumbnails(folder), QStringList { folder + "sky_thumb.jpg" });

    app::BackgroundChoice none;
    // With no categories the call has to come back with 0 by itself, since no click has been
    // queued that could close a dialog.
    EXPECT_EQ(app::ShowBackgroundForm(sandbox.root() + "backgrounds/", {}, none), 0);

    sandbox.writeFile(QStringLiteral("backgrounds/nature/sky.jpg"), "data");
    picture(QStringLiteral("backgrounds/city/night_thumb.jpg"), 40, 30);
    // Two categories with one thumbnail each are passed, but the list starts with one entry: the
    // first category's. The assertion also guards the selection of row 0 further down.
    app::TBackgroundForm form(sandbox.root() + "backgrounds/", { "nature", "city" });
    ASSERT_EQ(form.imv_bg->count(), 1);
    shoot(form, "background");
    // OK with nothing selected must not close the dialog, so the result stays 0 until a row is
    // chosen.
    form.rbt_ok->click();
    EXPECT_EQ(form.result(), 0);
    form.imv_bg->setCurrentRow(0);
    form.rbt_ok->click();
    EXPECT_EQ(form.result(), core::ui::mrOk);
    EXPECT_EQ(form.Choice.file, folder + "sky.jpg");
}

// Starting at index 1 of three names, one click on Next leads to index 2, the last, where Next is
// disabled. OK then returns 2, while Cancel drops the move and returns 1.
TEST_F(DialogsTest, PreloaderCancelGivesBackTheIndexItWasGiven)
{
    const QStringList names = { "bookcase", "ring", "wave" };
    const struct {
        bool ok;
        int expected;
    } cases[] = { { false, 1 }, { true, 2 } };
    for (const auto& c : cases) {
        // Queued before ShowPreloaderForm, which does not return until the dialog closes.
        // Capturing `c` by reference works because the clicks happen during that call, within the
        // same round of the loop.
        whenModal([&c](QWidget& modal) {
            auto& form = static_cast<app::TPreloaderForm&>(modal);
            form.rbt_next->click();
            EXPECT_FALSE(form.rbt_next->isEnabled());
            EXPECT_TRUE(form.rbt_previous->isEnabled());
            (c.ok ? form.rbt_ok : form.rbt_cancel)->click();
        });
        EXPECT_EQ(app::ShowPreloaderForm(names, 1, sandbox.root()), c.expected);
    }
    app::TPreloaderForm form(names, 0, sandbox.root());
    EXPECT_FALSE(form.rbt_previous->isEnabled());
    shoot(form, "preloader");
}

// The dialog plays the program's own preloaders through the viewer: each draws its own loading screen, its
// progress running as the movie alone does (dialog-preloader-<name>.png).
TEST_F(DialogsTest, PreloaderPreviewShowsEachLoadingScreen)
{
    // Registered before the form is built, so that its player gets a web runtime. The loop depends
    // on this: it needs the runtime's page to ask for the progress.
    platform::ui::web::RegisterWebFlashRuntime(
        platform::swf::BookViewerRole(), { testsupport::ProgramFolder() + QStringLiteral("js/"), {} });
    const QStringList names = { "bookcase", "classic", "midnight" };
    app::TPreloaderForm form(names, 0, testsupport::ProgramFolder() + QStringLiteral("preloader/"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    QList<QRgb> corners;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The form opens on the first name, so only later rounds have to move on.
        if (name != names.first())
            form.rbt_next->click();
        auto* runtime = dynamic_cast<platform::ui::web::WebFlashRuntime*>(form.swf_preloader->Runtime());
        ASSERT_TRUE(runtime);
        // the screen of this preloader, part way through
        const QString probe = QStringLiteral("(() => { const e = document.querySelector('#preloader.preloader-%1');"
                                             " return e ? Number(e.getAttribute('aria-valuenow')) : -1; })()")
                                  .arg(name);
        int progress = -1;
        // runJavaScript answers later through the event loop, hence the inner wait for each
        // question. The probe gives -1 until the page holds the loading screen of this very
        // preloader, so a screen left from the one before cannot satisfy the condition; above 5
        // the progress is known to be running.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                bool answered = false;
                runtime->Page()->runJavaScript(probe, [&](const QVariant& value) {
                    progress = value.toInt();
                    answered = true;
                });
                QTest::qWaitFor([&] { return answered; }, 2000);
                return progress > 5;
            },
            20000));
        QTest::qWait(300);
        const QImage shot = form.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/dialog-preloader-") + name + ".png"));
        const QPoint corner = form.swf_preloader->mapTo(&form, QPoint(6, 6));
        // The mapped point is in logical pixels but QImage::pixel counts device pixels. At a ratio
        // of 2, a corner at (26, 56) is read at (52, 112).
        corners << shot.pixel(corner * shot.devicePixelRatio());
    }
    // The size is asserted before indexing. Comparing all three pairs then shows that each
    // preloader drew its own background and not the same screen again.
    ASSERT_EQ(corners.size(), 3);
    EXPECT_NE(corners[0], corners[1]);
    EXPECT_NE(corners[0], corners[2]);
    EXPECT_NE(corners[1], corners[2]);
}

// The form takes the base type and shows its parts by what the object really is: the name panel
// for the logo and the title, the background colour for the logo alone. Size and bold are written
// for all three.
TEST_F(DialogsTest, FontDialogWritesOnlyWhatItShows)
{
    core::TLogo logo;
    core::TMyFont title;
    core::TFontObj plain;
    title.SetText(QStringLiteral("Titel"));
    const struct {
        core::TFontObj* font;
        bool names;
        bool background;
    } cases[] = { { &logo, true, true }, { &title, true, false }, { &plain, false, false } };
    for (const auto& c : cases) {
        app::TFontForm form(*c.font);
        // The form has not been shown yet, so isVisible would be false throughout; isVisibleTo
        // tells whether the part would appear once the form does.
        EXPECT_EQ(form.pnl_name->isVisibleTo(&form), c.names);
        EXPECT_EQ(form.rcc_back->isVisibleTo(&form), c.background);
        form.rcb_size->setCurrentText(QStringLiteral("14"));
        form.rck_bold->setChecked(true);
        // The colour is picked in every case, even where the button is hidden, so Apply must also
        // cope with a font that has no background.
        form.rcc_back->pick(QColor(255, 0, 0));
        form.Apply();
        EXPECT_EQ(c.font->Size(), 14);
        EXPECT_TRUE(c.font->GetBold());
        if (c.font == &plain)
            shoot(form, "font-plain");
        if (c.font == &logo)
            shoot(form, "font-logo");
    }
    EXPECT_EQ(logo.BackColor(), 0xFF0000);
    EXPECT_EQ(title.Text(), "Titel");
}

// The font box can only show an installed family, so it stands on a substitute here. Apply must
// write the family only after a real change, or opening the dialog and setting bold would replace
// the project's font.
TEST_F(DialogsTest, FontDialogKeepsAFamilyThisMachineLacksUnlessAnotherIsPicked)
{
    core::TFontObj font;
    font.SetName(QStringLiteral("Nowhere Installed Sans"));
    {
        app::TFontForm form(font);
        form.rck_bold->setChecked(true);
        form.Apply();
        EXPECT_EQ(font.Name(), QStringLiteral("Nowhere Installed Sans")) << "not the substitute it was drawn with";
        EXPECT_TRUE(font.GetBold());
    }
    app::TFontForm form(font);
    const QString shown = form.rcb_font->currentFont().family();
    ASSERT_GT(form.rcb_font->count(), 1);
    // Takes an index that differs from the current one, because selecting the same entry again
    // would not count as a change. The count checked above ensures that index 1 exists.
    const int other = form.rcb_font->currentIndex() == 0 ? 1 : 0;
    form.rcb_font->setCurrentIndex(other);
    const QString picked = form.rcb_font->currentFont().family();
    ASSERT_NE(picked, shown);
    form.Apply();
    EXPECT_EQ(font.Name(), picked);
}

// Red and blue change places easily between colour formats, and these cases would show it: orange
// 0xFF8010 would come out as 0x1080FF, yellow as 0x00FFFF. The colour is followed from the dialog
// to the title request, the layout file and back into a new dialog.
TEST_F(DialogsTest, TitleColourComesOutAsPickedInThePreviewAndTheLayout)
{
    const struct {
        const char* what;
        QColor picked;
        quint32 shown; // 0xRRGGBB, as the viewer reads it
    } cases[] = {
        { "yellow", QColor(255, 255, 0), 0xFFFF00 },
        { "red", QColor(255, 0, 0), 0xFF0000 },
        { "blue", QColor(0, 0, 255), 0x0000FF },
        { "orange", QColor(0xFF, 0x80, 0x10), 0xFF8010 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::TProject project;
        {
            app::TFontForm form(*project.MyFont());
            form.rcc_font->pick(c.picked);
            form.Apply();
        }
        core::TKtitle title;
        core::FillTitleFromFont(title, *project.MyFont());
        EXPECT_EQ(title.color, c.shown) << "the preview's title request";

        // Every case uses the same path. Without the removal, the first call below would find the
        // layout of the case before instead of starting with none.
        const QString layout = sandbox.root() + QStringLiteral("layout.xml");
        QFile::remove(layout);
        ASSERT_TRUE(core::ApplyProjectToLayout(project, layout)) << "the standard layout, copied";
        ASSERT_TRUE(core::ApplyProjectToLayout(project, layout));
        core::TKlayout written;
        written.LoadFromFile(layout);
        EXPECT_EQ(written.navigation->title->color, c.shown) << "the published layout";

        app::TFontForm again(*project.MyFont());
        EXPECT_EQ(again.rcc_font->color(), c.picked) << "the dialog shows the saved colour again";
    }
}

TEST_F(DialogsTest, AboutWindowFileExistsEvenAfterCancelAndSizesRoundHalfEven)
{
    const QString path = core::GetAboutXmlPath(true);
    QFile::remove(path);
    {
        app::TAboutNavForm form(path);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(form.rst_width->value(), 400);
        shoot(form, "about");
        form.rbt_cancel->click();
    }
    const struct {
        double width;
        int stored;
    } cases[] = { { 300.6, 301 }, { 300.5, 300 }, { 301.5, 302 } };
    for (const auto& c : cases) {
        app::TAboutNavForm form(path);
        form.rdt_title->setText(QStringLiteral("Über"));
        form.rst_width->setValue(c.width);
        // Angle brackets, a line break and the umlaut in the title have to survive being written
        // as XML and read back into a fresh window object.
        form.rmm_content->setPlainText(QStringLiteral("line <one>\nline two"));
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), core::ui::mrOk);
        core::TKwindow window;
        window.LoadFromFile(path);
        EXPECT_EQ(window.width(), c.stored) << c.width;
        EXPECT_EQ(window.title(), "Über");
        EXPECT_EQ(window.wincontents()->nodevalue(), "line <one>\nline two");
    }
}

// An index of -1 adds an item, any other edits that one. OK with a missing local picture neither
// closes the form nor adds to the shelf, so the same form can be corrected and used again.
TEST_F(DialogsTest, BookcaseItemKeepsOkOpenForAMissingPictureAndShowsRelativeOnesAsLocal)
{
    core::TBookcase shelf;
    app::TAddBookCaseForm adding(shelf, -1);
    adding.rrb_local->setChecked(true);
    adding.rdt_local->setText(sandbox.root() + QStringLiteral("missing.png"));
    adding.rbt_ok->click();
    EXPECT_EQ(adding.result(), 0);
    EXPECT_EQ(shelf.Count(), 0);

    const QString cover = picture(QStringLiteral("cover.png"), 300, 150);
    // Setting the path already loads the thumbnail and copies the picture to the pages folder,
    // before OK is clicked.
    adding.rdt_local->setText(cover);
    EXPECT_FALSE(adding.mg_thumbnail->pixmap().isNull());
    EXPECT_TRUE(QFile::exists(core::GetWorkPagesFolder() + QStringLiteral("cover.png")));
    adding.rdt_website->setText(QStringLiteral("https://example.org/book"));
    adding.rcb_target->setCurrentIndex(1);
    shoot(adding, "bookcaseitem");
    adding.rbt_ok->click();
    ASSERT_EQ(shelf.Count(), 1);
    EXPECT_EQ(shelf.GetItem(0)->thumbnail(), cover);
    EXPECT_EQ(shelf.GetItem(0)->target(), "Current Tab");

    // A reopened project keeps the picture relative to the work folder.
    const QString relative = QStringLiteral("files/images/shelf.png");
    const QString inWork = core::GetWorkFolder(true) + relative;
    QDir().mkpath(QFileInfo(inWork).absolutePath());
    ASSERT_TRUE(QFile::copy(cover, inWork));
    // Removed so that finding the file later proves that opening the editor copied it from the
    // work folder.
    QFile::remove(core::GetWorkPagesFolder() + QStringLiteral("shelf.png"));
    shelf.GetItem(0)->Setthumbnail(relative);
    app::TAddBookCaseForm editing(shelf, 0);
    // A relative path must select the local choice and appear unchanged. After OK it has to be
    // stored as relative still, and the edit must not add a second item.
    EXPECT_TRUE(editing.rrb_local->isChecked());
    EXPECT_EQ(editing.rdt_local->text(), relative);
    EXPECT_TRUE(QFile::exists(core::GetWorkPagesFolder() + QStringLiteral("shelf.png")));
    editing.rdt_title->setText(QStringLiteral("Shelf"));
    editing.rbt_ok->click();
    EXPECT_EQ(shelf.Count(), 1);
    EXPECT_EQ(shelf.GetItem(0)->thumbnail(), relative);
    EXPECT_EQ(shelf.GetItem(0)->title(), "Shelf");

    // An unreadable picture leaves the preview empty.
    const QString broken = sandbox.writeFile(QStringLiteral("broken.png"), "not a picture");
    editing.rdt_local->setText(broken);
    EXPECT_TRUE(editing.mg_thumbnail->pixmap().isNull());
}

// The shelf and the visible rows are read separately, since each action must change both. The
// order runs from a b c through b a c and b c to b c d.
TEST_F(DialogsTest, BookcaseListEditsInPlaceAndSavesEachTime)
{
    core::TBookcase shelf;
    for (const char* url : { "a", "b", "c" })
        shelf.AddItem()->Seturl(QString::fromLatin1(url));
    app::TBookCaseForm form(shelf);
    int edits = 0;
    // Stands in for the item dialog and answers as if OK had been clicked. A negative index is the
    // request for a new item.
    form.EditItem = [&edits](core::TBookcase& s, int index) {
        ++edits;
        if (index < 0)
            s.AddItem()->Seturl(QStringLiteral("d"));
        return core::ui::mrOk;
    };
    const auto urls = [&shelf] {
        QStringList list;
        for (int i = 0; i < shelf.Count(); ++i)
            list << shelf.GetItem(i)->url();
        return list;
    };
    const auto rows = [&form] {
        QStringList list;
        for (int i = 0; i < form.rlv_bookcase->topLevelItemCount(); ++i)
            list << form.rlv_bookcase->topLevelItem(i)->text(0);
        return list;
    };
    // Moving the first row up has nowhere to go and must leave the order alone. Moving it down
    // keeps the moved row current, and DeleteClick depends on that to remove "a".
    form.rlv_bookcase->setCurrentItem(form.rlv_bookcase->topLevelItem(0));
    form.MoveClick(-1);
    EXPECT_EQ(urls(), QStringList({ "a", "b", "c" }));
    form.MoveClick(1);
    EXPECT_EQ(urls(), QStringList({ "b", "a", "c" }));
    EXPECT_EQ(rows(), urls());
    EXPECT_EQ(form.rlv_bookcase->currentItem()->text(0), "a");
    form.DeleteClick();
    EXPECT_EQ(urls(), QStringList({ "b", "c" }));
    form.AddClick();
    EXPECT_EQ(urls(), QStringList({ "b", "c", "d" }));
    EXPECT_EQ(rows(), urls());
    shoot(form, "bookcase");
    // Nothing here asks for a save, so the three items in the file come from the form's own saving
    // after each action.
    core::TBookcase saved;
    saved.LoadFromFile(core::GetBookcaseXmlPath(true));
    EXPECT_EQ(saved.Count(), 3);

    QString url = QStringLiteral("https://example.org/book.pdf");
    app::TDownNavForm down(url);
    shoot(down, "download");
}

} // namespace
