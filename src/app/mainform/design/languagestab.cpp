/*
 * Shows the viewer's texts of one book language at a time, in one tree per interface file, and
 * writes each accepted edit to the work folder. Filling the tab or editing the language list
 * prepares the language folders, refills the combo box with its signals blocked, and then calls
 * rcb_languageChange() once to reread the trees. The trees and the file names are parallel lists,
 * so a tree's index is enough for ViewFile() to find its file. The work folders have to be set
 * before a project is filled in.
 */
#include "app/mainform/design/languagestab.h"

#include "app/mainform/design/propertyeditlink.h"
#include "core/languages/interfacefiles.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "preview/flashadapter.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

LanguagesTab::LanguagesTab(preview::TFlashAdapter* adapter, QWidget* parent)
    : QWidget(parent)
    , m_adapter(adapter)
    , m_roots(core::LanguageRoots::Current())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    rcb_language = new QComboBox(this);
    rcb_language->setObjectName(QStringLiteral("rcb_language"));
    rbt_language = new QPushButton(tr("Language"), this);
    rbt_language->setObjectName(QStringLiteral("rbt_language"));
    // Hidden, as in the original tab; the font it names is the one the text lists show.
    rfc_language = new QFontComboBox(this);
    rfc_language->setObjectName(QStringLiteral("rfc_language"));
    rfc_language->setCurrentFont(QFont(QStringLiteral("Verdana")));
    rfc_language->hide();
    top->addWidget(rcb_language, 1);
    top->addWidget(rbt_language);
    top->addWidget(rfc_language);
    layout->addLayout(top);
    rgp_language = new QToolBox(this);
    rgp_language->setObjectName(QStringLiteral("rgp_language"));
    layout->addWidget(rgp_language, 1);
    for (const core::LanguageFileView& entry : core::LanguageFileMap()) {
        auto* view = new QTreeWidget(rgp_language);
        view->setObjectName(entry.view);
        view->setHeaderLabels({ tr("Label"), tr("Language") });
        view->setRootIsDecorated(false);
        view->header()->resizeSection(0, 100);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        auto* link = new TPropertyEditLink(view);
        // No valid cell has column -1, so the editor puts its digits-only validator on neither
        // column.
        link->setNumericColumn(-1);
        const int index = int(views.size());
        // The index ties the tree to its entry in m_files. Both columns open an editor, because
        // the item flag covers the whole row, but an edited label in column 0 is dropped here and
        // keeps its old text.
        link->Accept = [this, index](const QModelIndex& cell, const QString& text) {
            if (cell.column() == 1)
                textEdited(index, cell.row(), text);
        };
        view->setItemDelegate(link);
        rgp_language->addItem(view, entry.caption);
        views << view;
        m_files << entry.file;
    }
    connect(rfc_language, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        for (QTreeWidget* view : views)
            view->setFont(QFont(font.family(), view->font().pointSize()));
    });
    // The font was set before the signal was connected, so the trees get it here by hand.
    for (QTreeWidget* view : views)
        view->setFont(QFont(rfc_language->currentFont().family(), view->font().pointSize()));
    connect(rcb_language, &QComboBox::currentIndexChanged, this, &LanguagesTab::rcb_languageChange);
    connect(rbt_language, &QPushButton::clicked, this, &LanguagesTab::rbt_languageClick);
}

void LanguagesTab::setWorkFolders(const QString& langs, const QString& flags)
{
    m_workLangs = langs;
    m_workFlags = flags;
}

void LanguagesTab::Clear()
{
    // Without a project rbt_languageClick() does nothing. The combo box is cleared with its
    // signals blocked, so no reread starts, and the trees are emptied directly.
    m_project = nullptr;
    const QSignalBlocker quiet(rcb_language);
    rcb_language->clear();
    for (QTreeWidget* view : views)
        view->clear();
}

void LanguagesTab::FillBookLanguages(core::TProject& project)
{
    // Only the address is kept, so the project has to live until Clear() or the next fill.
    m_project = &project;
    const QStringList codes = core::PrepareBookLanguages(m_roots, project.BookLangs().split(u','), m_workLangs);
    project.book()->Setlang(project.BookLangs());
    {
        // Adding items to an empty combo box selects the first one and would signal a change for
        // it, then another for the real choice. Blocked, the trees are read once, by the call
        // further down.
        const QSignalBlocker quiet(rcb_language);
        rcb_language->clear();
        rcb_language->addItems(codes);
        rcb_language->setCurrentIndex(codes.indexOf(core::SelectedLanguageAfter(codes, QStringLiteral("en"))));
    }
    // The adapter's earlier mute state is put back afterwards instead of plain false, so a caller
    // that had already muted it stays muted.
    const bool muted = m_adapter && m_adapter->Muted();
    if (m_adapter)
        m_adapter->SetMute(true);
    rcb_languageChange();
    if (m_adapter)
        m_adapter->SetMute(muted);
}

QString LanguagesTab::ViewFile(int view) const
{
    const QString code = rcb_language->currentText();
    // An empty combo box or an index outside the file list gives an empty name, which textEdited()
    // takes as nothing to write.
    if (code.isEmpty() || view < 0 || view >= m_files.size())
        return {};
    // The folder already ends with "/": langs/ with code en gives langs/en/ as the place to look.
    return core::FindFileNoCase(m_workLangs + code + u'/', m_files[view]);
}

void LanguagesTab::rcb_languageChange()
{
    for (int v = 0; v < views.size(); ++v) {
        QTreeWidget& view = *views[v];
        view.clear();
        // A view whose file the language lacks stays empty and is never written.
        for (const core::InterfaceText& text : core::ReadInterfaceTexts(ViewFile(v))) {
            auto* item = new QTreeWidgetItem({ text.label, text.text });
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setSizeHint(0, QSize(0, 20));
            view.addTopLevelItem(item);
        }
        // The height follows the number of rows just read, so it has to be set after the loop.
        view.setMinimumHeight(core::LanguageGroupHeight(view.topLevelItemCount()));
    }
    if (m_adapter)
        m_adapter->RefreshLang();
}

void LanguagesTab::textEdited(int view, int row, const QString& text)
{
    QTreeWidgetItem* item = views[view]->topLevelItem(row);
    const QString file = ViewFile(view);
    // Ending an edit without a change also arrives here, and the comparison saves a needless write
    // and preview refresh.
    if (!item || file.isEmpty() || text == item->text(1))
        return;
    // The file is written before the cell changes, so after a failed write the tree still shows
    // the old text. The row's label goes along with the new text, and only this one entry is
    // passed.
    if (!core::WriteInterfaceTexts(file, { { item->text(0), {}, text } })) {
        core::WriteLog(QStringLiteral("language file not written: ") + file);
        return;
    }
    item->setText(1, text);
    if (m_adapter)
        m_adapter->RefreshLang();
}

void LanguagesTab::copyLanguageFlags()
{
    QStringList codes;
    for (int i = 0; i < rcb_language->count(); ++i)
        codes << rcb_language->itemText(i);
    core::PrepareBookLanguages(m_roots, codes, m_workLangs);
    // A failed copy is only logged, and the preview is still told to refresh its flags and texts.
    if (!core::CopyLanguageFlags(m_roots, codes, m_workFlags))
        core::WriteLog(QStringLiteral("language flags not copied"));
    if (m_adapter) {
        m_adapter->RefreshFlag(codes.join(u','));
        m_adapter->RefreshLang();
    }
}

void LanguagesTab::rbt_languageClick()
{
    if (!m_project || !EditLanguages)
        return;
    QStringList codes;
    for (int i = 0; i < rcb_language->count(); ++i)
        codes << rcb_language->itemText(i);
    // Any result but 1 leaves the project, the combo box and the work folder as they were, since
    // the editor worked on a local copy of the codes.
    if (EditLanguages(codes) != 1)
        return;
    m_project->SetBookLangs(codes.join(u','));
    // The selection has to be read before clear() empties the combo box.
    const QString previous = rcb_language->currentText();
    const QStringList ready = core::PrepareBookLanguages(m_roots, codes, m_workLangs);
    {
        const QSignalBlocker quiet(rcb_language);
        rcb_language->clear();
        // The combo box gets the codes returned by the folder preparation, while the project keeps
        // the list as edited.
        rcb_language->addItems(ready);
        // The language shown stays when the book keeps it, else the first.
        rcb_language->setCurrentIndex(qMax(0, core::IndexOfLanguageCode(ready, previous)));
    }
    // The signals were blocked during the refill, so the trees still show the old selection until
    // this call.
    rcb_languageChange();
    m_project->book()->Setlang(m_project->BookLangs());
    if (BookChanged)
        BookChanged(*m_project);
    // This comes last because it reads the codes back from the refilled combo box.
    copyLanguageFlags();
}

} // namespace app
