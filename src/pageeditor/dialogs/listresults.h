#pragma once

#include <QString>
#include <QStringList>

namespace pageeditor {

// Results of the add dialogs' entries: OK with a change, or cancelled, unchanged or empty.
inline constexpr int kResultChanged = 1;
inline constexpr int kResultUnchanged = 2;

// The result of a dialog closed with OK. Texts and local paths compare case-sensitively (a case-only edit is
// a change, and on this system such paths are other files); an empty value is no change.
int EditResult(bool editMode, const QString& given, const QString& value);
int EditResult(bool editMode, const QStringList& given, const QStringList& rows);

// The caption of a track: for an address the part after the last "/" cut before its first "."; for a path
// the file name without its extension.
QString MusicTrackName(const QString& row);

// True when the path lies inside the folder (after resolving "." and ".."), so a list file is never written
// elsewhere.
bool IsInsideFolder(const QString& folder, const QString& path);

// The settings a playlist keeps beside its rows.
struct TPlaylistSettings {
    QString skin;
    QString miniskin;
    bool onlywhenactive = false;
    int playmode = 1;
    int loopmode = 1;
};

// The mini skin of a music-player skin: its folder + its base name + "_mini.swf".
QString MiniSkinOf(const QString& skin);

// Reads the photo file names of a gallery file or the track sources and settings of a playlist; false
// (and nothing read) when the file is missing or malformed.
bool ReadGalleryFile(const QString& path, QStringList& rows);
bool ReadPlaylistFile(const QString& path, QStringList& rows, TPlaylistSettings& settings);

// Writes a gallery or a playlist through a temporary file in the work folder; false (and nothing changed)
// when the path is outside it or the file cannot be written.
bool WriteGalleryFile(const QString& workFolder, const QString& path, const QStringList& rows);
bool WritePlaylistFile(
    const QString& workFolder, const QString& path, const QStringList& rows, const TPlaylistSettings& settings);

} // namespace pageeditor
