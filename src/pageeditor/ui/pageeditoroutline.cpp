// The left panel's outline in the editor window: the switch between thumbnails and outline, the user's
// choices in the outline, and the outline following the session.
#include "pageeditor/ui/pageeditorfrm.h"

#include "core/book/book.h"
#include "core/book/page.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageindex.h"
#include "pageeditor/ui/outline/pageoutlinetree.h"
#include "pageeditor/ui/pngbutton.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

#include <algorithm>

namespace pageeditor::ui {

// Builds the left panel's stack of two sheets and keeps the outline tree in step with the session
// in both directions. A node chosen in the tree goes through PageListTreeChange to the session,
// which opens another page or selects an element on the open one. The other way,
// outlinePageChanged, outlineSelectionChanged and ElementListChanged carry the session's state
// into the tree, addressing nodes by chapter, page and element index.
void TPageEditorfrm::buildBookPage(QBoxLayout* column)
{
    auto* switches = new QHBoxLayout;
    switches->setContentsMargins(4, 2, 4, 2);
    auto makeSwitch = [&](const char* name, const QString& caption) {
        auto* button = new TPNGButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->SetButtonStyle(TPNGButtonStyle::pbsFlat);
        button->SetCaption(caption);
        button->SetDownFontColor(QColor(0x1F, 0x4E, 0x8C));
        button->setFixedSize(90, 22);
        switches->addWidget(button);
        return button;
    };
    btnPage = makeSwitch("btnPage", QStringLiteral("Page"));
    btnOutLine = makeSwitch("btnOutLine", QStringLiteral("Outline"));
    switches->addStretch(1);
    column->addLayout(switches);

    BookPage = new QStackedWidget(this);
    BookPage->setObjectName(QStringLiteral("BookPage"));
    // The layout takes over the content as a child of the sheet, so a widget created with another
    // parent moves here and is shown and hidden with its sheet.
    auto makeSheet = [&](const char* name, QWidget* content) {
        auto* sheet = new QWidget(BookPage);
        sheet->setObjectName(QString::fromLatin1(name));
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(content);
        BookPage->addWidget(sheet);
    };
    PageListTree = new PageOutlineTree(this);
    makeSheet("tbPages", imgEVPage);
    makeSheet("TbOutline", PageListTree);
    column->addWidget(BookPage, 1);

    // The index follows the order of the makeSheet calls above: 0 is the thumbnails, 1 the
    // outline. Both locks are derived from it, so one button is down and the other up.
    auto show = [this](int sheet) {
        BookPage->setCurrentIndex(sheet);
        btnPage->SetLockState(sheet == 0);
        btnOutLine->SetLockState(sheet == 1);
    };
    show(0);
    // The lambda is copied into the connection because the local one ends with this method; a
    // capture by reference would dangle.
    connect(btnPage, &TPNGButton::clicked, this, [show] { show(0); });
    connect(btnOutLine, &TPNGButton::clicked, this, [show] { show(1); });
    connect(PageListTree, &PageOutlineTree::nodeChosen, this, &TPageEditorfrm::PageListTreeChange);
    // The outline's Delete is the canvas's: one element, one undo step.
    connect(PageListTree, &PageOutlineTree::deletePressed, this, [this] { m_session.DeleteSelected(); });
}

void TPageEditorfrm::PageListTreeChange(int chapter, int page, int element)
{
    const core::TBookEx* book = m_session.book();
    if (!book)
        return;
    if (GlobalPageIndex(*book, chapter, page) != m_session.currentPage()) {
        // The element travels with the page to open, so this branch must not go on to select it on
        // the page still open.
        m_session.OpenPage(chapter, page, element, true);
        return;
    }
    // Element 0 is the page picture, so only indexes from 1 count as a choice; choosing the
    // selected element again changes nothing.
    if (element <= 0 || element == m_session.selected())
        return;
    m_session.SelectFromOutline(element);
    // A movie that refused leaves the element selected here without its frame: the node shows it.
    if (m_session.selected() == element) {
        PageListTree->setFocus();
        PageListTree->SelectElementNode(chapter, page, element);
    }
}

void TPageEditorfrm::outlinePageChanged(int globalIndex)
{
    int chapter = -1;
    int page = -1;
    const core::TBookEx* book = m_session.book();
    if (!book || !SplitGlobalPageIndex(*book, globalIndex, chapter, page))
        return;
    // An undo may have changed a page while another was open.
    PageListTree->SyncElementNodes(chapter, page);
    // Comes after the sync, so the page is selected with its element nodes already matching it.
    PageListTree->SelectPageNode(chapter, page);
}

void TPageEditorfrm::outlineSelectionChanged(int element)
{
    if (element <= 0) {
        PageListTree->DeselectElementNode();
        return;
    }
    // A layer move keeps the nodes in place: their captions follow the elements.
    PageListTree->RefreshElementCaptions(m_session.chapter(), m_session.page());
    PageListTree->SelectElementNode(m_session.chapter(), m_session.page(), element);
}

void TPageEditorfrm::ElementListChanged(ElementListChange change, int element)
{
    // The change is taken to be on the open page, so this has to run before the session moves to
    // another one.
    const int chapter = m_session.chapter();
    const int page = m_session.page();
    switch (change) {
    case ElementListChange::Appended:
        PageListTree->AddElementNode(chapter, page);
        break;
    case ElementListChange::Reinserted: {
        // An index past the end was appended.
        const core::Tpage* open = m_adapter.openPage();
        // The element is already back in the page here, so Count() - 1 is its last index: a
        // request for 7 on a page now holding 5 elements gives 4. Without an open page the result
        // is -1, and the test below skips that as well as the page picture at 0.
        const int at = open ? std::min(element, open->Count() - 1) : -1;
        if (at > 0)
            PageListTree->InsertElementNode(chapter, page, false, open->GetElement(at), at);
        break;
    }
    case ElementListChange::Deleted:
        PageListTree->DeleteElementNode(chapter, page, element);
        break;
    case ElementListChange::Reordered:
        // The nodes stay where they are and take new captions; only then is the moved element's
        // new index selected.
        PageListTree->RefreshElementCaptions(chapter, page);
        PageListTree->SelectElementNode(chapter, page, element);
        break;
    }
}

} // namespace pageeditor::ui
