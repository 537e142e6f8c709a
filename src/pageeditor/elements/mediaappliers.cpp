// Video, music, YouTube and Vimeo frames back into their elements.
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <QFileInfo>

namespace pageeditor {

namespace {

// Saves the playlist where the element's file may be written (a file outside the work folder, or one that
// could not be read, is left alone and the element repointed to a new one); the file's new text, empty when
// it could not be written.
QString savePlaylist(EditContext& context, core::Tsnds& sounds, core::Tplaylist& playlist, bool wasRead)
{
    const QString fallback
        = QStringLiteral("playlist%1_%2.xml").arg(context.adapter.chapter()).arg(context.adapter.page());
    // A file that was read, or does not exist, goes through ResourceWritePath. One that exists but
    // could not be read gets a new name, so its contents are not replaced by the default playlist
    // now in memory.
    const QString file = wasRead || !QFileInfo::exists(sounds.src())
        ? ResourceWritePath(sounds.src(), fallback)
        : NewResourceFile(QStringLiteral("playlist"), context.adapter.chapter(), context.adapter.page());
    try {
        // Raising the same exception as a failed save lets one handler log, warn and return for
        // both cases.
        if (file.isEmpty())
            throw core::ModelError(QStringLiteral("no work folder"));
        playlist.SaveToFile(file);
    } catch (const core::ModelError& e) {
        core::WriteLog(QStringLiteral("Page editor: cannot write the playlist %1: %2").arg(file, e.message()));
        WarnWriteFailed(context.dialogs, file.isEmpty() ? sounds.src() : file);
        return QString();
    }
    // The element is repointed only after the save succeeded; on failure it still names its former
    // file.
    sounds.Setsrc(file);
    return ReadPlaylistXmlText(file);
}

} // namespace

void ApplyVideoFrame(EditContext& context, int index, const MediaFrameValues& values, bool newStyle)
{
    auto* video = OpenElementAs<core::Tvid>(context.adapter, index);
    // A Vimeo element can pass the cast to Tvid, so it is turned away here and left to
    // ApplyVimeoFrame. Choosing the skin the video already has also stops here, before a snapshot
    // is taken, so it adds no undo entry.
    if (!video || video->Is<core::Tvim>() || (newStyle && video->srcorg() == VideoSkin))
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*video, values.geometry);
    video->Setonlywhenactive(values.playEnter);
    video->Setstoptopreview(values.playLastStop);
    video->Setkar(values.keepAspectRatio);
    video->Setloop(values.loop);
    // For video a new style goes along with the frame's other values, unlike music, where choosing
    // a style stores nothing else.
    if (newStyle) {
        video->Setgui(VideoSkin);
        video->Setsrcorg(VideoSkin);
    }
    SendElement(context, *video, index, false);
}

void ApplyMusicFrame(EditContext& context, int index, const MediaFrameValues& values, bool newStyle)
{
    auto* sounds = OpenElementAs<core::Tsnds>(context.adapter, index);
    if (!sounds)
        return;
    // The old text must be read before savePlaylist, which may write to this very file; SendModify
    // receives it beside the new text.
    const QString before = ReadPlaylistXmlText(sounds->src());
    core::Tplaylist playlist;
    // On failure the playlist keeps its defaults, and wasRead later tells savePlaylist not to
    // write over the unreadable file.
    const bool wasRead = ReadPlaylistOrEmpty(sounds->src(), playlist);
    SnapshotOpenPage(context.adapter);
    if (newStyle) {
        // The skin is the playlist's: geometry and caption stay as they are.
        playlist.Setskin(SoundSkin);
        playlist.Setminiskin(MiniSkinOf(SoundSkin));
        const QString after = savePlaylist(context, *sounds, playlist, wasRead);
        // The element takes the new skin only when the playlist carrying it was written, so the
        // two do not disagree.
        if (!after.isEmpty())
            sounds->Setsrcorg(SoundSkin);
        context.adapter.SendModify(sounds->GetXml(), index, after, true, before);
        return;
    }
    StoreGeometry(*sounds, values.geometry);
    // The playlist's playmode is 2 for random play and 1 otherwise.
    const int playmode = values.playRandom ? 2 : 1;
    // When all three playlist settings already match, no file is written and only the element is
    // sent. For example, playEnter false, loopMode 1 and playRandom false match a playlist holding
    // false, 1 and playmode 1, so a mere move of the frame leaves the file alone.
    if (values.playEnter == playlist.onlywhenactive() && values.loopMode == playlist.loopmode()
        && playlist.playmode() == playmode) {
        SendElement(context, *sounds, index, false);
        return;
    }
    playlist.Setonlywhenactive(values.playEnter);
    playlist.Setloopmode(values.loopMode);
    playlist.Setplaymode(playmode);
    const QString after = savePlaylist(context, *sounds, playlist, wasRead);
    // The element holds its own copy of this flag; it follows the playlist only once the file has
    // been saved.
    if (!after.isEmpty())
        sounds->Setonlywhenactive(values.playEnter);
    context.adapter.SendModify(sounds->GetXml(), index, after, false, before);
}

void ApplyYouTubeFrame(EditContext& context, int index, const OnlineMediaFrameValues& values)
{
    // A YouTube element is a Timg, the class it shares with pictures, SWF and Flickr. Only the
    // class is checked here, so the caller has to choose this applier for the right kind.
    auto* image = OpenElementAs<core::Timg>(context.adapter, index);
    if (!image)
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*image, values.geometry);
    image->Setytparam(values.videoParam.trimmed());
    SendElement(context, *image, index, false);
}

void ApplyVimeoFrame(EditContext& context, int index, const OnlineMediaFrameValues& values)
{
    auto* vimeo = OpenElementAs<core::Tvim>(context.adapter, index);
    if (!vimeo)
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*vimeo, values.geometry);
    vimeo->Setonlywhenactive(values.playEnter);
    vimeo->Setstoptopreview(values.playLastStop);
    // For Vimeo videoParam is the address and becomes the source; blanks around a pasted address
    // are dropped.
    vimeo->Setsrc(values.videoParam.trimmed());
    SendElement(context, *vimeo, index, false);
}

} // namespace pageeditor
