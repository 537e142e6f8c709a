/*
 * Locates the blocks at the end of a program file by walking backwards from its last byte. At each
 * step the length in front of a moving end is read, checked against the bytes before it, and then
 * skipped together with its block. locateZip serves both public functions: a book file on its own
 * is searched as a whole, an appended one only within its movie block.
 */
#include "core/bookpayload.h"

#include <QFile>
#include <QtEndian>

namespace core {

namespace {

// The result is false in every case, so a caller can set the reason and fail in one return
// statement.
bool refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// The 32-bit length that ends at `end`; false when fewer than four bytes lie before it.
bool lengthBefore(QFile& file, qint64 end, bool bigEndian, qint64& value)
{
    if (end < 4 || !file.seek(end - 4))
        return false;
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4)
        return false;
    // The unsigned 32-bit value is widened to 64 bits, so lengths above 2 GiB stay positive and
    // the subtractions in the callers cannot wrap.
    value = bigEndian ? qFromBigEndian<quint32>(bytes.constData()) : qFromLittleEndian<quint32>(bytes.constData());
    return true;
}

bool readBlock(QFile& file, qint64 offset, qint64 size, QByteArray& out)
{
    if (!file.seek(offset))
        return false;
    out = file.read(size);
    return out.size() == size;
}

// The ZIP inside the book file [start, end): its length in front of the last four bytes, and at least the
// 22 bytes of an end record, behind a preloader movie of some bytes.
bool locateZip(QFile& file, qint64 start, qint64 end, qint64& zipOffset, qint64& zipSize, QString* reason)
{
    // lengthBefore checks only against the start of the file; the second test keeps the four bytes
    // inside this block. With start 100 and end 102 they would begin at 98, which is refused.
    if (!lengthBefore(file, end, true, zipSize) || end - 4 < start)
        return refuse(reason, QStringLiteral("the book file has no archive length"));
    if (zipSize < 22)
        return refuse(reason, QStringLiteral("the book file holds no archive"));
    // The extra 1 demands at least one byte in front of the archive. With start 0 and end 1000 the
    // largest size is 995, which puts the archive at offset 1.
    if (zipSize > end - 4 - start - 1)
        return refuse(reason, QStringLiteral("the archive length runs past the book file"));
    zipOffset = end - 4 - zipSize;
    QByteArray magic;
    // A ZIP archive with entries begins with a local file header, an empty one directly with its
    // end record.
    if (!readBlock(file, zipOffset, 4, magic) || (magic != QByteArray("PK\3\4") && magic != QByteArray("PK\5\6")))
        return refuse(reason, QStringLiteral("the book file's archive is no ZIP archive"));
    return true;
}

} // namespace

bool ReadSingleBookFile(const QString& path, qint64& zipOffset, qint64& zipSize, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(reason, QStringLiteral("cannot read ") + path);
    return locateZip(file, 0, file.size(), zipOffset, zipSize, reason);
}

bool ReadBookPayload(const QString& path, BookPayload& payload, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(reason, QStringLiteral("cannot read ") + path);
    // Results are gathered here and copied at the end, so the caller's payload stays untouched on
    // failure.
    BookPayload found;
    qint64 end = file.size();
    // In a file of 1000 bytes whose last four hold 300, the movie begins at 696 and the icon's
    // length is read at 692.
    if (!lengthBefore(file, end, false, found.movieSize) || found.movieSize == 0 || found.movieSize > end - 4)
        return refuse(reason, QStringLiteral("no book is appended to this program"));
    end -= 4;
    found.movieOffset = end - found.movieSize;
    end = found.movieOffset;

    qint64 iconSize = 0;
    // Unlike the movie, the icon and the title may have length 0; readBlock then yields an empty
    // array. The limits are tested before the read, so a damaged length cannot ask for a huge
    // buffer.
    if (!lengthBefore(file, end, false, iconSize) || iconSize > end - 4 || iconSize > MaxPayloadIcon)
        return refuse(reason, QStringLiteral("the icon's length runs past the start of the program"));
    end -= 4;
    if (!readBlock(file, end - iconSize, iconSize, found.icon))
        return refuse(reason, QStringLiteral("the icon cannot be read"));
    end -= iconSize;

    qint64 titleSize = 0;
    if (!lengthBefore(file, end, false, titleSize) || titleSize > end - 4)
        return refuse(reason, QStringLiteral("the title's length runs past the start of the program"));
    if (titleSize > MaxPayloadTitle)
        return refuse(reason, QStringLiteral("the title is longer than 64 KiB"));
    end -= 4;
    if (!readBlock(file, end - titleSize, titleSize, found.title))
        return refuse(reason, QStringLiteral("the title cannot be read"));
    end -= titleSize;
    // Whatever is left in front of the title is the player, and it must not be empty.
    if (end <= 0)
        return refuse(reason, QStringLiteral("no player precedes the book"));
    found.playerSize = end;

    if (!locateZip(
            file, found.movieOffset, found.movieOffset + found.movieSize, found.zipOffset, found.zipSize, reason))
        return false;
    payload = found;
    return true;
}

} // namespace core
