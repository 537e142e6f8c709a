/*
 * Asks for a local file or a web address of one media kind and yields the checked value. The two
 * radio buttons select which field is enabled and which one Accept reads. A local picture that
 * turns out to be a metafile is converted by ConvertMetafileToPng, and the PNG's path becomes the
 * value. ShowAddMediaDialog presets the form in edit mode, runs it and reports through its result
 * whether the path was replaced.
 */
#include "pageeditor/ui/dialogs/multimediafrm.h"

#include "core/metafile.h"
#include "core/orllog.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QToolButton>
#include <QUuid>

namespace pageeditor::ui {

QString ConvertMetafileToPng(const QString& file, const QString& resFolder)
{
    QString error;
    const QImage picture = core::LoadMetafileImage(file, &error);
    if (picture.isNull() || !QDir().mkpath(resFolder)) {
        core::WriteLog(QStringLiteral("Cannot convert %1: %2").arg(file, error));
        return {};
    }
    // Only the last suffix is cut and eight hex digits of a new UUID are added, so "plan.v2.wmf"
    // becomes something like "plan.v2_3f9a01bc.png". Files of the same name from different folders
    // thus get separate pictures.
    const QString target = QDir(resFolder).absoluteFilePath(QFileInfo(file).completeBaseName() + u'_'
        + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".png"));
    QSaveFile out(target);
    // The order matters: the target appears only with commit(). If opening or encoding fails,
    // QSaveFile discards its temporary file on return and no half-written PNG is left under the
    // target name.
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit())
        return {};
    return target;
}

TMultiMediaFrm::TMultiMediaFrm(int kind, const QString& resFolder, QWidget* parent)
    : TEditorDialog(MediaKindInfo(kind).title, parent)
    , m_kind(kind)
    , m_resFolder(resFolder)
{
    setObjectName(QStringLiteral("TMultiMediaFrm"));
    const TMediaKindInfo& info = MediaKindInfo(kind);
    RbLocal = new QRadioButton(info.localCaption, body());
    RbLocal->setObjectName(QStringLiteral("RbLocal"));
    RbOnLine = new QRadioButton(info.onlineCaption, body());
    RbOnLine->setObjectName(QStringLiteral("RbOnLine"));
    edtLocal = new QLineEdit(body());
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    btnBrowse = new QToolButton(body());
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    edtOnline = new QLineEdit(body());
    edtOnline->setObjectName(QStringLiteral("edtOnline"));
    edtOnline->setPlaceholderText(QStringLiteral("https://"));
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(RbLocal, 0, 0, 1, 2);
    grid->addWidget(edtLocal, 1, 0);
    grid->addWidget(btnBrowse, 1, 1);
    grid->addWidget(RbOnLine, 2, 0, 1, 2);
    grid->addWidget(edtOnline, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    RbLocal->setChecked(true);
    // One connection is enough: radio buttons with the same parent exclude each other, so choosing
    // RbOnLine also toggles RbLocal.
    connect(RbLocal, &QRadioButton::toggled, this, &TMultiMediaFrm::choiceChanged);
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        const QStringList files = ChooseFiles(MediaKindInfo(m_kind).filter, false);
        if (!files.isEmpty())
            edtLocal->setText(files.first());
    });
    // RbLocal was checked before the signal was connected, so the fields are set to match it here.
    choiceChanged();
    resize(420, 200);
    finishCreate();
}

void TMultiMediaFrm::choiceChanged()
{
    const bool local = RbLocal->isChecked();
    edtLocal->setEnabled(local);
    btnBrowse->setEnabled(local);
    edtOnline->setEnabled(!local);
}

void TMultiMediaFrm::setValue(const QString& value)
{
    if (IsWebAddress(value)) {
        RbOnLine->setChecked(true);
        edtOnline->setText(value);
    } else {
        RbLocal->setChecked(true);
        edtLocal->setText(value);
    }
}

bool TMultiMediaFrm::Accept()
{
    const bool online = RbOnLine->isChecked();
    // Only the chosen side counts; text left in the other field is neither checked nor stored.
    const QString text = (online ? edtOnline : edtLocal)->text().trimmed();
    const QString problem = CheckMediaValue(m_kind, online, text);
    if (!problem.isEmpty()) {
        // The kind's example goes only with this one problem; for others the extra text is empty
        // and Warn leaves it out.
        Warn(problem, problem == QLatin1String("CONST_PE_ERROROL_IMG") ? MediaKindInfo(m_kind).example : QString());
        return false;
    }
    m_value = text;
    if (!online && m_kind == mkPicture) {
        QFile file(text);
        // The first bytes decide and not the file's suffix, so a metafile under another picture
        // suffix is converted too.
        if (file.open(QIODevice::ReadOnly) && core::IsMetafileData(file.read(64))) {
            m_value = ConvertMetafileToPng(text, m_resFolder);
            // A failed conversion keeps the dialog open. m_value is empty then, but the next OK
            // sets it again from the field.
            if (m_value.isEmpty()) {
                Warn(QStringLiteral("CONST_PE_ERROR_IMG"));
                return false;
            }
        }
    }
    return true;
}

int ShowAddMediaDialog(int kind, QString& path, int mode, const QString& resFolder, QString* folder, QWidget* parent)
{
    TMultiMediaFrm form(kind, resFolder, parent);
    if (folder)
        form.setFolder(*folder);
    if (mode == 1)
        form.setValue(path);
    const int shown = form.exec();
    // Done before the result is checked, so the folder last browsed is kept even after Cancel.
    if (folder)
        *folder = form.folder();
    if (shown != core::ui::mrOk)
        return kResultUnchanged;
    const int result = EditResult(true, path, form.value());
    if (result == kResultChanged)
        path = form.value();
    return result;
}

} // namespace pageeditor::ui
