/*
 * Stores changes to the book settings in the project and passes them on to the live preview
 * through the adapter. The setters write one value and then call a push method, which marks the
 * project changed and sends the whole group of related values. The toolbar, the background sound,
 * the logo picture and the preloader also touch files in the work folder; there the movie is told,
 * if at all, only after the file work has succeeded.
 */
#include "preview/booksettings.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/colorutils.h"
#include "core/gdiutils.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "core/viewer/buttoncfg.h"
#include "preview/flashadapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace preview {

using core::TProject;

namespace {

// Does nothing while no global log exists.
void log(const QString& text)
{
    if (core::TOrlLog* log = core::GlobalLog())
        log->WriteLog(text);
}

// Ties a check box's name to the project's getter and setter as member pointers, so that reading
// and storing need no branch per box.
struct ToolbarRow {
    const char* box;
    bool (TProject::*value)() const;
    void (TProject::*store)(const bool&);
};

// Built on first use and kept for the whole run, so pointers to its rows stay valid. A new toolbar
// box needs its row here to be known to the methods below.
const std::vector<ToolbarRow>& toolbarRows()
{
    static const std::vector<ToolbarRow> rows = {
        { "rck_cover", &TProject::ShowCover, &TProject::SetShowCover },
        { "rck_prenext", &TProject::ShowPreNext, &TProject::SetShowPreNext },
        { "rck_playstop", &TProject::ShowPlayStop, &TProject::SetShowPlayStop },
        { "rck_screen", &TProject::ShowScreen, &TProject::SetShowScreen },
        { "rck_toc", &TProject::ShowToc, &TProject::SetShowToc },
        { "rck_zoom", &TProject::ShowZoom, &TProject::SetShowZoom },
        { "rck_bookmark", &TProject::ShowBookmark, &TProject::SetShowBookmark },
        { "rck_download", &TProject::ShowDownload, &TProject::SetShowDownload },
        { "rck_textsheep", &TProject::ShowText, &TProject::SetShowText },
        { "rck_share", &TProject::ShowShare, &TProject::SetShowShare },
        { "rck_print", &TProject::ShowPrint, &TProject::SetShowPrint },
        { "rck_zoombar", &TProject::ShowZoomBar, &TProject::SetShowZoomBar },
        { "rck_search", &TProject::ShowSearch, &TProject::SetShowSearch },
        { "rck_searchbox", &TProject::ShowSearchBox, &TProject::SetShowSearchBox },
        { "rck_music", &TProject::ShowMusic, &TProject::SetShowMusic },
        { "rck_thumbnail", &TProject::ShowThumbnail, &TProject::SetShowThumbnail },
        { "rck_exit", &TProject::ShowExit, &TProject::SetShowExit },
        { "rck_bookcase", &TProject::ShowBookCase, &TProject::SetShowBookCase },
        { "rck_about", &TProject::ShowAbout, &TProject::SetShowAbout },
        { "rck_draw", &TProject::ShowDraw, &TProject::SetShowDraw },
        { "rck_lang", &TProject::ShowLang, &TProject::SetShowLang },
        { "rck_slider", &TProject::ShowSlider, &TProject::SetShowSlider },
    };
    return rows;
}

// Null for a name that is not in the table.
const ToolbarRow* toolbarRow(const QString& box)
{
    for (const ToolbarRow& row : toolbarRows()) {
        if (box == QLatin1String(row.box))
            return &row;
    }
    return nullptr;
}

// Whether a path lies inside a folder (both made canonical, so neither ".." nor a link leads out).
bool isInside(const QString& path, const QString& folder)
{
    // The canonical path of a missing file is empty, so such a file counts as outside. The added
    // "/" keeps a sibling such as "images2" from passing as part of "images".
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

// The whole file or nothing: written beside the target and renamed over it.
bool copyOver(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Leaving before commit discards the temporary file, so the target keeps its old content.
    if (out.write(in.readAll()) < 0)
        return false;
    return out.commit();
}

// Blanks around the number are accepted, other text is not: " 12 " gives 12, while "12px" and an
// empty text set ok to false.
int wholeNumber(const QString& text, bool* ok) { return text.trimmed().toInt(ok); }

} // namespace

const QStringList& BookSettings::ToolbarBoxes()
{
    static const QStringList list = [] {
        QStringList names;
        for (const ToolbarRow& row : toolbarRows())
            names << QString::fromLatin1(row.box);
        return names;
    }();
    return list;
}

// Takes the toolbar's state from the button file into the project. When the file cannot be read,
// the project keeps its values.
void BookSettings::ReadToolbarBoxes(core::TProject& project, const QString& buttonCfgFile)
{
    core::Tbuttoncfgs buttons;
    try {
        buttons.LoadFromFile(buttonCfgFile);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("[BookSettings]: toolbar not read: ") + QString::fromUtf8(error.what()));
        return;
    }
    for (const ToolbarRow& row : toolbarRows()) {
        // The first button of a box speaks for all of them. A box without buttons, or whose first
        // button is not in the file, keeps the project's value.
        const QStringList ids = core::ToolbarButtonsOfCheckBox(QString::fromLatin1(row.box));
        if (const core::Tbuttoncfg* button = ids.isEmpty() ? nullptr : buttons.Find(ids.first()))
            (project.*row.store)(button->visible);
    }
}

// An unknown box counts as not checked.
bool BookSettings::ToolbarBoxChecked(const QString& box) const
{
    const ToolbarRow* row = toolbarRow(box);
    return row && (m_project.*row->value)();
}

bool BookSettings::SetToolbarBox(const QString& box, bool on)
{
    const ToolbarRow* row = toolbarRow(box);
    // Refused before anything is changed. Past this point the project holds the new value, even if
    // a button cannot be updated below and the result is false.
    if (!row)
        return false;
    (m_project.*row->store)(on);
    try {
        // One box can stand for several buttons; the callback forwards the changed XML fragment to
        // the movie.
        for (const QString& id : core::ToolbarButtonsOfCheckBox(box)) {
            core::SetToolbarButtonVisible(core::GetButtonCfgPath(true), id, on,
                [this](const QString& fragment) { m_adapter.RefreshButtonXml(fragment); });
        }
    } catch (const core::ModelError& error) {
        log(QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

void BookSettings::PushBackground()
{
    m_project.Change();
    core::TBackgd& background = *m_project.Backgd();
    // The picture takes precedence: with m_image set the kind is 0 even if a second colour is in
    // use, otherwise 2 with a second colour and 1 without. It must be set before the push, because
    // the adapter chooses what to send by it.
    background.SetAType(m_image ? 0 : (m_useSecondColor ? 2 : 1));
    m_adapter.SetBackground(background);
    m_adapter.SetBackgroundFillType(background.ImageStyle());
    m_adapter.SetBackgroundAlpha(background.TransParent());
}

void BookSettings::PushBackSound()
{
    m_project.Change();
    // A book without pages has no chapter to carry the sound, so only the change mark remains.
    if (m_project.GetPageCount() == 0)
        return;
    core::Tchapter* first = m_project.book()->GetChapter(0);
    if (!first)
        return;
    // Stays empty when background sound is off, which clears the chapter's entry and tells the
    // movie that there is no music.
    QString sounds;
    try {
        if (m_project.UseBackSound()) {
            sounds = core::GetSoundsXmlPath(true);
            QDir().mkpath(QFileInfo(sounds).absolutePath());
            m_project.Playlist()->SaveToFile(sounds);
        }
        first->Setbgsound(sounds);
        // Through the one writer of book.xml, which knows a landscape book's single chapter.
        core::WriteBookXml(&m_project);
    } catch (const core::ModelError& error) {
        log(QString::fromStdString(error.what()));
        return;
    }
    // Reached only when the playlist and book.xml went through without a ModelError, so the movie
    // is not pointed at a list that failed to save.
    m_adapter.SetBgSound(sounds);
}

void BookSettings::PushPassword()
{
    m_project.Change();
    // Trimmed, so a password of blanks alone is sent as empty. The start page goes along in either
    // case.
    const QString password = m_project.UsePSW() ? m_project.PSW().trimmed() : QString();
    m_adapter.SetPassword(password, m_project.StartPage());
}

// The setters of single logo values end here, so the movie gets the complete logo even when only
// one value changed.
void BookSettings::PushLogo()
{
    m_project.Change();
    core::TLogo& logo = *m_project.Logo();
    // The adapter works with an absolute picture path, so the stored one is resolved first and
    // kept that way in the project.
    if (logo.UseLogo())
        logo.SetImagePath(core::GetAbsoluteResourcePath(logo.ImagePath()));
    m_adapter.SetLogo(logo);
}

void BookSettings::PushPageBack()
{
    m_project.Change();
    // Red and blue change places, 0x112233 becoming 0x332211, before the colour is combined with
    // its opacity. The project stores transparency in tenths, so a stored 3 is passed on as 7 and
    // 0 as 10.
    const quint32 screen = core::RgbToBgr(quint32(m_project.PageBackColor()));
    m_adapter.RefreshPageBg(core::ColorToArgb(screen, int(10 - m_project.PageTranColor())));
}

void BookSettings::SetUseLogo(bool on)
{
    m_project.Logo()->SetUseLogo(on);
    // Switching off is sent at once. Switching on is stored, but sent only if the picture exists;
    // otherwise the movie hears of the logo when a later setter pushes it.
    if (!on || QFileInfo::exists(core::GetAbsoluteResourcePath(m_project.Logo()->ImagePath())))
        PushLogo();
}

// Text that is not a whole number leaves the logo untouched and gives false, so the caller can
// tell that the entry was refused.
bool BookSettings::SetLogoWidth(const QString& text)
{
    bool ok = false;
    const int value = wholeNumber(text, &ok);
    if (!ok)
        return false;
    m_project.Logo()->SetWidth(value);
    PushLogo();
    return true;
}

bool BookSettings::SetLogoHeight(const QString& text)
{
    bool ok = false;
    const int value = wholeNumber(text, &ok);
    if (!ok)
        return false;
    m_project.Logo()->SetHeight(value);
    PushLogo();
    return true;
}

void BookSettings::SetLogoUrl(const QString& url)
{
    m_project.Logo()->SetUrl(url);
    PushLogo();
}

void BookSettings::SetLogoTransparency(int position)
{
    m_project.Logo()->SetImageTrans(position);
    PushLogo();
}

void BookSettings::SetLogoTarget(const QString& value)
{
    m_project.Logo()->SetTarget(value);
    PushLogo();
}

bool BookSettings::SetLogoPicture(const QString& path)
{
    // While muted the given path is not looked at: the current logo goes through the usual push,
    // which marks the project changed but sends nothing.
    if (m_adapter.Muted()) {
        PushLogo();
        return false;
    }
    const QString source = core::GetAbsoluteResourcePath(path);
    if (!QFileInfo(source).isFile())
        return false;
    const QString images = core::GetFilesFolder(true) + QStringLiteral("images/");
    QDir().mkpath(images);
    // A fresh name for each picture, so the new copy does not overwrite the one still in use.
    const QString target = images + core::NewGuidString() + QStringLiteral("logo.jpg");
    try {
        // Done before the old picture is removed and the path is changed, so a picture that cannot
        // be converted leaves the present logo in place.
        if (!core::ResizeImageFile(source, target, 100, 100, 0))
            return false;
    } catch (const std::exception& error) {
        log(QString::fromStdString(error.what()));
        return false;
    }
    // Only our own copy goes: an older project may name the user's picture itself.
    const QString old = core::GetAbsoluteResourcePath(m_project.Logo()->ImagePath());
    if (!old.isEmpty() && isInside(old, images))
        QFile::remove(old);
    m_project.Logo()->SetImagePath(target);
    PushLogo();
    return true;
}

// Stores the chosen name, then copies the matching SWF over the book's own. The name stays stored
// even when no file could be copied.
bool BookSettings::SetPreloader(const QString& name, const QString& preloaderFolder)
{
    m_project.SetPreloader(name);
    const QString folder = core::IncludeTrailingSeparator(preloaderFolder);
    QString source = folder + name + QStringLiteral(".swf");
    // An empty name, one containing "/" or one without a file in the folder falls back to
    // bookcase.swf: "wave" uses wave.swf if it is there.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFileInfo(source).isFile())
        source = folder + QStringLiteral("bookcase.swf");
    if (!QFileInfo(source).isFile()) {
        log(QStringLiteral("preloader file is not exist"));
        return false;
    }
    // The copy replaces the book's SWF as a whole, so after a failure the previous one is still
    // usable.
    if (!copyOver(source, core::GetBookSwfPath(true))) {
        log(QStringLiteral("Cannot copy %1 to %2").arg(source, core::GetBookSwfPath(true)));
        return false;
    }
    return true;
}

} // namespace preview
