// Staging the files of click actions: player skins, videos, movies, playlists and galleries, under names
// made from the element's book-wide tag.
#include "projectfile/packagewriter.h"

#include "core/book/action.h"
#include "core/book/gallery.h"
#include "core/book/playlist.h"
#include "core/pathgetter.h"
#include "projectfile/projectpaths.h"

#include <QFileInfo>

namespace projectfile {

namespace {

// Builds the reference stored in the models for a file in the package's elements folder.
QString element(const QString& name) { return core::ToWebPath(QStringLiteral("files/elements/") + name); }

} // namespace

// Points each file of an action at its place in the package and copies it there. The source path
// is looked up before the reference is replaced, because afterwards the action knows only the new
// one, which then serves as the copy's target.
void PackageWriter::StageActionFiles(core::Taction& action, const QString& tag)
{
    // Empty texts, addresses and missing files keep their reference, as everywhere in the package.
    if (const QString gui = existingFile(action.gui()); !gui.isEmpty()) {
        // Skins keep their own file name instead of one made from the tag, so actions that use the
        // same skin refer to the same target.
        action.Setgui(element(QFileInfo(gui).fileName()));
        copyIn(gui, action.gui(), false);
    }
    switch (action.actionid()) {
    case ActionPlayMusic:
        stageMusicAction(action, tag);
        break;
    case ActionPhotoGallery:
        stageGalleryAction(action, tag);
        break;
    case ActionPlayVideo:
    case ActionPlaySwf:
        // The prefix follows the action kind: with tag "3_1", a video "intro.mp4" becomes
        // Vid_3_1.mp4, and a movie would start with Swf_.
        if (const QString file = existingFile(action.src()); !file.isEmpty()) {
            const QString prefix
                = action.actionid() == ActionPlayVideo ? QStringLiteral("Vid_") : QStringLiteral("Swf_");
            action.Setsrc(element(prefix + tag + extensionOf(file)));
            copyIn(file, action.src());
        }
        break;
    default:
        break;
    }
}

// The playlist is loaded, its skins and tracks are redirected and copied, and the changed list is
// written as a new file. It must be written last, or it would still hold the old references.
void PackageWriter::stageMusicAction(core::Taction& action, const QString& tag)
{
    const QString file = existingFile(action.src());
    if (file.isEmpty())
        return;
    core::Tplaylist list;
    if (!readModel(list, file)) {
        // A list that cannot be parsed is staged as a plain file, so the action keeps a working
        // reference although the songs named inside are not gathered.
        action.Setsrc(StageResource(action.src()));
        return;
    }
    // Pairs of getter and setter let one loop treat both skins alike; the prefixes keep them apart
    // when their file names are equal.
    const struct {
        QString (core::Tplaylist::*get)() const;
        void (core::Tplaylist::*set)(const QString&);
        QString prefix;
    } skins[] = { { &core::Tplaylist::skin, &core::Tplaylist::Setskin, QStringLiteral("Skin_") },
        { &core::Tplaylist::miniskin, &core::Tplaylist::Setminiskin, QStringLiteral("MiniSkin_") } };
    for (const auto& skin : skins) {
        const QString skinFile = existingFile((list.*skin.get)());
        if (skinFile.isEmpty())
            continue;
        (list.*skin.set)(element(skin.prefix + QFileInfo(skinFile).fileName()));
        copyIn(skinFile, (list.*skin.get)(), false);
    }
    for (int n = 0; n < list.Count(); ++n) {
        core::Tmusic* track = list.GetMusic(n);
        const QString song = track ? existingFile(track->src()) : QString();
        if (song.isEmpty())
            continue;
        // The number is the track's position in the list, and skipped tracks leave gaps. With tag
        // "3_1", the third track, an mp3, becomes Snd_3_1_2.mp3.
        track->Setsrc(element(QStringLiteral("Snd_%1_%2%3").arg(tag).arg(n).arg(extensionOf(song))));
        copyIn(song, track->src());
    }
    action.Setsrc(core::ToWebPath(elementTarget(file, QFileInfo(file).fileName())));
    writeModel(list, action.src());
}

void PackageWriter::stageGalleryAction(core::Taction& action, const QString& tag)
{
    // For a gallery, src holds the skin and galxml the picture list. The two are handled
    // independently, so a missing skin does not keep the pictures from being staged.
    if (const QString skin = existingFile(action.src()); !skin.isEmpty()) {
        action.Setsrc(element(QFileInfo(skin).fileName()));
        copyIn(skin, action.src(), false);
    }
    const QString file = existingFile(action.galxml());
    if (file.isEmpty())
        return;
    core::TGallery gallery;
    if (!readModel(gallery, file)) {
        action.Setgalxml(StageResource(action.galxml()));
        return;
    }
    for (int n = 0; n < gallery.Count(); ++n) {
        core::Tphoto* photo = gallery.GetPhoto(n);
        const QString picture = photo ? existingFile(photo->filename()) : QString();
        if (picture.isEmpty())
            continue;
        photo->Setfilename(element(QStringLiteral("Gallery_%1_%2%3").arg(tag).arg(n).arg(extensionOf(picture))));
        copyIn(picture, photo->filename());
    }
    // Unlike a playlist, the gallery list is renamed after the tag, and it is written only when
    // its photos carry their new names.
    action.Setgalxml(element(QStringLiteral("Gallery_") + tag + extensionOf(file)));
    writeModel(gallery, action.galxml());
}

} // namespace projectfile
