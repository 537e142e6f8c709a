// The page grid of the editor window: thumbnails of every page, the page label.
#include "pageeditor/ui/pageeditorfrm.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/ui/untintedicon.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/canvas/canvaspainter.h"
#include "pageeditor/canvas/canvasresources.h"
#include "pageeditor/canvas/canvasscene.h"
#include "pageeditor/canvas/canvasstyles.h"
#include "pageeditor/pageindex.h"
#include "pageeditor/ui/outline/pageoutlinetree.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace pageeditor::ui {

namespace {

// Fills the page grid with an icon for each page of the book and keeps the current row, the page
// label and the outline on the same page. fillThumbnails rebuilds the grid, and thumbnailOf makes
// an icon from the page's stored picture with the added elements painted over it. A click goes
// through thumbnailChosen to the session, while PageChanged moves the grid and redraws the page
// being left. A grid row equals the page's index in the whole book, and m_thumbnailPage holds the
// last one shown.
constexpr QSize kThumbSize(100, 130);

// The page's own elements drawn over its thumbnail as the canvas draws them, so that the grid shows the
// decorations added in the editor and not the bare imported page alone.
void drawPageElements(QPixmap& picture, const core::Tpage& page, const QSize& stage)
{
    // Element 0 is the page picture, so a page with fewer than two elements has nothing to add. An
    // empty stage would make the scale below divide by zero.
    if (page.Count() < 2 || stage.isEmpty())
        return;
    // The scene is read from the page's XML and is separate from the book, so changing an
    // element's kind here leaves the page itself alone. If reading fails, the bare thumbnail
    // stands.
    canvas::CanvasPage scene;
    QString error;
    if (!canvas::ReadPage(page.GetXml(), scene, &error) || scene.elements.size() < 2)
        return;
    // The page picture is the thumbnail already.
    scene.elements.front().kind = canvas::ElementKind::Unknown;
    canvas::CanvasResources resources(PageEditorWorkFolder);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Elements are placed in stage units, and this maps the whole stage onto the picture: a stage
    // of 800 by 1040 on a picture of 100 by 130 is scaled by 0.125 both ways.
    painter.scale(double(picture.width()) / stage.width(), double(picture.height()) / stage.height());
    canvas::CanvasPainter drawer(resources, canvas::CanvasStyles::Builtin());
    for (size_t i = 1; i < scene.elements.size(); ++i)
        drawer.paintElement(painter, scene.elements[i]);
}

QPixmap bareThumbnailOf(const core::Tpage& page, int number)
{
    QPixmap picture;
    // An empty page and a first element that is no image both give null here. Each later step that
    // finds nothing also leaves the picture null, and the numbered placeholder below takes over.
    if (const auto* image = dynamic_cast<const core::Timg*>(page.Count() > 0 ? page.GetElement(0) : nullptr)) {
        const core::Tsrc* src = image->Count() > 0 ? image->GetSrc(0) : nullptr;
        const QString relative = src ? GetPageThumbnailPath(src->nodevalue()) : QString();
        if (!relative.isEmpty())
            picture.load(PageEditorWorkFolder + relative);
    }
    if (picture.isNull()) {
        picture = QPixmap(kThumbSize);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QColor(0x99, 0x99, 0x99));
        // The outline is drawn one pixel further right and down than the rectangle's size, so the
        // rectangle is shrunk by one to keep it inside the pixmap.
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Page %1").arg(number));
        return picture;
    }
    // The result may be smaller than kThumbSize in one direction: a square picture of 200 by 200
    // becomes 100 by 100. Code that draws on it must use its real size.
    return picture.scaled(kThumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap thumbnailOf(const core::Tpage& page, int number, const QSize& stage)
{
    QPixmap thumbnail = bareThumbnailOf(page, number);
    drawPageElements(thumbnail, page, stage);
    return thumbnail;
}

} // namespace

QWidget* TPageEditorfrm::buildPagePanel()
{
    auto* pnlPage = new QWidget(this);
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pnlPage->setFixedWidth(300);
    auto* column = new QVBoxLayout(pnlPage);
    column->setContentsMargins(0, 0, 0, 0);
    imgEVPage = new QListWidget(pnlPage);
    imgEVPage->setObjectName(QStringLiteral("imgEVPage"));
    imgEVPage->setViewMode(QListView::IconMode);
    imgEVPage->setIconSize(kThumbSize);
    imgEVPage->setSpacing(10);
    imgEVPage->setMovement(QListView::Static);
    imgEVPage->setResizeMode(QListView::Adjust);
    // A click on a thumbnail leaves the keyboard focus where it was.
    imgEVPage->setFocusPolicy(Qt::NoFocus);
    imgEVPage->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colours = imgEVPage->palette();
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x80, 0xFF));
    imgEVPage->setPalette(colours);
    // Needs imgEVPage to exist already, as it places the list on the first sheet.
    buildBookPage(column);
    // itemClicked comes from the mouse alone, so the setCurrentRow in PageChanged does not return
    // here as a user's choice.
    connect(imgEVPage, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { thumbnailChosen(imgEVPage->row(item)); });
    return pnlPage;
}

void TPageEditorfrm::fillThumbnails()
{
    imgEVPage->clear();
    const core::TBookEx* book = m_session.book();
    // Called before the null check, so the tree hears of a missing book too.
    PageListTree->FillOutline(book);
    if (!book)
        return;
    int number = 0;
    // Pages are counted across chapters: with three pages in the first chapter, the first page of
    // the second gets row 3 and the caption "Page 4".
    for (int c = 0; c < book->Count(); ++c) {
        const core::Tchapter* chapter = book->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p) {
            ++number;
            const QSize stage = ChoosePageMovie(*book, c, p, PageEditorWorkFolder).stage;
            auto* item = new QListWidgetItem(core::ui::UntintedIcon(thumbnailOf(*chapter->GetPage(p), number, stage)),
                QStringLiteral("Page %1").arg(number));
            imgEVPage->addItem(item);
        }
    }
    // The old index belongs to the grid just cleared. With -1, PageChanged has no page left behind
    // to redraw, as refreshThumbnail returns on a negative index.
    m_thumbnailPage = -1;
    PageChanged(m_session.currentPage());
}

void TPageEditorfrm::thumbnailChosen(int row)
{
    if (row < 0 || row == m_session.currentPage())
        return;
    m_session.OpenGlobalPage(row);
}

void TPageEditorfrm::refreshThumbnail(int globalIndex)
{
    const core::TBookEx* book = m_session.book();
    int c = -1;
    int p = -1;
    // PageChanged passes the previous index unchecked, so -1 and an index beyond the grid or the
    // book end here.
    if (!book || globalIndex < 0 || globalIndex >= imgEVPage->count()
        || !SplitGlobalPageIndex(*book, globalIndex, c, p))
        return;
    const QSize stage = ChoosePageMovie(*book, c, p, PageEditorWorkFolder).stage;
    imgEVPage->item(globalIndex)
        ->setIcon(core::ui::UntintedIcon(thumbnailOf(*book->GetChapter(c)->GetPage(p), globalIndex + 1, stage)));
}

void TPageEditorfrm::PageChanged(int globalIndex)
{
    // The page left behind shows what was done to it.
    if (m_thumbnailPage != globalIndex)
        refreshThumbnail(m_thumbnailPage);
    // Stored only after the refresh above, which still needs the old index.
    m_thumbnailPage = globalIndex;
    // An index outside the grid leaves the current row alone, yet the label and the outline are
    // still brought up to date.
    if (globalIndex >= 0 && globalIndex < imgEVPage->count()) {
        imgEVPage->setCurrentRow(globalIndex);
        imgEVPage->scrollToItem(imgEVPage->item(globalIndex));
    }
    updatePageLabel();
    outlinePageChanged(globalIndex);
}

void TPageEditorfrm::updatePageLabel()
{
    // The session counts from 0 and the label from 1: index 4 in a grid of 12 reads "Page 5, total
    // 12 Page".
    lblPage->setText(QStringLiteral("Page %1, total %2 Page").arg(m_session.currentPage() + 1).arg(imgEVPage->count()));
}

void TPageEditorfrm::SelectionChanged(int element) { outlineSelectionChanged(element); }

} // namespace pageeditor::ui
