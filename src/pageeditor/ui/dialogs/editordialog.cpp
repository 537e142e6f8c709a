/*
 * Builds the frame the editor's dialogs share and decides how they close. OK closes with mrOk only
 * if the virtual Accept returns true, while Cancel and the title bar's close button end with
 * mrCancel without asking it. Descendants put their controls into body(), which exists once this
 * constructor has run.
 */
#include "pageeditor/ui/dialogs/editordialog.h"

#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "pageeditor/dialogs/mediachecks.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace pageeditor::ui {

TEditorDialog::TEditorDialog(const QString& title, QWidget* parent)
    : TBaseForm(parent)
{
    setWindowTitle(title);
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, title);
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    m_body = new QWidget(content);
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 6, 8, 6);
    column->addWidget(m_body, 1);
    column->addLayout(buttons);
    // Accept is called at the click and not during construction, so the descendant's override is
    // the one that runs.
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] {
        if (Accept())
            done(core::ui::mrOk);
    });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
}

void TEditorDialog::Warn(const QString& key, const QString& extra)
{
    QString text = core::GetLangConstant(key);
    // A key without a text in the language is shown itself, so the box still tells which warning
    // it is.
    if (text.isEmpty())
        text = key;
    if (!extra.isEmpty())
        text += u'\n' + extra;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orlanta Leafwright"), text, QMessageBox::Ok, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

QStringList TEditorDialog::ChooseFiles(const QString& filter, bool many)
{
    QStringList files;
    if (many) {
        files = QFileDialog::getOpenFileNames(this, windowTitle(), m_folder, QtFileFilter(filter));
    } else {
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), m_folder, QtFileFilter(filter));
        // A cancelled chooser returns an empty string; adding it would make the list look like a
        // choice.
        if (!file.isEmpty())
            files.append(file);
    }
    // Only a real choice moves the folder, and with several files the first one decides:
    // "C:/clips/a.swf" gives "C:/clips".
    if (!files.isEmpty())
        m_folder = QFileInfo(files.first()).absolutePath();
    return files;
}

bool TEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title bar's panel are passed on as if they came from the label img_topcenter,
    // so the base treats both alike. The label is found by its object name, which must therefore
    // stay the same.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

} // namespace pageeditor::ui
