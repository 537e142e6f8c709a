/*
 * Tests the pages panel on a real grid, delete button and slider, without the main window around
 * them. A shared fixture builds a numbered book and matching thumbnails, so that after a move or
 * deletion the order in the book and the order in the grid can be compared directly.
 * Table-of-contents entries and a count of change notifications show whether the rest of the
 * project was kept in step. The last test takes the thumbnail item by itself and checks when its
 * picture is read and how it is drawn.
 */
#include "app/mainform/design/pagespanel.h"
#include "core/book/book.h"
#include "core/bookhelpers/pagearrangement.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "preview/flashadapter.h"

#include "support/contentsshape.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace app;

namespace {

// The pages tab as the window builds it, over an 8-page book of the usual shape whose thumbnails carry
// their page's number.
struct PagesTab {
    testsupport::TestSandbox sandbox;
    core::TProject project;
    QWidget tab;
    // The three widgets are children of the tab, which deletes them. The panel holds on to them
    // but is declared later, so it is destroyed before they are.
    QListWidget* grid = new QListWidget(&tab);
    QPushButton* del = new QPushButton(QStringLiteral("Delete"), &tab);
    QSlider* slider = new QSlider(Qt::Horizontal, &tab);
    core::TTocXmlEx toc { sandbox.root() + QStringLiteral("toc.xml") };
    std::unique_ptr<PagesPanel> panel;
    // Number of PagesChanged calls, which lets a test tell one combined pass from several.
    int changes = 0;

    PagesTab()
    {
        auto* layout = new QVBoxLayout(&tab);
        layout->addWidget(grid);
        layout->addWidget(del);
        layout->addWidget(slider);
        grid->setViewMode(QListView::IconMode);
        grid->setResizeMode(QListView::Adjust);
        int serial = 0;
        // Chapters of 2, 4 and 2 pages give serials 1 to 8. The serial is stored as the page's
        // width, so it travels with the page wherever it moves and bookOrder() can read it back.
        for (int size : { 2, 4, 2 }) {
            core::Tchapter* chapter = project.book()->AddChapter();
            for (int p = 0; p < size; ++p) {
                chapter->AddPage()->Setwidth(++serial);
                QPixmap thumb(120, 180);
                thumb.fill(QColor::fromHsv(serial * 40, 120, 230));
                QPainter painter(&thumb);
                painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
                painter.drawText(thumb.rect(), Qt::AlignCenter, QString::number(serial));
                painter.end();
                const QString file = sandbox.root() + QStringLiteral("thumb%1.png").arg(serial);
                thumb.save(file);
                auto* item = NewPageThumbItem(file, serial);
                // The same serial as the page's width, so gridOrder() and bookOrder() are directly
                // comparable.
                item->setData(Qt::UserRole, serial);
                grid->addItem(item);
            }
        }
        // The entry points at page 6, counted from 1. Tests follow it to see whether it moves or
        // disappears with its page.
        core::Tcontent* entry = toc.Contents()->AddContent();
        entry->Settitle(QStringLiteral("Six"));
        entry->Setpage(6);
        panel = std::make_unique<PagesPanel>(*grid, *del, *slider, nullptr);
        // The panel reaches the project and contents through these callbacks, so they are set
        // before the tab is shown or any command is given.
        panel->Project = [this] { return &project; };
        panel->Contents = [this] { return &toc; };
        panel->PagesChanged = [this] { ++changes; };
        tab.resize(200, 520);
        tab.show();
    }

    // Reads the chapters one after another into a single list, so chapter borders do not show in
    // the result.
    std::vector<int> bookOrder() const
    {
        std::vector<int> order;
        for (int c = 0; c < project.book()->Count(); ++c)
            for (int p = 0; p < project.book()->GetChapter(c)->Count(); ++p)
                order.push_back(project.book()->GetChapter(c)->GetPage(p)->width());
        return order;
    }
    std::vector<int> gridOrder() const
    {
        std::vector<int> order;
        for (int i = 0; i < grid->count(); ++i) {
            order.push_back(grid->item(i)->data(Qt::UserRole).toInt());
            // Each call also checks the captions: they number the places 1, 2, 3 and so on,
            // whatever page stands there.
            EXPECT_EQ(grid->item(i)->text(), QString::number(i + 1)) << "captions follow the places";
        }
        return order;
    }
};

} // namespace

TEST(PagesPanel, ThumbnailSizeAndColumnsFollowTheSlider)
{
    // In these rows the thumbnail is 24 by 36 times the position, so position 5 gives 120 by 180.
    // The columns are those that fit in 240: 240 / 120 = 2.
    const struct {
        int position;
        QSize size;
        int columns;
    } rows[] = { { 1, { 24, 36 }, 10 }, { 5, { 120, 180 }, 2 }, { 10, { 240, 360 }, 1 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(ThumbnailGeometryAt(row.position).size, row.size);
        EXPECT_EQ(ThumbnailGeometryAt(row.position).columns, row.columns);
    }
}

TEST(PagesPanel, DroppingMovesBookGridAndMarks)
{
    PagesTab t;
    t.grid->setCurrentRow(2);
    // The argument is the row in front of which the page is put, counted before it is taken out.
    // For row 2, both 2 and 3 leave it where it is.
    EXPECT_FALSE(t.panel->DropSelectedPage(3)) << "onto the next page: nothing to do";
    EXPECT_FALSE(t.panel->DropSelectedPage(2));
    EXPECT_EQ(t.changes, 0);
    // Row 6 holds page 7, so page 3 goes in front of it. Taking page 3 out shifts the rows up by
    // one, and it lands in row 5. Page 6 moves from place 6 to place 5, and its contents entry
    // follows.
    ASSERT_TRUE(t.panel->DropSelectedPage(6));
    EXPECT_EQ(t.bookOrder(), (std::vector<int> { 1, 2, 4, 5, 6, 3, 7, 8 }));
    EXPECT_EQ(t.gridOrder(), t.bookOrder());
    EXPECT_EQ(t.grid->currentRow(), 5);
    EXPECT_EQ(testsupport::ContentsFileShape(t.toc.Path()), "Six:5") << "the entry stays on its page";
    EXPECT_EQ(t.changes, 1);
}

TEST(PagesPanel, InsertionLineMarksWhereADraggedPageLands)
{
    PagesTab t;
    t.slider->setValue(2);
    // Lets the grid lay itself out for the new size before the item rectangles are read.
    QTest::qWait(50);
    const auto itemRect = [&](int row) { return t.grid->visualItemRect(t.grid->item(row)); };
    const QRect last = itemRect(7);
    // The line is 2 pixels wide and as high as the thumbnail. It straddles the left edge of the
    // one under the pointer, or stands at the right edge of the last one when the pointer is past
    // it.
    const struct {
        const char* what;
        QPoint at;
        QRect line;
    } rows[] = {
        { "over the first page", itemRect(0).center(),
            QRect(itemRect(0).left() - 1, itemRect(0).top(), 2, itemRect(0).height()) },
        { "over the seventh", itemRect(6).center(),
            QRect(itemRect(6).left() - 1, itemRect(6).top(), 2, itemRect(6).height()) },
        { "past the last", QPoint(last.right() + 30, last.bottom() + 30),
            QRect(last.right(), last.top(), 2, last.height()) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(t.panel->InsertionLineAt(row.at), row.line);
    }
    // With no thumbnails there is no place to mark, and the rectangle is empty.
    t.grid->clear();
    EXPECT_TRUE(t.panel->InsertionLineAt(QPoint(5, 5)).isEmpty());
}

TEST(PagesPanel, DeleteClicksMakeOnePassAfterTheQuietPeriod)
{
    PagesTab t;
    // Row 5 is page 6 and row 0 is page 1. Both leave the grid at once, while the book keeps all
    // eight pages until the timer has run out.
    t.grid->setCurrentRow(5);
    t.del->click();
    t.grid->setCurrentRow(0);
    t.del->click();
    EXPECT_EQ(t.gridOrder(), (std::vector<int> { 2, 3, 4, 5, 7, 8 })) << "thumbnails go at once";
    EXPECT_EQ(t.bookOrder().size(), 8u) << "the book waits for the quiet period";
    EXPECT_TRUE(t.panel->tm_del->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.panel->hasPendingDeletions(); }, 4000));
    EXPECT_EQ(t.bookOrder(), (std::vector<int> { 2, 3, 4, 5, 7, 8 }));
    EXPECT_EQ(t.changes, 1) << "one pass";
    EXPECT_EQ(testsupport::ContentsFileShape(t.toc.Path()), "") << "the deleted page's entry went";
    t.tab.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/pages.png"));

    // Another command in the quiet period finds the book already without the page.
    t.grid->setCurrentRow(0);
    t.del->click();
    // The flush does the deletion at once and stops the timer, so no second pass follows; the
    // count goes from 1 to 2.
    t.panel->FlushPendingDeletions();
    EXPECT_EQ(t.bookOrder(), (std::vector<int> { 3, 4, 5, 7, 8 }));
    EXPECT_FALSE(t.panel->tm_del->isActive());
    EXPECT_EQ(t.changes, 2);

    t.project.SetIsQuick(true);
    t.grid->setCurrentRow(0);
    t.del->click();
    // Five thumbnails were left before this click, so the count shows that nothing was taken away.
    EXPECT_EQ(t.grid->count(), 5) << "a quick-import project keeps its pages";
}

// A double click on a thumbnail opens nothing to type in, and the selected page's number stays readable
// (dark pixels under its picture), not an empty pale box.
TEST(PagesPanel, SelectedNumberStaysReadableAfterADoubleClick)
{
    PagesTab t;
    QListWidgetItem* item = t.grid->item(2);
    const QRect place = t.grid->visualItemRect(item);
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, place.center());
    QApplication::processEvents();
    EXPECT_EQ(t.grid->findChild<QLineEdit*>(), nullptr);
    EXPECT_FALSE(t.grid->isPersistentEditorOpen(item));
    EXPECT_EQ(item->text(), QStringLiteral("3"));
    ASSERT_TRUE(item->isSelected());
    // Only the item's rectangle is grabbed, so the image's coordinates start at the item's top
    // left corner.
    const QImage shot = t.grid->viewport()->grab(place).toImage();
    int dark = 0;
    // the caption's line, under the picture
    for (int y = shot.height() - 22; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // the red frame of the selection is not the number
            dark += qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 5) << "the selected number is drawn dark";
    // The picture itself is not tinted by the selection: above its number it keeps the page's colour.
    const QColor picture = shot.pixelColor(shot.width() / 2, 12);
    // The same formula as in the fixture for serial 3, giving hue 120. The differences of the
    // three channels may add up to 12 at most.
    const QColor page = QColor::fromHsv(3 * 40, 120, 230);
    EXPECT_LE(std::abs(picture.red() - page.red()) + std::abs(picture.green() - page.green())
            + std::abs(picture.blue() - page.blue()),
        12)
        << picture.name().toStdString() << " for " << page.name().toStdString();
    shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/pages-selected-number.png"));
}

namespace {

QColor centreOf(const QPixmap& pixmap) { return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2); }

} // namespace

// A list of two hundred pages lays out from the thumbnails' headers and decodes only what it draws.
TEST(PageThumbItem, ThePictureIsReadWhenDrawnAndDrawnAlikeWhenSelected)
{
    testsupport::TestSandbox sandbox;
    const QString file = sandbox.root() + QStringLiteral("thumb.jpg");
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file));
    // The item is never put into a list, so the test has to own it.
    std::unique_ptr<QListWidgetItem> item(NewPageThumbItem(file, 1));
    const QIcon icon = item->icon();
    EXPECT_FALSE(icon.isNull());
    // Fitting 120 by 160 into 60 by 60 is limited by the height: 60 / 160 = 0.375, and 120 * 0.375
    // = 45. In the 400 square the factor would exceed 1, so the picture keeps its own size.
    EXPECT_EQ(icon.actualSize(QSize(60, 60)), QSize(45, 60)) << "the shape is kept";
    EXPECT_EQ(icon.actualSize(QSize(400, 400)), QSize(120, 160)) << "a small picture is not enlarged";

    // the file changed after the item was made: what is drawn is the file as it is then
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    // The icon was made while the file was blue, so a red centre proves that the file is read at
    // drawing time. The limits leave room for JPEG's inexact colours, and the selected and active
    // modes must not tint the picture either.
    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Selected, QIcon::Active }) {
        SCOPED_TRACE(int(mode));
        const QPixmap drawn = icon.pixmap(QSize(60, 80), mode);
        EXPECT_EQ(drawn.size(), QSize(60, 80));
        const QColor centre = centreOf(drawn);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.blue(), 60);
    }
    EXPECT_NE(centreOf(icon.pixmap(QSize(60, 80), QIcon::Disabled)), centreOf(icon.pixmap(QSize(60, 80))))
        << "a disabled list greys its pictures";

    // A file that does not exist still gives an item, only with a null icon.
    std::unique_ptr<QListWidgetItem> missing(NewPageThumbItem(sandbox.root() + QStringLiteral("none.jpg"), 2));
    EXPECT_TRUE(missing->icon().isNull());
}
