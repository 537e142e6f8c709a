#pragma once

#include <QString>

namespace core {
class Taction;
}

namespace pageeditor {

// The gallery and playlist files the editor writes. Paths come from the model, that is from project files,
// so they are never trusted: a file is written only inside PageEditorWorkFolder.

// `path` when it lies inside the work folder (no ".." or symlink leading out), else a new unique file in
// PageEditorResFolder named after it; the caller repoints its element to the result. Empty when there is
// no work folder.
QString ResourceWritePath(const QString& path, const QString& fallbackName);
bool IsInsideWorkFolder(const QString& path);

// The playlist skin for a player skin: "_mini" is stripped only from a name ending in "_mini.swf" (any case).
QString PlaylistSkinFromGui(const QString& gui);

// Each writes through a temporary file and renames it; false (logged) when the file cannot be written or
// lies outside the work folder.
bool WriteGalleryXml(const QString& joinedList, const QString& galleryFile);
bool WritePlaylistXml(const QString& joinedList, const QString& skin, const QString& playlistFile);
// Parses the text as XML and saves it indented; false when it is not well-formed.
bool WriteXmlTextToFile(const QString& text, const QString& file);
// The joined picture list of a gallery file ("" when it cannot be read).
QString ReadGalleryFileList(const QString& galleryFile);

// The eight working values of an action, "*"-joined in the order Video, Music, SWF, Gallery, GalleryFile,
// VideoGUI, MusicGUI, MusicXML; an empty value is written as its own name.
QString JoinActionValues(const core::Taction* action);
// Stores every item that differs from its placeholder. A gallery item makes the action a gallery action and
// rewrites its gallery file, a music item a music action and rewrites its playlist; a file outside the work
// folder is replaced by a new one in PageEditorResFolder and the action repointed.
void SplitActionValues(const QString& text, core::Taction& action);

} // namespace pageeditor
