#pragma once

#include "core/languages/languagefolders.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFontComboBox;
class QPushButton;
class QToolBox;
class QTreeWidget;

namespace core {
class TProject;
}
namespace preview {
class TFlashAdapter;
}

namespace app {

class TPropertyEditLink;

// The book languages tab: the book's interface languages and, for the one selected, the viewer's texts by
// interface file, each editable in place; an edit is written into that file at once and the preview
// refreshes its texts.
class LanguagesTab : public QWidget {
    Q_OBJECT
public:
    LanguagesTab(preview::TFlashAdapter* adapter, QWidget* parent = nullptr);

    // Work folder's langs/ and flags/ (each ending with "/").
    void setWorkFolders(const QString& langs, const QString& flags);
    void setRoots(const core::LanguageRoots& roots) { m_roots = roots; }

    // The book's languages into the work folder; "en" (else the first) selected without a request.
    void FillBookLanguages(core::TProject& project);
    void rcb_languageChange();
    void rbt_languageClick();
    void Clear();
    // The file a view shows for the selected language ("" when the language lacks it).
    QString ViewFile(int view) const;

    // The language editor (1 with the codes replaced, 2 cancelled) and what follows a change of the book's
    // languages (book settings, book.xml); both replaced by tests.
    std::function<int(QStringList& codes)> EditLanguages;
    std::function<void(core::TProject&)> BookChanged;

    QComboBox* rcb_language = nullptr;
    QPushButton* rbt_language = nullptr;
    QFontComboBox* rfc_language = nullptr;
    QToolBox* rgp_language = nullptr;
    QList<QTreeWidget*> views;

private:
    void textEdited(int view, int row, const QString& text);
    void copyLanguageFlags();

    preview::TFlashAdapter* m_adapter = nullptr;
    core::TProject* m_project = nullptr;
    core::LanguageRoots m_roots;
    QString m_workLangs;
    QString m_workFlags;
    QList<QString> m_files;
};

} // namespace app
