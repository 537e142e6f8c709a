/*
 * Tests the welcome page on a plain widget set up like the main window's: recent projects,
 * tutorial links, the shelf of books, and the notice and window for updates. Each test fills the
 * lists, the catalogue or a local web server, makes the page, then works its buttons and methods.
 * What the page would ask, warn, open or preview goes through callbacks that note it in string
 * lists, so no dialog or browser appears. The catalogue and the file paths belong to the fixture,
 * and tests change them both before and after the page is made.
 */
#include "app/controls/bookcase.h"
#include "app/mainform/welcome/tutorialfetch.h"
#include "app/mainform/welcome/updatenotice.h"
#include "app/mainform/welcome/welcomepage.h"
#include "app/updateform.h"
#include "core/pathgetter.h"
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/uilanguage.h"
#include "platform/http/httpserver.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest/QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace app;

namespace {

// Writes the list through the program's own XML class, so the page reads a file in the format it
// would have saved itself. The entries keep the order given.
void writeList(const QString& file, const QList<std::pair<QString, QString>>& entries)
{
    core::TTextXml list;
    for (const auto& [text, path] : entries) {
        core::TTextXmlItem* item = list.AddItem();
        item->Text = text;
        item->Path = path;
    }
    list.SaveToFile(file);
}

QString writeCover(const QString& path, QColor colour, const QString& label)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(98, 122, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, label);
    // Painting has to end before the image is saved, so that everything drawn is in it.
    painter.end();
    image.save(path, "JPG");
    return path;
}

// The contrast ratio of two colours by their relative luminance (WCAG 2).
double contrastRatio(const QColor& a, const QColor& b)
{
    // Each channel is turned from its stored sRGB value into linear light and then weighted by how
    // bright the eye sees it. The weights add up to 1, so black gives 0 and white gives 1.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Takes only the panel's own buttons, in the order they were added to it, which is what lets the
// tests compare whole lists.
QStringList captions(const QWidget* panel)
{
    QStringList list;
    for (const QPushButton* button : panel->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        list << button->text();
    return list;
}

// The welcome page as the main window builds it (a left column and a row), with the parts put in.
class WelcomePage : public ::testing::Test {
protected:
    // Sets up paths, the bare column with its named labels, and the callbacks, but not the page
    // under test. Tests first write the lists and change the paths, and then call make().
    void SetUp() override
    {
        files.recentProjects = sandbox.userFolder() + "recentpro.xml";
        files.tutorials = sandbox.userFolder() + "tutorail.xml";
        files.catalog = sandbox.userFolder() + "promanager.xml";
        files.userFolder = sandbox.userFolder();
        files.homeFolder = sandbox.root() + "home/";
        // The home folder has to exist for real, since one test checks that a deletion aimed at it
        // leaves its contents alone.
        QDir().mkpath(files.homeFolder);
        page.setObjectName("tsWelcome");
        page.setStyleSheet("#tsWelcome { background: #2d4f7c; } QLabel { color: white; }");
        auto* row = new QHBoxLayout(&page);
        column = new QVBoxLayout;
        row->addLayout(column);
        row->addStretch(1);
        for (const char* name : { "img_new", "rbt_newproject", "rbt_openfile", "rbt_openbook", "img_recent",
                 "img_tutorials", "rbt_help", "rbt_download" }) {
            auto* label = new QLabel(QString::fromLatin1(name), &page);
            label->setObjectName(name);
            column->addWidget(label);
        }
        column->addStretch(1);
        row_ = row;
        // Answers yes to every question, so a book that is still there after a deletion was kept
        // by the page's own rules.
        shelf.confirm = [this](const QString& text, const QString&) {
            asked << text;
            return true;
        };
        shelf.warn = [this](const QString& text, const QString&) { warnings << text; };
        shelf.openProject = [this](const QString& file) { opened << file; };
        shelf.previewBook = [this](const QString& path) {
            previewed << path;
            return QString(); // nothing to play
        };
    }

    // Called once the input files are in place, because the recent buttons are already there when
    // the constructor returns. The returned reference is valid until the fixture's pointer is
    // reset or make() is called again.
    TWelcomePage& make()
    {
        welcome = std::make_unique<TWelcomePage>(
            page, *column, *row_, catalog, files, shelf, [this](const QString& p) { recent << p; },
            [this](const QString& l) { links << l; });
        return *welcome;
    }

    // Makes a complete book: the entry, its folder and a cover named after the book inside it. The
    // folder must end with a slash. Tests that need a damaged book remove parts of it afterwards.
    void addEntry(const QString& sort, const QString& category, const QString& folder, const QString& name,
        QColor colour = Qt::darkBlue)
    {
        core::TCatalogXmlItem* item = catalog.AddItem();
        item->Sort = sort;
        item->Catalog = category;
        item->Path = folder;
        item->Text = name;
        item->ImagePath = writeCover(folder + name + ".jpg", colour, name);
    }

    testsupport::TestSandbox sandbox;
    WelcomeFiles files;
    QWidget page;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* row_ = nullptr;
    core::TCatalogXml catalog;
    ShelfHost shelf;
    // Declared after the widgets, the catalogue and the host it was given, so it is destroyed
    // before them.
    std::unique_ptr<TWelcomePage> welcome;
    QStringList asked, warnings, opened, previewed, recent, links;
};

} // namespace

TEST_F(WelcomePage, ShowsFiveRecentProjectsWithLongTitlesCut)
{
    const QString longTitle = QStringLiteral("The annual report of the garden club with every picture of the year");
    // Six entries for five places: the sixth must not get a button, and the first is long enough
    // to be cut.
    writeList(files.recentProjects,
        { { longTitle, "/p/1.pw" }, { "Two", "/p/2.pw" }, { "Three", "/p/3.pw" }, { "Four", "/p/4.pw" },
            { "Five", "/p/5.pw" }, { "Six", "/p/6.pw" } });
    TWelcomePage& welcome = make();
    const auto buttons = welcome.recentPanel()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 5);
    const QString cut = buttons.first()->text();
    ASSERT_TRUE(cut.endsWith("..."));
    EXPECT_TRUE(longTitle.startsWith(cut.chopped(3)));
    // The width limit is for the text without its dots, so the three dots are taken off before
    // measuring. The font is the button's own, since the same text is wider or narrower in
    // another.
    EXPECT_LE(QFontMetricsF(buttons.first()->font()).horizontalAdvance(cut.chopped(3)), 260.5);
    EXPECT_EQ(buttons.at(4)->text(), "Five");
    buttons.at(1)->click();
    EXPECT_EQ(recent, QStringList { "/p/2.pw" });

    // Readable on the ground it is drawn on (WCAG's 4.5:1 for body text).
    page.resize(700, 500);
    page.show();
    QCoreApplication::processEvents();
    const QWidget* panel = welcome.recentPanel();
    // The panel must fill its own ground. Otherwise the page's blue would show through, and the
    // window colour used for the contrast below would not be the one behind the text.
    EXPECT_TRUE(panel->autoFillBackground());
    for (const QPushButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        const double ratio
            = contrastRatio(button->palette().color(QPalette::ButtonText), panel->palette().color(QPalette::Window));
        EXPECT_GE(ratio, 4.5);
    }
    EXPECT_TRUE(page.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/welcome-recent.png")));

    QFile::remove(files.recentProjects);
    // The page exists already, so the buttons are built again by hand to see the effect of the
    // missing file.
    EXPECT_EQ(welcome.BuildRecentButtons(), 0);
    EXPECT_TRUE(QFile::exists(files.recentProjects)) << "a missing list is written empty";
}

TEST_F(WelcomePage, TakesTutorialLinksFromThePageAndKeepsThemOffline)
{
    // Four links, of which two are kept. The file and javascript addresses are dropped, and the
    // last link shows that a title is preferred to the link text "x" and that "&amp;" is decoded.
    sandbox.writeFile("site/tutorials/index.html",
        "<html><body><a href='/t/start.html'>Start here</a> <a href='file:///etc/passwd'>Local</a>"
        "<a href=\"javascript:run()\">Run</a> <a title='Publishing &amp; sharing' "
        "href='share.html'>x</a></body></html>");
    platform::StaticHttpServer server;
    // Port 0 lets the system choose a free one, and start() returns it for the addresses below.
    const int port = server.start(sandbox.root() + "site", "index.html", 0);
    ASSERT_GT(port, 0);
    // Must be set before the page is made, with the slash at the end: "share.html" is resolved
    // against it and becomes /tutorials/share.html.
    files.tutorialPage = QUrl(QStringLiteral("http://127.0.0.1:%1/tutorials/").arg(port));
    TWelcomePage& welcome = make();
    // Watches before the refresh starts, so a quick answer cannot be missed.
    QSignalSpy shown(&welcome, &TWelcomePage::tutorialsShown);
    welcome.RefreshTutorials();
    ASSERT_TRUE(shown.wait(10000));
    const QStringList online = captions(welcome.tutorialPanel());
    EXPECT_EQ(online, (QStringList { "Start here", "Publishing & sharing" }));
    const auto buttons = welcome.tutorialPanel()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    buttons.at(1)->click();
    EXPECT_EQ(links, QStringList { QStringLiteral("http://127.0.0.1:%1/tutorials/share.html").arg(port) });

    server.stop(); // offline now
    welcome.RefreshTutorials();
    ASSERT_TRUE(shown.wait(10000));
    // The server is gone, so the same captions can only come from the list stored by the first
    // refresh.
    EXPECT_EQ(captions(welcome.tutorialPanel()), online);

    // A list edited by hand to hold a local link shows it, but never opens it.
    writeList(files.tutorials, { { "Local", "file:///etc/passwd" } });
    welcome.RefreshTutorials(); // fails again, shows the list as stored
    ASSERT_TRUE(shown.wait(10000));
    // The earlier click left an address here, which would hide whether this click adds one.
    links.clear();
    welcome.tutorialPanel()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).first()->click();
    EXPECT_TRUE(links.isEmpty());
}

TEST_F(WelcomePage, ShowsTheUpdateCountOnlyWhenThereIsOne)
{
    TWelcomePage& welcome = make();
    // isVisible() is false for a child of a hidden page, so without this every case would look
    // hidden.
    page.show();
    // Either sign is enough: a newer version with a count of 0 shows the button, and so does a
    // count of 2 with no newer version. Only when both are missing does it stay hidden.
    const struct {
        bool newer;
        int count;
        bool shown;
    } cases[] = { { false, 0, false }, { true, 0, true }, { false, 2, true }, { true, 3, true } };
    for (const auto& c : cases) {
        welcome.ShowUpdateCount(c.newer, c.count);
        EXPECT_EQ(welcome.updateCountButton()->isVisible(), c.shown) << c.newer << ' ' << c.count;
    }
}

TEST_F(WelcomePage, FiltersTheShelfByCategoryAndSortsTheCategories)
{
    // "work" and "Work" count as one category and the first spelling is kept. "All" moves to the
    // front and the rest is sorted, which gives All, family, work.
    catalog.CataList = "work,All,family,Work";
    const QString projects = sandbox.userFolder() + "project/";
    addEntry("project", "work", projects + "A/", "A");
    // Written "Family" while the list says "family": the entry must still be found under that
    // category.
    addEntry("project", "Family", projects + "B/", "B");
    addEntry("published", "work", files.homeFolder + "Out/", "C");
    TWelcomePage& welcome = make();
    welcome.FillCategoryCombo();
    auto* combo = page.findChild<QComboBox*>("rcb_cata");
    ASSERT_TRUE(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList { "All", "family", "work" }));
    EXPECT_EQ(welcome.CurrentCategory(), "All");
    const struct {
        QString sort;
        QString category;
        int books;
    } cases[] = { { "project", "All", 2 }, { "project", "family", 1 }, { "published", "work", 1 },
        { "published", "family", 0 } };
    for (const auto& c : cases) {
        // The category is chosen first because filling the shelf reads it from the combo box. The
        // expected number follows from both filters: "project" with "All" gives A and B, while
        // "published" with "family" gives none.
        combo->setCurrentText(c.category);
        welcome.ShowProjectManager(c.sort);
        EXPECT_EQ(welcome.manager()->bookcase()->shelf().count(), c.books)
            << c.sort.toStdString() << '/' << c.category.toStdString();
    }
}

TEST_F(WelcomePage, DeletesShelfBooksOnlyWhereItMay)
{
    const QString projects = sandbox.userFolder() + "project/";
    addEntry("project", "All", projects + "Mine/", "Mine");
    addEntry("project", "All", files.homeFolder, "Home"); // an edited entry naming the home folder
    addEntry("project", "All", projects + "Gone/", "Gone");
    sandbox.writeFile("home/letter.txt", "keep");
    TWelcomePage& welcome = make();
    welcome.ShowProjectManager("project");
    // The folder of "Gone" disappears after the shelf was filled; its cover lives elsewhere.
    const QString goneCover = sandbox.root() + "covers/Gone.jpg";
    QDir().mkpath(sandbox.root() + "covers");
    // The cover is copied out before the folder is removed. An entry whose picture is missing is
    // left off the shelf, and then there would be no book "Gone" to delete.
    QFile::copy(catalog.Item(2)->ImagePath, goneCover);
    catalog.Item(2)->ImagePath = goneCover;
    QDir(projects + "Gone/").removeRecursively();
    // Fills the shelf again from the changed entry. From here the shelf and the catalogue both
    // hold Mine, Home, Gone at 0, 1, 2.
    welcome.ShowProjectManager("project");
    TOrlBookcase* shelf = welcome.manager()->bookcase();
    ASSERT_EQ(shelf->shelf().count(), 3);

    welcome.manager()->rbt_deleteClick(); // nothing selected
    EXPECT_EQ(warnings.size(), 1);

    shelf->SelectBook(1); // the home folder
    // The question is asked and answered yes, and the deletion is refused after that: one more
    // warning, the book still on the shelf and the letter still in the folder.
    welcome.manager()->rbt_deleteClick();
    EXPECT_EQ(warnings.size(), 2);
    EXPECT_EQ(shelf->shelf().count(), 3);
    EXPECT_TRUE(QFile::exists(files.homeFolder + "letter.txt"));

    shelf->SelectBook(2); // missing folder: the book goes, the entry stays
    welcome.manager()->rbt_deleteClick();
    // From here the counts differ, with two books on the shelf and three entries in the catalogue,
    // so a shelf position no longer has to match a catalogue position.
    EXPECT_EQ(shelf->shelf().count(), 2);
    EXPECT_EQ(catalog.Count(), 3);

    // The ordinary case comes last: folder, book and entry all go. The catalogue keeps Home and
    // Gone, and the shelf keeps only Home.
    shelf->SelectBook(0);
    welcome.manager()->rbt_deleteClick();
    EXPECT_FALSE(QFileInfo::exists(projects + "Mine"));
    EXPECT_EQ(catalog.Count(), 2);
    EXPECT_EQ(shelf->shelf().count(), 1);
    // Read into a new catalogue from the file, because the one in memory would show 2 even if
    // nothing had been saved.
    core::TCatalogXml saved;
    saved.LoadFromFile(files.catalog);
    EXPECT_EQ(saved.Count(), 2) << "the catalogue is saved after a deletion";
    const QString question = core::GetLangConstant("LANG_DELETE_PROJECT");
    // Three questions for four presses: the one without a selection only warned. Home was asked
    // about too, although it was then refused.
    EXPECT_EQ(asked, (QStringList { question + "Home", question + "Gone", question + "Mine" }))
        << "each question names its book";
}

// An entry whose picture path names a file but has no .jpg beside it stands on the shelf with a copy of the
// program's blank.jpg; one whose picture path names nothing is left off.
TEST_F(WelcomePage, AnEntryWithoutItsPictureStandsThereWithTheBlankOne)
{
    const QString out = files.homeFolder + "Out/";
    addEntry("published", "All", out + "Covered/", "Covered");
    addEntry("published", "All", out + "Bare/", "Bare");
    QFile::remove(catalog.Item(1)->ImagePath);
    // The picture path now names an existing file without an extension, while Bare.jpg has just
    // been removed. This is the case that gets the blank picture.
    catalog.Item(1)->ImagePath = sandbox.writeFile("home/Out/Bare/Bare", "the book, without its picture");
    addEntry("published", "All", out + "Gone/", "Gone");
    // Here the path still names Gone.jpg, which no longer exists, so the entry stays off the shelf
    // and no blank copy is made for it.
    QFile::remove(catalog.Item(2)->ImagePath);
    TWelcomePage& welcome = make();
    welcome.ShowProjectManager("published");
    const core::BookcaseShelf& shelf = welcome.manager()->bookcase()->shelf();
    ASSERT_EQ(shelf.count(), 2);
    EXPECT_EQ(shelf.item(0).path, out + "Covered/Covered.jpg");
    EXPECT_EQ(shelf.item(1).path, out + "Bare/Bare.jpg");
    EXPECT_EQ(shelf.item(1).caption, "Bare");
    // Compared byte by byte, so the new file has to be a plain copy and not a picture saved again.
    EXPECT_EQ(testsupport::ReadFile(out + "Bare/Bare.jpg"), testsupport::ReadFile(core::GetBlankJpgPath()));
    EXPECT_FALSE(QFileInfo::exists(out + "Gone/Gone.jpg"));
}

// The shelf's right-click menu: Edit and Delete over a book (which the click selects), nothing elsewhere; the
// main window's Open From Bookcase and View Demo run the shelf's Edit and Preview.
TEST_F(WelcomePage, TheShelfMenuAndTheWindowsCommandsActOnTheBookClicked)
{
    const QString projects = sandbox.userFolder() + "project/";
    for (int i = 0; i < 3; ++i)
        addEntry("project", "All", projects + QString::number(i) + "/", QStringLiteral("Book %1").arg(i));
    TWelcomePage& welcome = make();
    welcome.FillCategoryCombo();
    welcome.ShowProjectManager("project");
    page.resize(1100, 700);
    page.show();
    // The shelf needs its final size before it is searched for books below.
    QApplication::processEvents();
    TOrlBookcase* shelf = welcome.manager()->bookcase();
    QPoint overSecond(-1, -1);
    QPoint overNone(-1, -1);
    // Searches the shelf on a 3 pixel grid for the first point on the second book and the first
    // point on none. A negative x means not found yet. The hit is moved 6 pixels inwards to get
    // off the book's edge, and the assertion below confirms that it is still on the same book.
    for (int y = 0; y < shelf->height(); y += 3) {
        for (int x = 0; x < shelf->width(); x += 3) {
            const int book = shelf->bookAt(QPointF(x, y));
            if (book == 1 && overSecond.x() < 0)
                overSecond = QPoint(x + 6, y + 6);
            if (book < 0 && overNone.x() < 0)
                overNone = QPoint(x, y);
        }
    }
    ASSERT_GE(overSecond.x(), 0) << "the second book is drawn";
    ASSERT_EQ(shelf->bookAt(overSecond), 1);
    QTest::mousePress(shelf, Qt::RightButton, {}, overSecond);
    QTest::mouseRelease(shelf, Qt::RightButton, {}, overSecond);
    EXPECT_EQ(shelf->shelf().selectedIndex(), 1) << "the right button selects the book under it";
    // Asked for directly and not opened, as an open menu would wait for the user. Over a book it
    // returns the shelf's one menu, elsewhere null.
    QMenu* menu = welcome.manager()->bookMenuAt(overSecond);
    ASSERT_EQ(menu, welcome.manager()->bookMenu());
    EXPECT_EQ(welcome.manager()->bookMenuAt(overNone), nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->objectName() + u'=' + action->text();
    EXPECT_EQ(items, QStringList({ "pb_edit=Edit", "pb_del=Delete" }));

    menu->actions().at(0)->trigger();
    EXPECT_EQ(opened, QStringList { projects + "1/Book 1.pw" });
    // No book is selected again: this and the preview below act on the one the right click
    // selected.
    welcome.EditSelectedBook();
    EXPECT_EQ(opened.size(), 2) << "File > Open From Bookcase";
    welcome.PreviewSelectedBook();
    EXPECT_EQ(previewed, QStringList { projects + "1/Book 1.pw" }) << "View Demo";
    menu->actions().at(1)->trigger();
    EXPECT_EQ(asked.size(), 1) << "Delete asks first";
    // The question was answered yes by the fixture, so the book is really gone from the three.
    EXPECT_EQ(shelf->shelf().count(), 2);
}

TEST_F(WelcomePage, OpensAndPreviewsTheSelectedBookAndLeavesAScreenshot)
{
    const QString projects = sandbox.userFolder() + "project/";
    const QColor colours[] = { QColor(180, 40, 40), QColor(40, 120, 60), QColor(40, 70, 160), QColor(200, 140, 20),
        QColor(120, 40, 140), QColor(20, 140, 150), QColor(90, 90, 90), QColor(160, 80, 40) };
    const char* names[] = { "Garden Club 2026", "Trip to Köln", "Recipes", "Annual Report", "Kids' Drawings",
        "Catalogue", "Wedding", "Museum Guide" };
    for (int i = 0; i < 8; ++i)
        addEntry("project", "All", projects + QString::number(i) + "/", QString::fromUtf8(names[i]), colours[i]);
    // Both lists are written before the page is made, so the side panels in the picture have
    // contents too.
    writeList(files.recentProjects,
        { { "Garden Club 2026", projects + "0/Garden Club 2026.pw" },
            { QString::fromUtf8("Trip to Köln"), projects + "1/Trip to Köln.pw" } });
    writeList(files.tutorials,
        { { "Make a book from a PDF", "https://pagewing.example.org/t/1" },
            { "Publish for phones and tablets", "https://pagewing.example.org/t/2" } });
    TWelcomePage& welcome = make();
    welcome.FillCategoryCombo();
    welcome.ShowProjectManager("project");
    welcome.ShowUpdateCount(true, 2);
    TOrlBookcase* shelf = welcome.manager()->bookcase();
    shelf->SelectBook(1);
    welcome.manager()->rbt_edit_projectClick();
    EXPECT_EQ(opened, QStringList { projects + QString::fromUtf8("1/Trip to Köln.pw") });
    welcome.manager()->rbt_preview_projectClick();
    EXPECT_EQ(previewed, QStringList { projects + QString::fromUtf8("1/Trip to Köln.pw") });

    page.resize(1119, 660);
    page.show();
    QApplication::processEvents();
    const QImage image = page.grab().toImage();
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(image.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/welcome-shelf.png")));
    // The selected book's frame is drawn in the highlight colour.
    const QRect frame = core::BookcaseShelf::frameRect(shelf->sizeHint(), 1, 2);
    const QRect drawn = shelf->toWidget().mapRect(frame).translated(shelf->mapTo(&page, QPoint(0, 0)));
    int highlighted = 0;
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
        // Only the top 6 rows are searched, enough to meet the frame's upper edge without reading
        // the cover.
        for (int y = drawn.top(); y < drawn.top() + 6; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 when the pixel is near (255, 170, 0), measured as the sum of the channel
            // differences. (250, 160, 20) gives 5 + 10 + 20 = 35 and counts, while white gives 0 +
            // 85 + 255 = 340 and does not.
            highlighted += qAbs(c.red() - 255) + qAbs(c.green() - 170) + c.blue() < 60;
        }
    }
    // One unbroken row of the frame gives about as many hits as the frame is wide, so half of that
    // allows for blended or covered pixels.
    EXPECT_GT(highlighted, drawn.width() / 2);
}

namespace {

// The line break is written as "&#10;" because an XML reader turns a plain one inside an attribute
// into a space. All three values are put in by one arg() call, so a percent sign in the address is
// not taken for a placeholder.
QByteArray updateList(const QString& rootVersion, const QString& release, const QString& url)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<TUpdate version=\"%1\"><UpdateItem version=\"%2\" url=\"%3\" "
                          "whatsnew=\"Phone preview&#10;Faster import\"/></TUpdate>")
        .arg(rootVersion, release, url)
        .toUtf8();
}

} // namespace

TEST_F(WelcomePage, CountsNewerVersionsFromTheUpdateListQuietly)
{
    // With no local list the program counts as of the date 20140824.
    sandbox.writeFile("site/update.xml", updateList("20260101", "20270101", "https://pagewing.example.org/setup"));
    platform::StaticHttpServer server;
    const int port = server.start(sandbox.root() + "site", "index.html", 0);
    ASSERT_GT(port, 0);
    const QString local = sandbox.userFolder() + "update.xml";
    const QString download = sandbox.tempFolder() + "{1}update.xml";
    TWelcomePage& welcome = make();
    page.show();
    // The order counts: the failing case runs while there is no local list yet, and the second
    // case leaves one behind.
    const struct {
        const char* what;
        QString file;
        bool shown;
    } cases[] = {
        { "not found: nothing shown", "missing.xml", false },
        { "a newer list: its count shown, the list kept", "update.xml", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        welcome.StartUpdateCheck(QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(c.file), local, download);
        // The check runs in the background, so events are served until it reports its end. After
        // either outcome the temporary download must be gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !welcome.updateNotice()->running(); }, 10000));
        QApplication::processEvents();
        EXPECT_EQ(welcome.updateCountButton()->isVisible(), c.shown);
        EXPECT_EQ(QFile::exists(local), c.shown);
        EXPECT_FALSE(QFile::exists(download));
    }
    // The list holds one release, 20270101, later than the starting date, so the count is 1.
    EXPECT_EQ(welcome.updateCountButton()->text(), "1");

    // A server that never answers: the page can still go at once.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // The connection is taken by the listening socket but nobody reads or answers it, so the check
    // is still running when the page is destroyed.
    welcome.StartUpdateCheck(
        QStringLiteral("http://127.0.0.1:%1/update.xml").arg(silent.serverPort()), local, download);
    EXPECT_TRUE(welcome.updateNotice()->running());
    // The local reference hides the member of the same name, hence this->. The reference must not
    // be used after this line.
    this->welcome.reset();
    SUCCEED();
}

TEST_F(WelcomePage, UpdateWindowOffersTheDownloadOnlyForANewerWebAddress)
{
    const QString current = core::ProgramVersion();
    // The answer and the offer are separate: the third case still says that version 99.0 is
    // available, but its file address gets no download label.
    const struct {
        const char* what;
        QString version;
        QString url;
        bool offered;
        const char* state; // the start of the answer
    } cases[] = {
        { "newer", "99.0", "https://pagewing.example.org/setup", true, "Version 99.0 is available" },
        { "the same version", current, "https://pagewing.example.org/setup", false, "You have the latest version" },
        { "newer, but not a web address", "99.0", "file:///usr/bin/xterm", false, "Version 99.0 is available" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = sandbox.writeFile("update.xml", updateList(c.version, c.version, c.url));
        TUpdateForm form(nullptr, file);
        form.show();
        EXPECT_EQ(form.lblDownload->isVisible(), c.offered);
        // The two lines show that the coded line break in the list arrives as a real one.
        EXPECT_EQ(form.mmVerInfo->toPlainText(), "Phone preview\nFaster import");
        EXPECT_EQ(form.lblCurVerNum->text(), current);
        EXPECT_TRUE(form.lb_state->text().startsWith(QLatin1String(c.state))) << form.lb_state->text().toStdString();
        if (c.offered) {
            EXPECT_EQ(form.downloadAddress(), c.url);
            QApplication::processEvents();
            EXPECT_TRUE(form.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/update.png")));
        }
        if (c.version == current) {
            QApplication::processEvents();
            EXPECT_TRUE(form.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/update-latest.png")));
        }
    }
}

// The check that could not be made says so, and why, instead of showing an empty box.
TEST_F(WelcomePage, UpdateWindowSaysWhyItCouldNotCheck)
{
    const struct {
        const char* what;
        QByteArray content; // empty: no file
        const char* state;
    } cases[] = {
        { "no list downloaded", {}, "Could not check: the list of versions could not be downloaded" },
        { "a list that is no XML", "<TUpdate version=", "Could not check: the list of versions cannot be read" },
        { "a list without versions", "<TUpdate version=\"20260101\"/>", "Could not check: the list of versions names" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = sandbox.root() + "answers/update.xml";
        // Removes the answer of the previous case. For the case with empty content the file then
        // stays missing, which stands for a failed download.
        QFile::remove(file);
        if (!c.content.isEmpty())
            sandbox.writeFile("answers/update.xml", c.content);
        TUpdateForm form(nullptr, file);
        form.show();
        QApplication::processEvents();
        // Only the start of the text is compared, so the end of the message may change. The three
        // beginnings differ, so one reason cannot pass for another.
        EXPECT_TRUE(form.lb_state->text().startsWith(QLatin1String(c.state))) << form.lb_state->text().toStdString();
        EXPECT_FALSE(form.mmVerInfo->isVisible()) << "no empty box";
        EXPECT_FALSE(form.lblDownload->isVisible());
        if (c.content.isEmpty())
            EXPECT_TRUE(form.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/update-offline.png")));
    }
}
