#pragma once

#include <QString>

namespace core {

// Packing a folder tree into a ZIP archive and unpacking one into a folder. Neither raises; both report
// failure by their result.

// Default bound on what one archive may unpack to, against decompression bombs.
constexpr qint64 DefaultUnzipLimit = qint64(16) * 1024 * 1024 * 1024;

// Why UnzipToFolder refused an archive.
enum class UnzipFailure {
    None,
    Damaged, // unreadable, a hostile entry, or a write that failed
    TooLarge, // it unpacks to more than the bound the caller gave
    NoSpace, // it unpacks to more than the target's file system has free
};

// The bytes an unprivileged process may still write on the file system of `folder`; -1 when unknown.
qint64 FreeSpaceAt(const QString& folder);

// Unpacks every entry into the target folder (created when missing), replacing existing files and
// recreating folders. "\" in entry names counts as a separator. An archive with an entry that is absolute,
// has a drive letter, climbs out of the target, is a link or a special file, or would pass through a
// symbolic link in the target is refused before anything is written; so is one whose entries declare more
// than maxTotalBytes, or more than the target's free space. While unpacking, no entry may give more bytes than
// it declares (declared sizes can lie), nor all of them more than those bounds. Files keep the permission
// bits stored with them (less the umask; never setuid, setgid or sticky). False on any failure, and
// `failure` says why; files unpacked before a later failure stay.
bool UnzipToFolder(const QString& archive, const QString& targetFolder, qint64 maxTotalBytes = DefaultUnzipLimit,
    UnzipFailure* failure = nullptr);
// The same for the archive that fills bytes [offset, offset + length) of `file`.
bool UnzipToFolder(const QString& file, qint64 offset, qint64 length, const QString& targetFolder,
    qint64 maxTotalBytes = DefaultUnzipLimit, UnzipFailure* failure = nullptr);

// Packs the whole tree under the folder, with entries for the folders themselves, into a new archive that
// replaces `archive` only when complete (a failure leaves a previous file whole). rootMode 1 names entries
// relative to the folder; 0 names them by the folder's full path. packLevel 0 stores, 1 to 9 deflate.
// Only files and folders are packed (no links, no special files), and never the archive itself when it lies
// inside the folder. Folders are stored as mode 0755, files as 0644, or 0755 when their owner may run them.
bool ZipFolder(int rootMode, const QString& folder, const QString& archive, int packLevel);

} // namespace core
