/*
 * Builds a file by streaming its parts into a temporary file, ending it with a 32-bit length and
 * renaming the result over the target. AppendFilesWithTrailer and AppendStringToFile check their
 * sources first, then hand replaceTarget a lambda that writes the content. replaceTarget owns the
 * temporary file and removes it when the lambda or a later step throws. Because the target changes
 * only by the final rename, it can still be read as a source while the new file is being written.
 */
#include "publish/fileappend.h"

#include "core/orllog.h"
#include "publish/publisherror.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>

namespace publish {

namespace {

// The first length that does not fit the trailer: 4294967295 bytes pass, 4294967296 are refused.
constexpr qint64 TrailerLimit = qint64(1) << 32;

[[noreturn]] void fail(const QString& detail, const QString& subject)
{
    core::WriteLog(QStringLiteral("[Publish]: ") + detail);
    throw PublishError(detail, "LANG_PUBLISH_FAILED", subject);
}

// Streams a file to the end of `out`; returns its size.
qint64 appendFile(QFile& out, const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("File do not exist, please check:") + file, file);
    QByteArray chunk;
    qint64 total = 0;
    // An empty chunk means either the end of the file or a read error, so only the error check
    // after the loop tells a whole copy from a cut one.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            fail(QStringLiteral("Error when write file ") + out.fileName(), out.fileName());
        total += chunk.size();
    }
    if (in.error() != QFileDevice::NoError)
        fail(QStringLiteral("Error when read file ") + file, file);
    return total;
}

// Writes the temporary file of `target` with `fill`, then puts it in the target's place.
template <class Fill> void replaceTarget(const QString& target, Fill fill)
{
    const QString temp = TempFileOf(target);
    QFile out(temp);
    try {
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("Error when create file ") + temp, temp);
        fill(out);
        // QFile buffers its writes, so a full disk may show only here; a short file must not reach
        // the rename.
        if (!out.flush())
            fail(QStringLiteral("Error when write file ") + temp, temp);
        out.close();
        // On POSIX this replaces an existing target in one step, whereas QFile::rename refuses to
        // overwrite.
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("cannot replace ") + target, target);
    } catch (...) {
        out.close();
        QFile::remove(temp);
        throw;
    }
}

// A length of 258 gives the bytes 00 00 01 02 in big-endian order and 02 01 00 00 in little-endian
// order.
QByteArray lengthBytes(qint64 length, bool bigEndian)
{
    QByteArray bytes(4, '\0');
    if (bigEndian)
        qToBigEndian(quint32(length), bytes.data());
    else
        qToLittleEndian(quint32(length), bytes.data());
    return bytes;
}

} // namespace

QString TempFileOf(const QString& target)
{
    // "out/book.v2.swf" gives "out/book.v2_tmp.swf". Staying in the target's folder keeps the
    // later rename within one file system.
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral("_tmp")
        + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

quint32 SwapBytes32(quint32 value) { return qbswap(value); }

void AppendFilesWithTrailer(const QString& head, const QString& tail, const QString& target, bool bigEndian)
{
    if (!QFileInfo(head).isFile())
        fail(QStringLiteral("File do not exist, please check:") + head, head);
    if (!QFileInfo(tail).isFile())
        fail(QStringLiteral("File do not exist, please check:") + tail, tail);
    if (QFileInfo(tail).size() >= TrailerLimit)
        fail(QStringLiteral("Wrong written size: 4 GiB or more in ") + tail, tail);
    replaceTarget(target, [&](QFile& out) {
        appendFile(out, head);
        const qint64 length = appendFile(out, tail);
        // Checked again on the bytes really copied, because the tail may have grown since its size
        // was read.
        if (length >= TrailerLimit)
            fail(QStringLiteral("Wrong written size: 4 GiB or more in ") + tail, tail);
        if (out.write(lengthBytes(length, bigEndian)) != 4)
            fail(QStringLiteral("Error when write file ") + out.fileName(), out.fileName());
    });
}

void AppendStringWithLength(QByteArray& stream, const QByteArray& text)
{
    stream += text;
    stream += lengthBytes(text.size(), false);
}

void AppendStringToFile(const QString& source, const QByteArray& text, const QString& target)
{
    if (!QFileInfo(source).isFile())
        fail(QStringLiteral("File do not exist, please check:") + source, source);
    replaceTarget(target, [&](QFile& out) {
        appendFile(out, source);
        QByteArray tail;
        AppendStringWithLength(tail, text);
        if (out.write(tail) != tail.size())
            fail(QStringLiteral("Error when write file ") + out.fileName(), out.fileName());
    });
}

} // namespace publish
