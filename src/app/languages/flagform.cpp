/*
 * Offers the PNG flags of two folders as icons and ends with the path of one file. A click on an
 * icon stores its path and closes the dialog, while the OK button, relabelled Browse, goes through
 * okClick to a file dialog. Both ways leave the path in m_fileName, which ShowFlagForm passes on.
 */
#include "app/languages/flagform.h"

#include "core/ui/bitmapbutton.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

namespace app {

TFlagForm::TFlagForm(const core::LanguageRoots& roots, QWidget* parent)
    : SmallDialog("frmFlagForm", QStringLiteral("Flag"), parent)
{
    QWidget* content = Content();

    PVFlags = new QListWidget(content);
    PVFlags->setObjectName(QStringLiteral("PVFlags"));
    PVFlags->setViewMode(QListView::IconMode);
    PVFlags->setGridSize(QSize(40, 50));
    PVFlags->setIconSize(QSize(24, 24));
    PVFlags->setMovement(QListView::Static);
    PVFlags->setResizeMode(QListView::Adjust);
    BtnFileName = new QLabel(content);
    BtnFileName->setObjectName(QStringLiteral("BtnFileName"));
    BtnFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Column()->addWidget(PVFlags, 1);
    Column()->addWidget(BtnFileName);
    AddButtons();
    rbt_browse = rbt_ok;
    rbt_browse->setText(QStringLiteral("Browse"));

    QSet<QString> seen;
    // The order of the folders decides which duplicate wins. With fr.png in the user's folder and
    // FR.png in the program's, the names match in lower case and only the user's file is listed.
    for (const QString& folder : { roots.userFlags, roots.programFlags }) {
        const QFileInfoList files
            = QDir(folder).entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            const QString name = file.completeBaseName().toLower();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            auto* item = new QListWidgetItem(QIcon(file.filePath()), file.completeBaseName(), PVFlags);
            // The caption holds just the base name, so the full path travels with the item for
            // select to read.
            item->setData(Qt::UserRole, file.filePath());
        }
    }
    BrowseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Support Files (*.png)"));
    };
    // Moving by keyboard changes the current item and shows its path without closing the dialog.
    connect(PVFlags, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { select(item); });
    connect(PVFlags, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the item that is already current sends no currentItemChanged, so the path is
        // stored here before closing.
        select(item);
        done(core::ui::mrOk);
    });
    resize(330, 300);
    finishCreate();
}

void TFlagForm::select(QListWidgetItem* item)
{
    // The current item can be null, for instance when the list is cleared; the last path is then
    // kept.
    if (!item)
        return;
    m_fileName = item->data(Qt::UserRole).toString();
    BtnFileName->setText(m_fileName);
}

bool TFlagForm::okClick()
{
    const QString file = BrowseFile();
    // Cancelling the file dialog returns here with the form still open and the earlier selection
    // untouched.
    if (file.isEmpty())
        return false;
    m_fileName = file;
    BtnFileName->setText(file);
    return true;
}

int ShowFlagForm(const core::LanguageRoots& roots, QString& path, QWidget* parent)
{
    TFlagForm form(roots, parent);
    if (form.exec() != core::ui::mrOk || form.FileName().isEmpty())
        return core::ui::mrCancel;
    path = form.FileName();
    return core::ui::mrOk;
}

} // namespace app
