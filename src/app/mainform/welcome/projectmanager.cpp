/*
 * Shows the catalogue as a shelf of books, filtered by view and category, and runs the commands on
 * the selected book. ShowProjectManager refills the bookcase and m_shown together; each shelf item
 * carries its position in m_shown, and entryOf follows that back to the catalogue entry. Commands
 * start from the selected shelf index, then change the disk and catalogue or call out through
 * ShelfHost. The constructor only builds the widgets, so the owner has to call FillCategoryCombo
 * and ShowProjectManager to fill them. A played book takes the bookcase's place until
 * rbt_backClick.
 */
#include "app/mainform/welcome/projectmanager.h"

#include "app/controls/bookcase.h"
#include "app/mainform/welcome/shelfbookview.h"
#include "core/config/catalogxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/shelf/projectshelf.h"
#include "core/uilanguage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

const char* const Title = "Orlanta Leafwright";

QString lang(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

// Decides by the scheme alone, so a folder path or an empty path counts as local.
bool isOnline(const QString& path)
{
    const QString scheme = QUrl(path).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

// The catalogue is held by reference and must outlive this widget. The host's confirm and warn are
// called without a check and have to be set; its other functions may be left empty.
TProjectManager::TProjectManager(QWidget* parent, core::TCatalogXml& catalog, const QString& catalogFile,
    const QString& userFolder, const QString& homeFolder, ShelfHost host)
    : QWidget(parent)
    , m_catalog(catalog)
    , m_catalogFile(catalogFile)
    , m_userFolder(userFolder)
    , m_homeFolder(homeFolder)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("pnl_manager"));
    build();
}

QPushButton* TProjectManager::makeButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    return button;
}

void TProjectManager::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lb_manager = new QLabel(QStringLiteral("Project Manager"), this);
    lb_manager->setObjectName(QStringLiteral("lb_manager"));
    top->addWidget(lb_manager);
    m_views = new QButtonGroup(this);
    const std::pair<const char*, const char*> views[] = { { "rbt_project_cata", "Projects" },
        { "rbt_publish_cata", "Published" }, { "rbt_build_cata", "Built-in" }, { "rbt_online_cata", "Online" } };
    // These names run parallel to views above, and the index is also the button's id in m_views.
    // ShowProjectManager looks ids up in a list of the same order, so all three must change
    // together.
    const char* const sorts[] = { "project", "published", "build-in", "online" };
    for (int i = 0; i < 4; ++i) {
        QPushButton* view = makeButton(views[i].first, QLatin1String(views[i].second));
        view->setCheckable(true);
        view->setChecked(i == 0);
        m_views->addButton(view, i);
        top->addWidget(view);
        connect(
            view, &QPushButton::clicked, this, [this, sort = QLatin1String(sorts[i])] { ShowProjectManager(sort); });
    }
    top->addStretch(1);
    layout->addLayout(top);
    // Categories on a line of their own, so that the page stays narrow enough for small screens.
    top = new QHBoxLayout;
    rcb_cata = new QComboBox(this);
    rcb_cata->setObjectName(QStringLiteral("rcb_cata"));
    rcb_cata->setMinimumWidth(136);
    top->addWidget(rcb_cata);
    // The activated signal comes only from a user's choice. Refilling the box or setting its index
    // in code therefore does not rebuild the shelf, and code that needs this calls
    // ShowProjectManager itself.
    connect(rcb_cata, &QComboBox::activated, this, [this] { ShowProjectManager(m_sort); });
    QPushButton* add = makeButton("rbt_add_Cata", QStringLiteral("+"));
    QPushButton* remove = makeButton("rbt_delete_Cata", QStringLiteral("-"));
    connect(add, &QPushButton::clicked, this, &TProjectManager::rbt_add_CataClick);
    connect(remove, &QPushButton::clicked, this, &TProjectManager::rbt_delete_CataClick);
    top->addWidget(add);
    top->addWidget(remove);
    top->addStretch(1);
    layout->addLayout(top);

    kbc_view = new TOrlBookcase(this);
    layout->addWidget(kbc_view, 1);
    connect(kbc_view, &TOrlBookcase::OnBookSelect, this, [this](TOrlBookcase*, int, int kind) {
        if (kind == 1)
            rbt_edit_projectClick();
    });
    connect(kbc_view, &TOrlBookcase::pageChanged, this, &TProjectManager::showPageState);
    pm_book = new QMenu(this);
    pm_book->setObjectName(QStringLiteral("pm_book"));
    const std::pair<const char*, const char*> bookItems[]
        = { { "pb_edit", "MENU_PB_EDIT" }, { "pb_del", "MENU_PB_DEL" } };
    for (const auto& [name, key] : bookItems) {
        QAction* item = pm_book->addAction(core::GetLangMenu(QLatin1String(key)));
        item->setObjectName(QLatin1String(name));
    }
    // A language file without these menu texts would leave blank items, so English words stand in.
    // The items are reached by position: 0 is edit, 1 is delete.
    if (pm_book->actions().at(0)->text().isEmpty())
        pm_book->actions().at(0)->setText(QStringLiteral("Edit"));
    if (pm_book->actions().at(1)->text().isEmpty())
        pm_book->actions().at(1)->setText(QStringLiteral("Delete"));
    connect(pm_book->actions().at(0), &QAction::triggered, this, &TProjectManager::rbt_edit_projectClick);
    connect(pm_book->actions().at(1), &QAction::triggered, this, &TProjectManager::rbt_deleteClick);
    // The right button selects the book under it first (the shelf's own mouse press).
    kbc_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kbc_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = bookMenuAt(point))
            menu->popup(kbc_view->mapToGlobal(point));
    });
    // The book view shares the page with the bookcase: both have stretch 1 in the same layout and
    // just one of them is shown at a time.
    pnl_book_view = new TShelfBookView(this);
    pnl_book_view->hide();
    layout->addWidget(pnl_book_view, 1);
    connect(pnl_book_view, &TShelfBookView::backClicked, this, &TProjectManager::rbt_backClick);

    pnl_bookcase = new QWidget(this);
    pnl_bookcase->setObjectName(QStringLiteral("pnl_bookcase"));
    auto* nav = new QHBoxLayout(pnl_bookcase);
    nav->addStretch(1);
    rbt_first = makeButton("rbt_first", QStringLiteral("|<"));
    rbt_pre = makeButton("rbt_pre", QStringLiteral("<"));
    dt_page = new QLineEdit(pnl_bookcase);
    dt_page->setObjectName(QStringLiteral("dt_page"));
    dt_page->setReadOnly(true);
    dt_page->setAlignment(Qt::AlignCenter);
    dt_page->setFixedWidth(60);
    rbt_next = makeButton("rbt_next", QStringLiteral(">"));
    rbt_last = makeButton("rbt_last", QStringLiteral(">|"));
    // makeButton gives the buttons this page as parent. Adding them to the layout of pnl_bookcase
    // moves them into that panel, so hiding the panel hides them as well.
    for (QWidget* w : std::initializer_list<QWidget*> { rbt_first, rbt_pre, dt_page, rbt_next, rbt_last })
        nav->addWidget(w);
    nav->addStretch(1);
    connect(rbt_first, &QPushButton::clicked, this, [this] { GoToPage(1); });
    connect(rbt_pre, &QPushButton::clicked, this, [this] { GoToPage(kbc_view->shelf().page() - 1); });
    connect(rbt_next, &QPushButton::clicked, this, [this] { GoToPage(kbc_view->shelf().page() + 1); });
    connect(rbt_last, &QPushButton::clicked, this, [this] { GoToPage(kbc_view->shelf().pageCount()); });
    layout->addWidget(pnl_bookcase);

    auto* bottom = new QHBoxLayout;
    const std::pair<const char*, void (TProjectManager::*)()> commands[] = {
        { "rbt_delete", &TProjectManager::rbt_deleteClick },
        { "rbt_delete_all", &TProjectManager::rbt_delete_allClick },
        { "rbt_new_from", &TProjectManager::rbt_new_fromClick },
        { "rbt_edit_project", &TProjectManager::rbt_edit_projectClick },
        { "rbt_preview_project", &TProjectManager::rbt_preview_projectClick },
    };
    // The captions match commands by index.
    const char* const captions[] = { "Delete", "Delete All", "New From", "Edit", "Preview" };
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = makeButton(commands[i].first, QLatin1String(captions[i]));
        connect(button, &QPushButton::clicked, this, commands[i].second);
        bottom->addWidget(button);
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);
}

void TProjectManager::FillCategoryCombo()
{
    const QStringList categories = core::SortCategories(m_catalog.CataList.split(QLatin1Char(',')));
    rcb_cata->clear();
    rcb_cata->addItems(categories);
    // Selects the "all" category in whatever case it is written. When there is none, indexOf gives
    // -1 and qMax turns that into the first entry.
    const int all
        = categories.indexOf(QRegularExpression(QStringLiteral("^all$"), QRegularExpression::CaseInsensitiveOption));
    rcb_cata->setCurrentIndex(qMax(0, all));
}

// An empty box counts as "All", so the shelf can be filled even before the categories are.
QString TProjectManager::CurrentCategory() const
{
    return rcb_cata->currentText().isEmpty() ? QStringLiteral("All") : rcb_cata->currentText();
}

// The combo box is the source here: its items, in their shown order, replace CataList. The whole
// catalogue is then written, which is why forgetDeleted also uses this to store removed entries. A
// failed write is logged and the change stays in memory.
void TProjectManager::SaveCategories()
{
    QStringList items;
    for (int i = 0; i < rcb_cata->count(); ++i)
        items << rcb_cata->itemText(i);
    m_catalog.CataList = items.join(QLatin1Char(','));
    try {
        m_catalog.SaveToFile(m_catalogFile);
    } catch (const std::exception& error) {
        core::WriteLog(QString::fromUtf8(error.what()));
    }
}

void TProjectManager::ShowProjectManager(const QString& sort)
{
    // A played book is closed first, since the bookcase is hidden while it shows. isVisibleTo asks
    // whether the view would show within this page, so the answer holds even when the page itself
    // is hidden.
    if (pnl_book_view->isVisibleTo(this))
        rbt_backClick();
    m_sort = sort;
    static const QStringList sorts { "project", "published", "build-in", "online" };
    // An unknown sort gives index -1, for which the group has no button, and the checked view
    // stays as it was.
    if (QAbstractButton* view = m_views->button(int(sorts.indexOf(sort))))
        view->setChecked(true);
    m_shown.clear();
    kbc_view->BeginUpdate();
    kbc_view->Clear();
    for (core::TCatalogXmlItem* item : core::FilterCatalog(m_catalog, sort, CurrentCategory())) {
        // An entry whose picture path names nothing is left off the shelf; one without its .jpg shows blank.jpg.
        const QString picture = core::ShelfPicture(item->ImagePath, core::GetBlankJpgPath());
        // The book's data is the size of m_shown before the append, which is the slot its entry is
        // about to take. An entry is appended only if its book was added, so the two stay in step:
        // of A, B and C with no picture for B, A gets 0 and C gets 1.
        if (!picture.isEmpty() && kbc_view->AddBook(picture, int(m_shown.size())))
            m_shown << item;
    }
    kbc_view->EndUpdate();
    showPageState();
}

// Goes through the item's data and not the shelf index, because the two drift apart after a
// deletion. With book 0 deleted, the old book 1 stands at index 0 but still carries 1. Null comes
// back for an index off the shelf or an emptied slot, so callers must check.
core::TCatalogXmlItem* TProjectManager::entryOf(int bookIndex) const
{
    if (bookIndex < 0 || bookIndex >= kbc_view->shelf().count())
        return nullptr;
    return m_shown.value(kbc_view->shelf().item(bookIndex).data.toInt());
}

void TProjectManager::showPageState()
{
    const core::BookcaseShelf& shelf = kbc_view->shelf();
    // An empty shelf reads "0/0"; the second of five pages reads "2/5".
    dt_page->setText(QStringLiteral("%1/%2").arg(shelf.pageCount() > 0 ? shelf.page() : 0).arg(shelf.pageCount()));
    const bool any = shelf.count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*> { rbt_first, rbt_pre, rbt_next, rbt_last })
        w->setVisible(any);
}

void TProjectManager::GoToPage(int page) { kbc_view->SetPage(page); }

void TProjectManager::rbt_add_CataClick()
{
    QStringList items;
    for (int i = 0; i < rcb_cata->count(); ++i)
        items << rcb_cata->itemText(i);
    // Commas separate the names in CataList, so they are taken out: "Art,History" becomes the
    // single category "ArtHistory". A cancelled dialog, a missing askCategory and a name of
    // nothing but spaces or commas all end as an empty string.
    const QString name = m_host.askCategory ? m_host.askCategory(items).trimmed().remove(QLatin1Char(',')) : QString();
    if (name.isEmpty())
        return;
    // The new name goes into CataList first because FillCategoryCombo reads from there.
    // SaveCategories then writes the list back in the sorted order of the box.
    m_catalog.CataList = (items << name).join(QLatin1Char(','));
    FillCategoryCombo();
    SaveCategories();
}

void TProjectManager::rbt_delete_CataClick()
{
    // The "all" category is refused in any case of letters, as FillCategoryCombo looks for it as
    // the default choice.
    if (CurrentCategory().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        m_host.warn(lang("LANG_CATADEL_ERROR"), QLatin1String(Title));
        return;
    }
    if (!m_host.confirm(lang("LANG_DELETE_CATA"), QLatin1String(Title)))
        return;
    // Just the name goes; the catalogue entries are not touched here. Setting the index in code
    // does not fire activated, hence the explicit refill.
    rcb_cata->removeItem(rcb_cata->currentIndex());
    rcb_cata->setCurrentIndex(0);
    ShowProjectManager(m_sort);
    SaveCategories();
}

// Two results are given: the return value says whether the book leaves the shelf, and removed
// collects the entries that must also leave the catalogue. A folder that is already missing gives
// true without adding to removed. The shelf item must still be there when this runs, since entryOf
// reads it.
bool TProjectManager::deleteBook(int bookIndex, QList<core::TCatalogXmlItem*>& removed)
{
    core::TCatalogXmlItem* entry = entryOf(bookIndex);
    if (!entry)
        return false;
    switch (core::DeleteShelfFolder(*entry, m_userFolder, m_homeFolder)) {
    case core::ShelfDeletion::Allowed:
        removed << entry;
        return true;
    case core::ShelfDeletion::Missing:
        return true; // nothing on disk; the entry stays for the user to see the book reappear
    case core::ShelfDeletion::Refused:
        m_host.warn(QStringLiteral("This folder is not a project folder and was not deleted: ") + entry->Path,
            QLatin1String(Title));
        return false;
    case core::ShelfDeletion::Failed:
        m_host.warn(QStringLiteral("The folder could not be deleted entirely: ") + entry->Path, QLatin1String(Title));
        return false;
    }
    return false;
}

// Shelf items find their entry in m_shown by position, so a deleted one leaves an empty slot.
void TProjectManager::forgetDeleted(const QList<core::TCatalogXmlItem*>& removed)
{
    for (core::TCatalogXmlItem* entry : removed) {
        // The slot is emptied before the catalogue drops the entry, so entryOf cannot hand out a
        // pointer to a deleted one. The entries came out of m_shown through entryOf, so indexOf
        // finds them.
        m_shown.replace(int(m_shown.indexOf(entry)), nullptr);
        m_catalog.Delete(m_catalog.IndexOf(entry));
    }
    SaveCategories();
    showPageState();
}

void TProjectManager::rbt_deleteClick()
{
    const int index = kbc_view->shelf().selectedIndex();
    if (index < 0) {
        m_host.warn(lang("LANG_NOBOOK_SELECT"), QLatin1String(Title));
        return;
    }
    // The question names the book: its entry's title, or the name under it on the shelf (a publication's
    // entry has no title).
    const core::TCatalogXmlItem* entry = entryOf(index);
    const QString name = entry && !entry->Text.isEmpty() ? entry->Text : kbc_view->shelf().item(index).caption;
    if (!m_host.confirm(lang("LANG_DELETE_PROJECT") + name, QLatin1String(Title)))
        return;
    QList<core::TCatalogXmlItem*> removed;
    // A refused or failed deletion keeps the book on the shelf, and removed stays empty.
    if (deleteBook(index, removed))
        kbc_view->DeleteBook(index);
    forgetDeleted(removed);
}

void TProjectManager::rbt_delete_allClick()
{
    if (kbc_view->shelf().count() == 0 || !m_host.confirm(lang("LANG_CLEAR_PROJECT"), QLatin1String(Title)))
        return;
    QList<core::TCatalogXmlItem*> removed;
    // Runs from the end because each deletion moves the later books down by one. With three books
    // the order is 2, 1, 0; counting upwards would skip the book that slides into the freed place.
    // Only books on the current shelf are reached, so other views and categories keep theirs.
    for (int index = kbc_view->shelf().count() - 1; index >= 0; --index) {
        if (deleteBook(index, removed))
            kbc_view->DeleteBook(index);
    }
    // The catalogue is saved once for the whole run.
    forgetDeleted(removed);
}

QMenu* TProjectManager::bookMenuAt(QPoint point) const { return kbc_view->bookAt(point) >= 0 ? pm_book : nullptr; }

// The project file is expected beside the picture under the same name: garden/spring.v2.jpg gives
// garden/spring.v2.pw, as completeBaseName cuts only the last suffix. The file's existence is not
// checked. The result is empty when no entry is selected, which rbt_new_fromClick relies on.
QString TProjectManager::selectedProjectFile() const
{
    const core::TCatalogXmlItem* entry = entryOf(kbc_view->shelf().selectedIndex());
    if (!entry)
        return {};
    const QFileInfo picture(entry->ImagePath);
    return picture.absolutePath() + QLatin1Char('/') + picture.completeBaseName() + QStringLiteral(".pw");
}

void TProjectManager::rbt_edit_projectClick()
{
    const core::TCatalogXmlItem* entry = entryOf(kbc_view->shelf().selectedIndex());
    if (!entry) {
        m_host.warn(lang("LANG_NOBOOK_SELECT"), QLatin1String(Title));
        return;
    }
    // Addresses are sorted out before the project views, because they have no project file to
    // open. In the online view an entry whose path is not a web address does nothing.
    if (m_sort == QLatin1String("online") || isOnline(entry->Path)) {
        if (isOnline(entry->Path) && m_host.openAddress)
            m_host.openAddress(entry->Path);
        return;
    }
    // A publication is played and not edited.
    if (m_sort == QLatin1String("published")) {
        rbt_preview_projectClick();
        return;
    }
    if (m_host.openProject)
        m_host.openProject(selectedProjectFile());
}

void TProjectManager::rbt_preview_projectClick()
{
    const core::TCatalogXmlItem* entry = entryOf(kbc_view->shelf().selectedIndex());
    if (!entry) {
        m_host.warn(lang("LANG_NOBOOK_SELECT"), QLatin1String(Title));
        return;
    }
    if (isOnline(entry->Path)) {
        if (m_host.openAddress)
            m_host.openAddress(entry->Path);
        return;
    }
    if (!m_host.previewBook)
        return;
    // A publication is passed as its own path, a project as its .pw file.
    const QString path = m_sort == QLatin1String("published") ? entry->Path : selectedProjectFile();
    const QString movie = m_host.previewBook(path);
    // The shelf is hidden only once there is a movie to show, so a failed preview leaves the page
    // as it was.
    if (movie.isEmpty())
        return;
    kbc_view->hide();
    pnl_bookcase->hide();
    pnl_book_view->show();
    pnl_book_view->ShowBook(movie, path);
}

void TProjectManager::rbt_backClick()
{
    // Makes a second call harmless: ShowProjectManager and the back button both come here, and
    // closeBook runs only when a book was on show.
    if (!pnl_book_view->isVisibleTo(this))
        return;
    // The view lets go of the movie before the host is told to close the book.
    pnl_book_view->Clear();
    pnl_book_view->hide();
    kbc_view->show();
    pnl_bookcase->show();
    showPageState();
    if (m_host.closeBook)
        m_host.closeBook();
}

void TProjectManager::rbt_new_fromClick()
{
    // The copy starts from the .pw file in every view, without the web address check that edit and
    // preview make.
    const QString file = selectedProjectFile();
    if (file.isEmpty()) {
        m_host.warn(lang("LANG_NOBOOK_SELECT"), QLatin1String(Title));
        return;
    }
    if (m_host.newFrom)
        m_host.newFrom(file);
}

} // namespace app
