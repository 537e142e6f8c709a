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
    : TBaseForm(parent)
{
    setObjectName(QStringLiteral("frmFlagForm"));
    setWindowTitle(QStringLiteral("Flag"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Flag"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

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
    core::ui::BitmapButton* ok = nullptr;
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, ok, rbt_cancel);
    // A click on a flag ends the dialog, so the OK button (skinned as OK) browses for a file instead.
    rbt_browse = ok;
    rbt_browse->setText(QStringLiteral("Browse"));

    auto* column = new QVBoxLayout(content);
    column->addWidget(PVFlags, 1);
    column->addWidget(BtnFileName);
    column->addLayout(buttons);

    QSet<QString> seen;
    for (const QString& folder : { roots.userFlags, roots.programFlags }) {
        const QFileInfoList files
            = QDir(folder).entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            const QString name = file.completeBaseName().toLower();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            auto* item = new QListWidgetItem(QIcon(file.filePath()), file.completeBaseName(), PVFlags);
            item->setData(Qt::UserRole, file.filePath());
        }
    }
    BrowseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Support Files (*.png)"));
    };
    connect(PVFlags, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { select(item); });
    connect(PVFlags, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        select(item);
        done(core::ui::mrOk);
    });
    connect(rbt_browse, &QAbstractButton::clicked, this, &TFlagForm::browseClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    resize(330, 300);
    finishCreate();
}

void TFlagForm::select(QListWidgetItem* item)
{
    if (!item)
        return;
    m_fileName = item->data(Qt::UserRole).toString();
    BtnFileName->setText(m_fileName);
}

void TFlagForm::browseClick()
{
    const QString file = BrowseFile();
    if (file.isEmpty())
        return;
    m_fileName = file;
    BtnFileName->setText(file);
    done(core::ui::mrOk);
}

bool TFlagForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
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
