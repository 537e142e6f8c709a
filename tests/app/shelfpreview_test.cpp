/*
 * Plays books of the shelf inside the welcome page and checks what that does to the main window's
 * project. Each test puts an entry and its files in place, shows the shelf, selects the first book
 * and presses Preview, then goes back. A saved project is loaded into the window for the time of
 * the preview and closed again on the way back. A published book plays the movie in its own folder
 * and leaves an open project as it was.
 */
#include "app/controls/bookcase.h"
#include "app/mainform/welcome/projectmanager.h"
#include "app/mainform/welcome/shelfbookview.h"
#include "app/mainform/welcome/welcomehook.h"
#include "app/mainform/welcome/welcomepage.h"
#include "core/config/catalogxml.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "mainformtestfixture.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A book of the shelf played inside the welcome page, with the real package job and the window's own
// welcome page.
class ShelfPreview : public mainformtest::MainFormTest {
protected:
    // The base fixture goes first because it provides the form that the page is made for. The
    // form's hooks own the page, and the fixture keeps a plain pointer to it, valid only while
    // that hook stays in place. A failed cast is a fatal failure here, which keeps the test body
    // from running with a null page.
    void SetUp() override
    {
        MainFormTest::SetUp();
        form->Hooks().welcome = app::MakeWelcomePage(*form);
        welcome = dynamic_cast<app::TWelcomePage*>(form->Hooks().welcome.get());
        ASSERT_TRUE(welcome);
    }

    // The folder must end with a slash, since the file names are appended to it directly. The
    // folder and a real cover are written to disk as well as the catalogue entry.
    void addShelfBook(const QString& sort, const QString& folder, const QString& name)
    {
        QDir().mkpath(folder);
        QImage cover(60, 80, QImage::Format_RGB32);
        cover.fill(Qt::darkGreen);
        cover.save(folder + name + QStringLiteral(".jpg"));
        core::TCatalogXmlItem* item = form->ProjectList().AddItem();
        item->Sort = sort;
        item->Catalog = QStringLiteral("All");
        item->Path = folder;
        item->Text = name;
        item->ImagePath = folder + name + QStringLiteral(".jpg");
    }

    // The order matters: the shelf is filled for the given sort, then a book is selected, then the
    // button acts on that selection. Index 0 is the entry the test added.
    void previewFirstBook(const QString& sort)
    {
        welcome->ShowProjectManager(sort);
        welcome->manager()->bookcase()->SelectBook(0);
        welcome->manager()->rbt_preview_projectClick();
    }

    // Asks for visibility relative to the manager, so the answer does not depend on whether the
    // window itself is on screen.
    bool bookShown() const { return welcome->manager()->bookView()->isVisibleTo(welcome->manager()); }

    app::TWelcomePage* welcome = nullptr;
};

TEST_F(ShelfPreview, ASavedProjectPlaysInThePageAndBackClosesIt)
{
    openDesign(3);
    const QString folder = path(QStringLiteral("user/project/Shelf Book/"));
    QDir().mkpath(folder);
    // The package is named like the shelf entry added below, because the preview is expected to
    // look for the entry's folder, its name and ".pw".
    savePackage(folder + QStringLiteral("Shelf Book.pw"));
    // Closing the project first makes the later checks mean something: a project found after the
    // preview can only have come from the package.
    form->CloseProject();
    form->ShowWelcome();
    addShelfBook(QStringLiteral("project"), folder, QStringLiteral("Shelf Book"));
    // The list is read after the saving and closing, so a difference further down comes from the
    // preview alone.
    const QByteArray recent = testsupport::ReadFile(core::GetRecentProjectsPath());

    previewFirstBook(QStringLiteral("project"));
    ASSERT_TRUE(bookShown()) << boxes.log.join(u'\n').toStdString();
    EXPECT_FALSE(welcome->manager()->bookcase()->isVisibleTo(welcome->manager()));
    EXPECT_EQ(welcome->manager()->bookView()->viewer()->Movie(), core::GetBookSwfPath(true));
    EXPECT_EQ(welcome->manager()->bookView()->shownPath(), folder + QStringLiteral("Shelf Book.pw"));
    ASSERT_TRUE(form->Project());
    EXPECT_EQ(form->Project()->GetPageCount(), 3) << "its pages";
    EXPECT_TRUE(QFileInfo::exists(core::GetBookXmlPath(true)));
    EXPECT_FALSE(form->isDesignShown()) << "looking is not editing";
    EXPECT_EQ(testsupport::ReadFile(core::GetRecentProjectsPath()), recent) << "not a recent project";

    welcome->manager()->bookView()->backButton()->click();
    EXPECT_FALSE(bookShown());
    EXPECT_TRUE(welcome->manager()->bookcase()->isVisibleTo(welcome->manager()));
    EXPECT_EQ(welcome->manager()->bookView()->viewer()->Movie(), platform::ui::TShockwaveFlashEx::NoMovie());
    EXPECT_FALSE(form->Project()) << "the looked-at project is closed";
}

TEST_F(ShelfPreview, APublishedBookPlaysItsOwnMovieAndLeavesTheOpenProjectAlone)
{
    const QString folder = path(QStringLiteral("out/My Book/"));
    // This comes before the movie is copied because it makes the folder, which QFile::copy would
    // not do.
    addShelfBook(QStringLiteral("published"), folder, QStringLiteral("My Book"));
    QFile movie(folder + QStringLiteral("book.swf"));
    // Either movie will do, as the test compares paths and not contents. The second copy is tried
    // only when the first fails.
    ASSERT_TRUE(QFile::copy(testsupport::ProgramFolder() + QStringLiteral("other/framework.swf"), movie.fileName())
        || QFile::copy(testsupport::ProgramFolder() + QStringLiteral("preloader/bookcase.swf"), movie.fileName()));
    // Two pages are enough to recognise this project at the end, when the count must still be 2.
    openDesign(2);
    form->ShowWelcome();

    previewFirstBook(QStringLiteral("published"));
    ASSERT_TRUE(bookShown());
    EXPECT_EQ(welcome->manager()->bookView()->viewer()->Movie(), movie.fileName());
    welcome->manager()->bookView()->backButton()->click();
    EXPECT_FALSE(bookShown());
    ASSERT_TRUE(form->Project()) << "the user's project stays open";
    EXPECT_EQ(form->Project()->GetPageCount(), 2);
}

} // namespace
