/*
 * Keeps the controls in step with the chosen format and handles the video options. FormatClick
 * serves the radio buttons and the starting state; startVideoMode takes its place in video mode,
 * fetching the profiles from the host and filling the resolution box. Both end up in placeTipLink,
 * which adjusts the button row to what is visible.
 */
#include "publish/ui/publishform.h"

#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "publish/ui/htmladvanceform.h"
#include "publish/ui/publishformlogic.h"
#include "publish/ui/publishhost.h"
#include "publish/ui/videoformats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace publish::ui {

void TPublishForm::FormatClick(PublishFormat format)
{
    m_format = format;
    const bool mobileOnly = format == PublishFormat::Mobile;
    // Mobile shows the box ticked and locked; any other format clears it, so going from Mobile
    // back to HTML leaves it unticked.
    rck_mobile->setChecked(mobileOnly);
    rck_mobile->setVisible(format == PublishFormat::Html || mobileOnly);
    rck_mobile->setEnabled(!mobileOnly);
    rbt_advance->setVisible(format == PublishFormat::Html && m_mode != Mode::Video);
    placeTipLink();
}

void TPublishForm::placeTipLink()
{
    lb_tips->setVisible(m_mode != Mode::Video && !m_host.videoTipAddress.isEmpty());
    // isVisibleTo tells whether the button would show along with the dialog. isVisible would be
    // false while the constructor runs, as the dialog is not on screen yet.
    m_tipGap->changeSize(rbt_advance->isVisibleTo(this) ? 8 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // changeSize does not make the layout recompute; without this the old gap would remain.
    m_buttonRow->invalidate();
}

void TPublishForm::rbt_advanceClick() { ShowHtmlAdvance(m_project, this); }

// Empty outside video mode, where m_video is never set.
std::optional<VideoProfile> TPublishForm::Video() const { return m_video ? m_video->Current() : std::nullopt; }

QString TPublishForm::pageSizeText() const
{
    return QStringLiteral("%1x%2").arg(m_project.PageWidth()).arg(m_project.PageHeight());
}

// Without a usable profile there is nothing to make a video with: the dialog says so and offers no Start.
void TPublishForm::startVideoMode()
{
    m_format = PublishFormat::Video;
    // Hidden before placeTipLink so that the gap for this button closes as well.
    rbt_advance->hide();
    placeTipLink();
    m_video = m_host.VideoFormatList();
    const std::optional<VideoProfile> profile = Video();
    lb_video_note->setVisible(!profile);
    rbt_ok->setEnabled(profile.has_value());
    rbt_video_format->setEnabled(profile.has_value());
    if (!profile) {
        const QString text = core::GetLangConstant(QStringLiteral("LANG_VIDEO_NO_PROFILE"));
        lb_video_note->setText(text);
        m_host.ShowMessage(text);
        return;
    }
    fillResolutions();
}

void TPublishForm::fillResolutions()
{
    const std::optional<VideoProfile> profile = Video();
    if (!profile)
        return;
    // The same name again gets a blank, so that the edit shows a change.
    rdt_video_format->setText(rdt_video_format->text() == profile->name ? profile->name + u' ' : profile->name);
    const ResolutionChoice choice = ChooseResolution(profile->resolutionList, profile->resolution, pageSizeText());
    rcb_resolution->clear();
    rcb_resolution->addItems(choice.items);
    rcb_resolution->setCurrentIndex(choice.index);
    // Comes last because setCurrentIndex writes the selected item's text into the edit; this
    // replaces it with the page size.
    rcb_resolution->setEditText(choice.text);
}

} // namespace publish::ui
