#pragma once

#include <QByteArray>
#include <QString>

namespace publish {

// Files glued together with length trailers (the single SWF file, later the stand-alone program): a reader
// takes the trailers from the end backwards. Every routine writes a fresh temporary file beside the target
// (name_tmp.ext) and puts it in the target's place only when it is whole; on any failure the target stays as
// it was, no temporary file is left and PublishError says why.

QString TempFileOf(const QString& target);
quint32 SwapBytes32(quint32 value);

// target := head + tail + the tail's length (32 bits, big-endian when asked, else little-endian). The head
// may be the target itself. A tail of 4 GiB or more cannot be described by the trailer and is refused.
void AppendFilesWithTrailer(const QString& head, const QString& tail, const QString& target, bool bigEndian);
// Appends the bytes and their count (32 bits, little-endian).
void AppendStringWithLength(QByteArray& stream, const QByteArray& text);
// target := source + text + the text's length; the source may be the target itself.
void AppendStringToFile(const QString& source, const QByteArray& text, const QString& target);

} // namespace publish
