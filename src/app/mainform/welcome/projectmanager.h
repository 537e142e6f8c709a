#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QMenu;

namespace core {
class TCatalogXml;
class TCatalogXmlItem;
} // namespace core

namespace app {

class TOrlBookcase;
class TShelfBookView;

// What the shelf asks of the main window and of the user.
struct ShelfHost {
    std::function<void(const QString& projectFile)> openProject; // edit a shelf project
    // Opens a project file or a published folder for the page to play: the movie, "" when it is not shown.
    std::function<QString(const QString& path)> previewBook;
    std::function<void()> closeBook; // the played book is left
    std::function<void(const QString& projectFile)> newFrom; // a new project starting as a copy of this one
    std::function<void(const QString& address)> openAddress; // an online book, in the desktop's browser
    std::function<bool(const QString& text, const QString& title)> confirm;
    std::function<void(const QString& text, const QString& title)> warn;
    // A new category's name, "" when cancelled; the dialog refuses names of the existing ones.
    std::function<QString(const QStringList& existing)> askCategory;
};

// The project manager of the welcome page: views (projects, publications, built-in, online), categories,
// the bookcase with its page buttons, and the shelf commands. The catalogue is the main window's.
class TProjectManager : public QWidget {
    Q_OBJECT
public:
    TProjectManager(QWidget* parent, core::TCatalogXml& catalog, const QString& catalogFile, const QString& userFolder,
        const QString& homeFolder, ShelfHost host);

    void FillCategoryCombo();
    void ShowProjectManager(const QString& sort);
    QString CurrentCategory() const;
    QString CurrentSort() const { return m_sort; }
    TOrlBookcase* bookcase() const { return kbc_view; }
    // The catalogue entry of a shelf book.
    core::TCatalogXmlItem* entryOf(int bookIndex) const;

    void rbt_add_CataClick();
    void rbt_delete_CataClick();
    void rbt_deleteClick();
    void rbt_delete_allClick();
    void rbt_edit_projectClick();
    void rbt_preview_projectClick();
    void rbt_new_fromClick();
    // Back from a played book to the shelf.
    void rbt_backClick();
    TShelfBookView* bookView() const { return pnl_book_view; }
    // The right-click menu of a shelf book: Edit and Delete.
    QMenu* bookMenu() const { return pm_book; }
    // The menu for a point of the shelf: pm_book over a book, none elsewhere.
    QMenu* bookMenuAt(QPoint point) const;
    void GoToPage(int page);

private:
    void build();
    QPushButton* makeButton(const char* name, const QString& text);
    void SaveCategories();
    // Deletes one shelf book's folder; false when it stays (refused or failed, and said so).
    bool deleteBook(int bookIndex, QList<core::TCatalogXmlItem*>& removed);
    void forgetDeleted(const QList<core::TCatalogXmlItem*>& removed);
    void showPageState();
    QString selectedProjectFile() const;

    core::TCatalogXml& m_catalog;
    QString m_catalogFile;
    QString m_userFolder;
    QString m_homeFolder;
    ShelfHost m_host;
    QString m_sort = QStringLiteral("project");
    QList<core::TCatalogXmlItem*> m_shown;

    QLabel* lb_manager = nullptr;
    QButtonGroup* m_views = nullptr;
    QComboBox* rcb_cata = nullptr;
    TOrlBookcase* kbc_view = nullptr;
    TShelfBookView* pnl_book_view = nullptr;
    QWidget* pnl_bookcase = nullptr;
    QPushButton* rbt_first = nullptr;
    QPushButton* rbt_pre = nullptr;
    QPushButton* rbt_next = nullptr;
    QPushButton* rbt_last = nullptr;
    QLineEdit* dt_page = nullptr;
    QMenu* pm_book = nullptr;
};

} // namespace app
