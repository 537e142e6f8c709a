/*
 * Turns the "|"-joined lists and "*"-joined action values used by the editor into gallery and
 * playlist files, and back. SplitActionValues drives the writing: it stores the values in the
 * action, has ResourceWritePath choose a target, repoints the action and calls the matching
 * writer. The three writers test the target with IsInsideWorkFolder themselves, and report failure
 * through the log and a false result rather than an exception.
 */
#include "pageeditor/resourcefiles.h"

#include "core/book/action.h"
#include "core/book/gallery.h"
#include "core/book/playlist.h"
#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/orllog.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/pageeditorutils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pageeditor {

namespace {

// The nearest existing folder of a path, with symlinks resolved.
QString canonicalExistingFolder(const QString& path)
{
    // canonicalFilePath() is empty for a path that does not exist, so the walk climbs to an
    // existing ancestor first: with only /work present, /work/new/sub/a.xml gives /work. The root
    // is its own parent, which ends the loop.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absolutePath()));
    while (!info.exists() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.canonicalFilePath();
}

bool reportWriteFailure(const QString& file, const QString& reason)
{
    core::WriteLog(QStringLiteral("Page editor: cannot write %1: %2").arg(file, reason));
    return false;
}

} // namespace

bool IsInsideWorkFolder(const QString& path)
{
    if (PageEditorWorkFolder.isEmpty() || path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    const QString work = QFileInfo(PageEditorWorkFolder).canonicalFilePath();
    if (work.isEmpty())
        return false;
    const QFileInfo target(path);
    // The folder lookup below resolves links only in the parent folders, so a target that is
    // itself a link has to be turned down here.
    if (target.isSymLink())
        return false;
    const QString folder = canonicalExistingFolder(path);
    const QString cleaned = QDir::cleanPath(target.absoluteFilePath());
    const QString lexicalWork = QDir::cleanPath(QFileInfo(PageEditorWorkFolder).absoluteFilePath());
    // The first test compares real locations, so a linked folder that leads elsewhere fails. The
    // second compares the spelling with ".." collapsed, so the path must also be written as lying
    // below the work folder. The added "/" keeps /work2/a.xml from matching /work.
    return (folder == work || folder.startsWith(work + QLatin1Char('/')))
        && cleaned.startsWith(lexicalWork + QLatin1Char('/'));
}

QString ResourceWritePath(const QString& path, const QString& fallbackName)
{
    if (IsInsideWorkFolder(path))
        return path;
    // The empty result needs no special handling before a write: IsInsideWorkFolder rejects an
    // empty path, so the writers return false.
    if (PageEditorResFolder.isEmpty())
        return QString();
    // Only the last part of the path survives, and it can be empty (a path ending in "/") or a dot
    // name, neither of which names a file.
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = fallbackName;
    QDir().mkpath(PageEditorResFolder);
    // The name is appended directly, so PageEditorResFolder has to end with a separator. No file
    // is created here; two calls without a write in between can return the same path.
    return MakeUniqueFileName(PageEditorResFolder + name);
}

QString PlaylistSkinFromGui(const QString& gui)
{
    static const QString mini = QStringLiteral("_mini.swf");
    // "skins/blue_MINI.SWF" becomes "skins/blue.swf"; WritePlaylistXml derives the mini name again
    // from the result.
    if (gui.endsWith(mini, Qt::CaseInsensitive))
        return gui.left(gui.size() - mini.size()) + QStringLiteral(".swf");
    return gui;
}

bool WriteGalleryXml(const QString& joinedList, const QString& galleryFile)
{
    if (!IsInsideWorkFolder(galleryFile))
        return reportWriteFailure(galleryFile, QStringLiteral("outside the work folder"));
    core::TGallery gallery;
    // Empty pieces are dropped, so "a.jpg||b.jpg" gives two photos, and an empty list still writes
    // a gallery without photos.
    for (const QString& item : joinedList.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        auto photo = std::make_unique<core::Tphoto>();
        photo->Setfilename(item);
        gallery.AddPhoto(std::move(photo));
    }
    try {
        gallery.SaveToFile(galleryFile);
        return true;
    } catch (const core::ModelError& e) {
        return reportWriteFailure(galleryFile, e.message());
    }
}

bool WritePlaylistXml(const QString& joinedList, const QString& skin, const QString& playlistFile)
{
    if (!IsInsideWorkFolder(playlistFile))
        return reportWriteFailure(playlistFile, QStringLiteral("outside the work folder"));
    core::Tplaylist playlist;
    for (const QString& item : joinedList.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        core::Tmusic* music = playlist.AddMusic();
        music->Setsrc(item);
        music->Setname(FileNameWithoutExt(item));
    }
    playlist.Setskin(skin);
    const QFileInfo skinInfo(skin);
    // Cutting the file name off the end keeps the folder with its separator: "res/blue.swf" leaves
    // "res/", and the mini skin becomes "res/blue_mini.swf".
    const QString skinFolder = skin.left(skin.size() - skinInfo.fileName().size());
    playlist.Setminiskin(skinFolder + FileNameWithoutExt(skin) + QStringLiteral("_mini.swf"));
    playlist.Setonlywhenactive(false);
    playlist.Setplaymode(1);
    playlist.Setloopmode(2);
    playlist.Setstartmini(true);
    try {
        playlist.SaveToFile(playlistFile);
        return true;
    } catch (const core::ModelError& e) {
        return reportWriteFailure(playlistFile, e.message());
    }
}

bool WriteXmlTextToFile(const QString& text, const QString& file)
{
    if (!IsInsideWorkFolder(file))
        return reportWriteFailure(file, QStringLiteral("outside the work folder"));
    QByteArray data;
    try {
        // Parsing comes before the file is opened, so malformed text leaves an existing file as it
        // was.
        data = core::XmlElement::parse(text.toUtf8())->toXml(true, true);
    } catch (const core::ModelError& e) {
        return reportWriteFailure(file, e.message());
    }
    QSaveFile out(file);
    // The old file is replaced only by commit(). A short write or an error stops before it, and
    // QSaveFile then discards its temporary file.
    if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
        return true;
    return reportWriteFailure(file, out.errorString());
}

QString ReadGalleryFileList(const QString& galleryFile)
{
    core::TGallery gallery;
    try {
        gallery.LoadFromFile(galleryFile);
    } catch (const core::ModelError& e) {
        core::WriteLog(QStringLiteral("Page editor: cannot read %1: %2").arg(galleryFile, e.message()));
        // A caller cannot tell this from a readable gallery without photos, which gives the same
        // empty text; only the log differs.
        return QString();
    }
    QStringList names;
    for (int i = 0; i < gallery.Count(); ++i) {
        if (const core::Tphoto* photo = gallery.GetPhoto(i))
            names << photo->filename();
    }
    return names.join(QLatin1Char('|'));
}

namespace {
// The order is shared with the values in JoinActionValues and the setters in SplitActionValues,
// which also tests items 1 (Music) and 3 (Gallery) by number. A change must be made in all of
// them.
const char* const kPlaceholders[]
    = { "Video", "Music", "SWF", "Gallery", "GalleryFile", "VideoGUI", "MusicGUI", "MusicXML" };
}

QString JoinActionValues(const core::Taction* action)
{
    if (!action)
        return QString();
    const QString values[] = { action->Video(), action->Music(), action->SWF(), action->Gallery(),
        action->GalleryFile(), action->VideoGUI(), action->MusicGUI(), action->MusicXML() };
    QStringList items;
    // An action with only Music "a.mp3" gives
    // "Video*a.mp3*SWF*Gallery*GalleryFile*VideoGUI*MusicGUI*MusicXML".
    for (int i = 0; i < 8; ++i)
        items << (values[i].isEmpty() ? QString::fromLatin1(kPlaceholders[i]) : values[i]);
    return items.join(QLatin1Char('*'));
}

void SplitActionValues(const QString& text, core::Taction& action)
{
    const QStringList items = text.split(QLatin1Char('*'));
    // Items missing at the end count as not stored and leave the action's value alone. An empty
    // item between two "*" differs from its placeholder, so it is stored and clears the value.
    auto stored = [&](int i) { return i < items.size() && items.at(i) != QLatin1String(kPlaceholders[i]); };
    using Setter = void (*)(core::Taction&, const QString&);
    const Setter setters[] = {
        [](core::Taction& a, const QString& v) { a.SetVideo(v); },
        [](core::Taction& a, const QString& v) { a.SetMusic(v); },
        [](core::Taction& a, const QString& v) { a.SetSWF(v); },
        [](core::Taction& a, const QString& v) { a.SetGallery(v); },
        [](core::Taction& a, const QString& v) { a.SetGalleryFile(v); },
        [](core::Taction& a, const QString& v) { a.SetVideoGUI(v); },
        [](core::Taction& a, const QString& v) { a.SetMusicGUI(v); },
        [](core::Taction& a, const QString& v) { a.SetMusicXML(v); },
    };
    // All values go in before any file is written, because the blocks below read Gallery, Music
    // and MusicXML back from the action.
    for (int i = 0; i < 8; ++i) {
        if (stored(i))
            setters[i](action, items.at(i));
    }
    // The pictures go to the action's list file; GalleryFile names the gallery's style movie.
    if (stored(3)) {
        action.Setactionid(10);
        const QString file = ResourceWritePath(action.galxml(), QStringLiteral("gallery.xml"));
        action.Setgalxml(file);
        WriteGalleryXml(action.Gallery(), file);
    }
    if (stored(1)) {
        // Runs after the gallery block, so when both items are stored both files are handled but
        // the action ends up as kind 8, music.
        action.Setactionid(8);
        const QString file = ResourceWritePath(action.MusicXML(), QStringLiteral("playlist.xml"));
        action.SetMusicXML(file);
        action.Setsrc(file);
        WritePlaylistXml(action.Music(), PlaylistSkinFromGui(action.gui()), file);
    }
}

} // namespace pageeditor
