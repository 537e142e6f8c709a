/*
 * Handles the output side of the publish dialog: the folder and name boxes, the checks behind
 * Start and the reading back of the user's choices. Start fixes m_videoSize first, then checkStart
 * validates folder, name and size, then the folder is stored in the configuration and the dialog
 * closes with mrOk. Request turns the widgets and the batch rows into a PublishRequest, so it has
 * to be called while the form still exists.
 */
#include "publish/ui/publishform.h"

#include "core/config/appconfig.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "publish/ui/publishformlogic.h"
#include "publish/ui/publishhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace publish::ui {

void TPublishForm::fillPath()
{
    const core::TConfig* config = core::GlobalConfig();
    const QString folder = config ? config->Output : QString();
    // The default folder of a new user is offered ready to publish into.
    if (folder == core::UserDataFolder() + QStringLiteral("published/") && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    rbdt_path->setText(folder);
    // The name depends on the folder, so the folder box is filled first.
    rdt_name->setText(DefaultOutputName(rbdt_path->text(), core::GetLangConstant(QStringLiteral("LANG_OUTPUT_DEF"))));
}

void TPublishForm::rbt_browseClick()
{
    QString folder;
    // A cancelled picker, or a path that is not a directory, leaves both the box and the stored
    // setting as they were.
    if (!m_host.ChooseFolder(core::GetLangConstant(QStringLiteral("LANG_SELECT_DIR")), rbdt_path->text(), folder)
        || !QFileInfo(folder).isDir())
        return;
    folder = core::IncludeTrailingSeparator(folder);
    rbdt_path->setText(folder);
    core::SetConfigValue(QStringLiteral("Output"), folder);
}

void TPublishForm::rbt_okClick()
{
    // Returning without done() keeps the dialog open, here and at the other early exits.
    if (m_mode == Mode::Batch && m_rows.isEmpty())
        return;
    if (m_mode == Mode::Video) {
        const std::optional<VideoProfile> profile = Video();
        if (!profile)
            return;
        // Set before checkStart, which validates this size, and kept in the member because Request
        // copies it later.
        m_videoSize = VideoSizeText(rcb_resolution->currentText(), pageSizeText());
    }
    if (!checkStart())
        return;
    rememberOutputFolder();
    done(core::ui::mrOk);
}

// A folder typed into File Path is remembered like one picked with the folder button.
void TPublishForm::rememberOutputFolder()
{
    // The separator is added before comparing, so a typed /a/b equals a stored /a/b/ and nothing
    // is written.
    const QString folder = core::IncludeTrailingSeparator(rbdt_path->text().trimmed());
    const core::TConfig* config = core::GlobalConfig();
    if (!config || config->Output != folder)
        core::SetConfigValue(QStringLiteral("Output"), folder);
}

// Refuses what cannot be published into, makes a typed folder that does not exist yet, and asks before
// publishing over a folder that holds files.
bool TPublishForm::checkStart()
{
    const QString folder = rbdt_path->text().trimmed();
    const QString name = rdt_name->text().trimmed();
    const bool video = m_mode == Mode::Video;
    QString problem = CheckStart(folder, name, video, m_videoSize);
    // A missing folder is the one problem that can be cured here. The check runs again afterwards
    // because it reports one problem at a time, and the name or the video size may still be
    // refused.
    if (problem == QLatin1String("LANG_OUTPUT_NO_FOLDER") && MakeMissingOutputFolder(folder))
        problem = CheckStart(folder, name, video, m_videoSize);
    if (!problem.isEmpty()) {
        m_host.ShowMessage(core::GetLangConstant(problem));
        return false;
    }
    if (OutputFolderHoldsFiles(folder, name)
        && !m_host.Ask(core::GetLangConstant(QStringLiteral("LANG_OUTPUT_EXISTS")) + name))
        return false;
    return true;
}

PublishRequest TPublishForm::Request() const
{
    PublishRequest request;
    request.outputFolder = core::IncludeTrailingSeparator(rbdt_path->text().trimmed());
    request.outputName = rdt_name->text().trimmed();
    request.format = m_format;
    request.mobile = rck_mobile->isChecked();
    request.zip = rck_zip->isChecked();
    request.batch = m_mode == Mode::Batch;
    // The video fields are filled in Video mode only; in the other modes they keep the request's
    // defaults.
    if (const std::optional<VideoProfile> profile = Video(); m_mode == Mode::Video && profile) {
        request.videoFormatId = profile->id;
        request.videoExtension = profile->extension;
        request.videoSize = m_videoSize;
    }
    if (request.batch) {
        // The three lists grow together, so the same index in each describes the same document.
        for (const BatchRow& row : m_rows) {
            request.sourceFiles << row.pdf;
            request.pageRanges << row.range;
            request.passwords << row.password;
        }
    }
    return request;
}

bool TPublishForm::UploadChecked() const { return rck_ftp->isChecked(); }
// The delete box counts only together with the upload box, whatever its own state.
bool TPublishForm::DeleteAfterUpload() const { return rck_ftp->isChecked() && rck_delete->isChecked(); }

} // namespace publish::ui
