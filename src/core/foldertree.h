#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

// How a copy reaches the disk. Durable copies are forced to it before they count (the user's files).
// Scratch copies go into the temporary work folder, rebuilt on every open, and are left to the system's
// cache: forcing each small file costs milliseconds on a busy disk, and a language folder has dozens.
enum class CopyDurability { Durable, Scratch };

// Copies a folder tree, hidden files included, creating missing target folders. An existing target file is
// kept (that file is skipped). Symbolic links to folders are not descended. False when the source cannot be
// listed or a file could not be copied.
bool CopyFolderTree(const QString& source, const QString& target, CopyDurability durability = CopyDurability::Durable);

// Copies one file into a scratch folder without forcing it to disk, replacing the target. Written beside the
// target and renamed over it, so a failed copy never leaves a half-written file; the source's permissions go
// with it.
bool CopyScratchFile(const QString& source, const QString& target);
// Writes bytes into a scratch folder's file the same way: beside it, renamed over it, not forced to disk.
bool WriteScratchFile(const QString& target, const QByteArray& bytes);

// Makes the work folder (or a batch folder) with its parents, readable and writable by the user alone (0700): it
// lies in the shared temp folder while it holds an open project. False when it cannot be made so, or when
// something else (a link) already stands there.
bool MakeWorkFolder(const QString& folder);

// Deletes a folder with everything in it; read-only entries go too. Symbolic links are removed, never
// followed, so nothing outside the folder is touched; a folder that is itself a link loses only the link.
// True when the folder is gone afterwards (a missing folder included).
bool DeleteFolderTree(const QString& folder);

// Appends the files of a folder whose extension is one of the list (split at "," and ";", leading blanks
// trimmed, "." added when missing; matched without regard to case), extension by extension in the given
// order and by name within one. Folders and names beginning with "." are skipped; the list is not cleared.
void ListFilesByExtensions(const QString& folder, const QString& extensions, QStringList& list, bool FullPaths);

// Replaces the list by the names of the folder's sub-folders except ".svn", sorted by name without regard to
// case. A missing folder leaves the list as it is.
void ListSubfolders(const QString& folder, QStringList& list);

} // namespace core
