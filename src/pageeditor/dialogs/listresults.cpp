/*
 * Decides whether a list or text dialog changed anything, and reads and writes the gallery and
 * playlist files behind the lists. Both readers fill local data first and hand it over once the
 * whole file has loaded. Both writers build the document in memory and pass it to writeSafely,
 * which checks the target path before it touches the disk.
 */
#include "pageeditor/dialogs/listresults.h"

#include "core/book/gallery.h"
#include "core/book/playlist.h"
#include "core/model/modelerror.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pageeditor {

int EditResult(bool editMode, const QString& given, const QString& value)
{
    // The given value matters in edit mode alone; when adding, a value equal to it still counts as
    // a change.
    if (value.isEmpty() || (editMode && value == given))
        return kResultUnchanged;
    return kResultChanged;
}

int EditResult(bool editMode, const QStringList& given, const QStringList& rows)
{
    // Rows are compared in order, so moving a track or picture is a change, while emptying the
    // list is not.
    if (rows.isEmpty() || (editMode && rows == given))
        return kResultUnchanged;
    return kResultChanged;
}

QString MusicTrackName(const QString& row)
{
    if (row.contains(u'/') && row.contains(QLatin1String("://"))) {
        const QString last = row.mid(row.lastIndexOf(u'/') + 1);
        return last.left(last.indexOf(u'.'));
    }
    return QFileInfo(row).completeBaseName();
}

bool IsInsideFolder(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    // The added slash keeps a sibling apart: with the folder "/work", the path "/work2/a.xml" does
    // not start with "/work/".
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return target.startsWith(root) && target.size() > root.size();
}

QString MiniSkinOf(const QString& skin)
{
    if (skin.isEmpty())
        return {};
    const QFileInfo info(skin);
    // The folder is cut from the text as given, so a relative skin path stays relative:
    // "skins/red.swf" becomes "skins/red_mini.swf".
    const QString folder = skin.left(skin.size() - info.fileName().size());
    return folder + info.completeBaseName() + QStringLiteral("_mini.swf");
}

bool ReadGalleryFile(const QString& path, QStringList& rows)
{
    try {
        core::TGallery gallery;
        gallery.LoadFromFile(path);
        QStringList read;
        for (int i = 0; i < gallery.Count(); ++i)
            read.append(gallery.GetPhoto(i)->filename());
        // Reached after a complete load, so a failure leaves the caller's rows as they were.
        rows = read;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadPlaylistFile(const QString& path, QStringList& rows, TPlaylistSettings& settings)
{
    try {
        core::Tplaylist list;
        list.LoadFromFile(path);
        QStringList read;
        for (int i = 0; i < list.Count(); ++i)
            read.append(list.GetMusic(i)->src());
        rows = read;
        // The values follow the member order of TPlaylistSettings; a reordered struct needs the
        // same change here.
        settings = { list.skin(), list.miniskin(), list.onlywhenactive(), list.playmode(), list.loopmode() };
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

bool writeSafely(const QString& workFolder, const QString& path, core::TBaseProj& file)
{
    // The folder test comes first, so no directory is created for a path outside the work folder.
    if (!IsInsideFolder(workFolder, path) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no test here: QSaveFile remembers a write error, and commit then
    // returns false and leaves the old file in place.
    out.write(file.SaveXmlText());
    return out.commit();
}

} // namespace

bool WriteGalleryFile(const QString& workFolder, const QString& path, const QStringList& rows)
{
    core::TGallery gallery;
    for (const QString& row : rows) {
        auto photo = std::make_unique<core::Tphoto>();
        photo->Setfilename(row);
        // The gallery takes ownership of the photo, so it must be filled in before the move.
        gallery.AddPhoto(std::move(photo));
    }
    return writeSafely(workFolder, path, gallery);
}

bool WritePlaylistFile(
    const QString& workFolder, const QString& path, const QStringList& rows, const TPlaylistSettings& settings)
{
    core::Tplaylist list;
    for (const QString& row : rows) {
        core::Tmusic* music = list.AddMusic();
        music->Setsrc(row);
        // The name is derived from the row on each write; names held in an earlier playlist file
        // are not carried over.
        music->Setname(MusicTrackName(row));
    }
    list.Setskin(settings.skin);
    list.Setminiskin(settings.miniskin);
    list.Setonlywhenactive(settings.onlywhenactive);
    list.Setplaymode(settings.playmode);
    list.Setloopmode(settings.loopmode);
    // This flag is not part of TPlaylistSettings, so each playlist written here has it set,
    // whatever the old file held.
    list.Setstartmini(true);
    return writeSafely(workFolder, path, list);
}

} // namespace pageeditor
