#pragma once

#include <QString>

namespace core {

// Packing a folder tree into a ZIP archive and unpacking one into a folder. Neither raises; both report
// failure by their result.

// Default bound on what one archive may unpack to, against decompression bombs.
constexpr qint64 DefaultUnzipLimit = qint64(16) * 1024 * 1024 * 1024;

// Unpacks every entry into the target folder (created when missing), replacing existing files and
// recreating folders. "\" in entry names counts as a separator. An archive with an entry that is absolute,
// has a drive letter, climbs out of the target, is a link or a special file, or would pass through a
// symbolic link in the target is refused before anything is written. Files keep the permission bits stored
// with them (less the umask; never setuid, setgid or sticky). False on any failure; files unpacked before a
// later failure stay.
bool UnzipToFolder(const QString& archive, const QString& targetFolder, qint64 maxTotalBytes = DefaultUnzipLimit);
// The same for the archive that fills bytes [offset, offset + length) of `file`.
bool UnzipToFolder(const QString& file, qint64 offset, qint64 length, const QString& targetFolder,
    qint64 maxTotalBytes = DefaultUnzipLimit);

// Packs the whole tree under the folder, with entries for the folders themselves, into a new archive that
// replaces `archive` only when complete (a failure leaves a previous file whole). rootMode 1 names entries
// relative to the folder; 0 names them by the folder's full path. packLevel 0 stores, 1 to 9 deflate.
// Only files and folders are packed (no links, no special files), and never the archive itself when it lies
// inside the folder. Each file's permission bits are stored with it.
bool ZipFolder(int rootMode, const QString& folder, const QString& archive, int packLevel);

} // namespace core
