#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What a request target names: a file to send, or the status to answer with.
struct HttpTarget {
    int status = 404; // 200 with a file
    QString file;
};

// Maps a request target to a file. The target is percent-decoded once; "." and ".." segments, backslashes,
// NUL and encoded slashes are refused. A decoded path that begins with the work folder's path names a file
// there, any other one a file below the root. The resolved file, links followed, must lie inside the work
// folder (or the root when there is none); a folder gives its default document, never a listing.
HttpTarget ResolveHttpTarget(
    const QByteArray& target, const QString& root, const QString& workFolder, const QString& defaultDocument);

// The byte range asked for by a Range header of a file of the given size. An empty header or one that names
// several ranges asks for the whole file; a malformed or unsatisfiable one is not satisfiable (416).
struct ByteRange {
    enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
    qint64 first = 0;
    qint64 last = -1; // inclusive
};
ByteRange ParseByteRange(const QByteArray& header, qint64 size);

// The Content-Type of a file by its extension; "application/octet-stream" for the unknown.
QByteArray MimeTypeForFile(const QString& file);

} // namespace platform
