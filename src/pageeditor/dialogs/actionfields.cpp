/*
 * Carries an element's effect and action into a flat set of dialog fields and back.
 * LoadActionFields fills the fields from the stored objects, and ApplyActionFields builds new
 * objects from the edited fields and reports whether anything that matters for the chosen kind has
 * changed. An action holds some content twice: in stored fields such as src and gui, whose meaning
 * depends on the kind, and in working values such as Video and Music, which exist side by side for
 * all kinds. Loading prefers the stored fields for the current kind, and building writes both, so
 * the two directions must be changed together.
 */
#include "pageeditor/dialogs/actionfields.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "pageeditor/dialogs/listresults.h"

#include <QFileInfo>

namespace pageeditor {

QStringList LinkTargets() { return { QStringLiteral("blank_"), QStringLiteral("self_"), QStringLiteral("parent_") }; }

QStringList BuiltInFunctions()
{
    return { QStringLiteral("go_thumbnails()"), QStringLiteral("go_bookmarks()"), QStringLiteral("go_search()"),
        QStringLiteral("go_toc()"), QStringLiteral("go_bookcase()"), QStringLiteral("go_share()"),
        QStringLiteral("go_about()"), QStringLiteral("go_print()"), QStringLiteral("go_exit()"),
        QStringLiteral("go_slideshow()"), QStringLiteral("go_select()"), QStringLiteral("go_draw()"),
        QStringLiteral("go_fullscreen()"), QStringLiteral("go_mute()"), QStringLiteral("go_download()"),
        QStringLiteral("go_zoomin()"), QStringLiteral("go_zoomout()"), QStringLiteral("gotoNextPage()"),
        QStringLiteral("gotoPreviousPage()"), QStringLiteral("gotoFirstPage()"), QStringLiteral("gotoLastPage()"),
        QStringLiteral("gotoPage(1)") };
}

namespace {

// Splitting an empty string would give one empty row, so it is caught first. buildResult joins the
// rows with the same bar, which therefore cannot be part of a path.
QStringList splitRows(const QString& joined) { return joined.isEmpty() ? QStringList() : joined.split(u'|'); }

// Folders and letter case are ignored: "old/Dark.swf" finds "skins/dark.swf". With no match, or an
// empty path, the first entry is taken; -1 comes back only for an empty list, and pathAt turns
// that into an empty path.
int indexByFileName(const QStringList& paths, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    for (int i = 0; i < paths.size(); ++i)
        if (!name.isEmpty() && QFileInfo(paths[i]).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return paths.isEmpty() ? -1 : 0;
}

QString pathAt(const QStringList& paths, int index)
{
    return index >= 0 && index < paths.size() ? paths[index] : QString();
}

// The whole text must be a number that fits an int: " 12 " gives 12, while "12px", empty text and
// an overflowing number give the fallback.
int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void CopyActionWithWorkingValues(const core::Taction& from, core::Taction& to, bool withMusicXml)
{
    to.Assign(from);
    // The working values are set one by one after Assign, so the target ends with the source's
    // values whatever Assign does with them. Without `withMusicXml` the music XML stays as Assign
    // left it.
    to.SetGallery(from.Gallery());
    to.SetGalleryFile(from.GalleryFile());
    to.SetMusic(from.Music());
    to.SetMusicGUI(from.MusicGUI());
    to.SetSWF(from.SWF());
    to.SetVideo(from.Video());
    to.SetVideoGUI(from.VideoGUI());
    if (withMusicXml)
        to.SetMusicXML(from.MusicXML());
}

TActionFields LoadActionFields(
    const core::Teffmenter& effect, const core::Taction& action, bool effectShown, const TActionStyles& styles)
{
    TActionFields f;
    f.effectShown = effectShown;
    // When the effect is not shown its fields keep their defaults, and buildResult then leaves the
    // stored effect alone.
    if (effectShown) {
        f.effectId = effect.id();
        f.effectParam1 = effect.Param1();
        f.effectParam2 = effect.Param2();
    }
    // The working values come first for every kind, so the lists and files of the other kinds are
    // filled in too; the switch then replaces those of the current kind with its stored fields.
    f.video = action.Video();
    f.swf = action.SWF();
    f.pictures = splitRows(action.Gallery());
    f.tracks = splitRows(action.Music());
    QString videoGui = action.VideoGUI();
    QString musicGui = action.MusicGUI();
    QString galleryStyle = action.GalleryFile();
    f.kind = action.actionid();
    switch (f.kind) {
    case 7:
        f.video = action.src();
        videoGui = action.gui();
        break;
    case 8:
        // The playlist file is read only when there are no working tracks, so tracks already
        // edited are not replaced by those on disk. The settings read with it are not needed here.
        if (f.tracks.isEmpty() && !action.src().isEmpty()) {
            TPlaylistSettings ignored;
            ReadPlaylistFile(action.src(), f.tracks, ignored);
        }
        musicGui = action.gui();
        break;
    case 9:
        f.swf = action.src();
        break;
    case 10:
        if (f.pictures.isEmpty() && !action.galxml().isEmpty())
            ReadGalleryFile(action.galxml(), f.pictures);
        // The working values are empty for an action read from a project file; its style is its movie.
        galleryStyle = action.src();
        break;
    default:
        break;
    }
    // Zero or less shows as an empty field. An empty page comes back from buildResult as 1, an
    // empty width or height as 0.
    if (action.page() > 0)
        f.page = QString::number(action.page());
    f.link = action.url();
    f.target = action.target();
    f.email = action.email();
    f.winTitle = action.wintitle();
    f.winContents = action.wincontents()->nodevalue();
    if (action.widthpop() > 0)
        f.winWidth = QString::number(action.widthpop());
    if (action.heightpop() > 0)
        f.winHeight = QString::number(action.heightpop());
    f.function = action.fscommand();
    f.jsFunction = action.jsfunction();
    f.galleryStyle = indexByFileName(styles.galleries, galleryStyle);
    f.videoSkin = indexByFileName(styles.videoSkins, videoGui);
    f.musicSkin = indexByFileName(styles.musicSkins, musicGui);
    return f;
}

namespace {

// Compares only the parameters that count for the effect's id: both for 1 and 4, the first for 2,
// none for the others. Two effects of id 3 with different parameters are therefore equal here.
bool effectChanged(const core::Teffmenter& a, const core::Teffmenter& b)
{
    if (a.id() != b.id())
        return true;
    if (a.id() == 1 || a.id() == 4)
        return a.Param1() != b.Param1() || a.Param2() != b.Param2();
    return a.id() == 2 && a.Param1() != b.Param1();
}

bool titlePanelChanged(const core::Taction& a, const core::Taction& b)
{
    return a.wintitle() != b.wintitle() || a.widthpop() != b.widthpop() || a.heightpop() != b.heightpop();
}

// Only the fields of the action's own kind are compared. For kind 2 a new e-mail address alone is
// no change, although buildResult does store it. A new kind needs its case here, or edits to its
// fields go unreported.
bool actionChanged(const core::Taction& a, const core::Taction& b)
{
    if (a.actionid() != b.actionid())
        return true;
    switch (a.actionid()) {
    case 1:
        return a.page() != b.page();
    case 2:
        return a.url() != b.url() || a.target() != b.target();
    case 3:
        return a.email() != b.email();
    case 4:
        return titlePanelChanged(a, b) || a.wincontents()->nodevalue() != b.wincontents()->nodevalue();
    case 5:
        return a.fscommand() != b.fscommand();
    case 6:
        return a.jsfunction() != b.jsfunction();
    case 7:
        // The working values stand in for src and gui here, which works because buildResult fills
        // both from the same field.
        return a.Video() != b.Video() || a.VideoGUI() != b.VideoGUI() || titlePanelChanged(a, b);
    case 8:
        return a.Music() != b.Music() || a.MusicGUI() != b.MusicGUI();
    case 9:
        return a.SWF() != b.SWF() || titlePanelChanged(a, b);
    case 10:
        return a.Gallery() != b.Gallery() || a.GalleryFile() != b.GalleryFile();
    default:
        return false;
    }
}

} // namespace

namespace {

void buildResult(const TActionFields& f, const TActionStyles& styles, const core::Teffmenter& oldEffect,
    const core::Taction& oldAction, core::Teffmenter& newEffect, core::Taction& newAction)
{
    // Starting from copies of the old objects keeps whatever the fields do not cover.
    newEffect.Assign(oldEffect);
    if (f.effectShown) {
        newEffect.Setid(f.effectId);
        // Effect 0 carries no parameters, so values left in the fields from an earlier choice are
        // dropped.
        newEffect.SetParam1(f.effectId == 0 ? QString() : f.effectParam1);
        newEffect.SetParam2(f.effectId == 0 ? QString() : f.effectParam2);
    }
    CopyActionWithWorkingValues(oldAction, newAction, true);
    const QString videoSkin = pathAt(styles.videoSkins, f.videoSkin);
    const QString musicSkin = pathAt(styles.musicSkins, f.musicSkin);
    const QString galleryStyle = pathAt(styles.galleries, f.galleryStyle);
    newAction.Setactionid(f.kind);
    // A page is at least 1: empty text, "abc" and "-3" all give 1.
    newAction.Setpage(qMax(1, numberOr(f.page, 1)));
    newAction.Seturl(f.link.trimmed());
    // The target field counts for kind 2 only; other kinds keep the stored target, whatever the
    // control shows.
    newAction.Settarget(f.kind == 2 ? f.target : oldAction.target());
    newAction.Setemail(f.email.trimmed());
    newAction.Setwintitle(f.winTitle);
    newAction.Setwidthpop(numberOr(f.winWidth, 0));
    newAction.Setheightpop(numberOr(f.winHeight, 0));
    newAction.wincontents()->Setnodevalue(f.winContents.trimmed());
    newAction.Setfscommand(f.function.trimmed());
    newAction.Setjsfunction(f.jsFunction.trimmed());
    // src and gui are shared between the kinds, so only the chosen kind may write them. Kind 8
    // sets just gui, and its src stays as copied from the old action.
    if (f.kind == 7) {
        newAction.Setsrc(f.video.trimmed());
        newAction.Setgui(videoSkin);
    } else if (f.kind == 8) {
        newAction.Setgui(musicSkin);
    } else if (f.kind == 9) {
        newAction.Setsrc(f.swf.trimmed());
    } else if (f.kind == 10) {
        newAction.Setsrc(galleryStyle);
    }
    // Written for every kind, not just the chosen one, so that what was entered for another kind
    // is still there when the user switches back to it.
    newAction.SetVideo(f.video.trimmed());
    newAction.SetVideoGUI(videoSkin);
    newAction.SetMusicGUI(musicSkin);
    newAction.SetSWF(f.swf.trimmed());
    newAction.SetGalleryFile(galleryStyle);
    newAction.SetGallery(f.pictures.join(u'|'));
    newAction.SetMusic(f.tracks.join(u'|'));
}

} // namespace

// The new objects are filled even when the result is false; the return value only says whether
// they differ in a way that counts.
bool ApplyActionFields(const TActionFields& fields, const TActionStyles& styles, const core::Teffmenter& oldEffect,
    const core::Taction& oldAction, core::Teffmenter& newEffect, core::Taction& newAction)
{
    buildResult(fields, styles, oldEffect, oldAction, newEffect, newAction);
    // The working values are empty for an element read from a project file, so the result is compared with
    // what the untouched controls give, not with the stored fields.
    core::Teffmenter baseEffect;
    core::Taction baseAction;
    // Loading replaces a skin missing from the list by entry 0, and the base goes through the same
    // step. An untouched dialog thus has entry 0 on both sides and reports no change, where a
    // comparison with the stored skin would report one. For kinds 8 and 10 without working values
    // this reads the playlist or gallery file again.
    buildResult(LoadActionFields(oldEffect, oldAction, fields.effectShown, styles), styles, oldEffect, oldAction,
        baseEffect, baseAction);
    // The effect can be compared with the stored one directly, since loading copies its id and
    // parameters as they are.
    return effectChanged(newEffect, oldEffect) || actionChanged(newAction, baseAction);
}

} // namespace pageeditor
