/*
 * Reads an old project file from its end: resource blocks come first, then the book XML and the
 * settings XML, each followed by its length in four little-endian bytes. The constructor locates
 * and loads both XML blocks and keeps the file open. CopyByLength and CopyBySize then check a
 * block's place against the space before the book XML and pass it to copy, which writes it out
 * under one budget shared by all blocks.
 */
#include "projectfile/oldprojectfile.h"

#include "core/orllog.h"
#include "projectfile/packageerror.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace projectfile {

namespace {

constexpr qint64 Chunk = 64 * 1024;

bool readLengthAt(QFile& file, qint64 at, quint32& value)
{
    uchar bytes[4];
    if (at < 0 || !file.seek(at) || file.read(reinterpret_cast<char*>(bytes), 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

// Skips a UTF-8 byte order mark and blanks; a block of nothing but blanks is refused.
bool beginsLikeXml(const QByteArray& data)
{
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return i < data.size() && data[i] == '<';
}

struct Trailer {
    qint64 settingsAt = 0, settingsLength = 0, bookAt = 0, bookLength = 0;
};

// The two XML blocks' places, or false when the lengths do not fit the file.
bool readTrailer(QFile& file, Trailer& trailer)
{
    // For a file of 1000 bytes with a = 100, the settings start at 896 and b is read at 892; with
    // b = 300 the book starts at 592. Limiting a to size - 8 leaves room for the second length.
    const qint64 size = file.size();
    quint32 a = 0, b = 0;
    if (size < 8 || !readLengthAt(file, size - 4, a) || a > size - 8 || a > OldProjectFile::MaxXmlBytes)
        return false;
    trailer.settingsLength = a;
    trailer.settingsAt = size - 4 - a;
    if (!readLengthAt(file, trailer.settingsAt - 4, b) || b > trailer.settingsAt - 4 || b > OldProjectFile::MaxXmlBytes)
        return false;
    trailer.bookLength = b;
    trailer.bookAt = trailer.settingsAt - 4 - b;
    return true;
}

} // namespace

// Treats both slashes as separators, so "a\b\pic.jpg" gives "pic.jpg"; a path ending in a
// separator gives an empty text.
QString OldFileNameOf(const QString& stored)
{
    QString name = stored;
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool OldProjectFile::IsOldProjectFile(const QString& path)
{
    QFile file(path);
    Trailer trailer;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !readTrailer(file, trailer)
        || trailer.settingsLength == 0)
        return false;
    file.seek(trailer.settingsAt);
    return beginsLikeXml(file.read(qMin<qint64>(trailer.settingsLength, 256)));
}

OldProjectFile::OldProjectFile(const QString& path)
    : m_file(path)
{
    Trailer trailer;
    // Read by seeking from block to block: a read buffer would be refilled, and thrown away, at every seek.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !readTrailer(m_file, trailer))
        throw PackageError(QStringLiteral("The old project's trailer does not fit the file."), "LANG_OPEN_DAMAGED");
    m_resourceEnd = trailer.bookAt;
    // Twice the file's size plus a fixed allowance, so several copies of one block are possible,
    // but not without limit.
    m_budget = 2 * m_file.size() + WriteAllowance;
    m_file.seek(trailer.settingsAt);
    m_settings = m_file.read(trailer.settingsLength);
    m_file.seek(trailer.bookAt);
    m_book = m_file.read(trailer.bookLength);
    if (m_settings.size() != trailer.settingsLength || m_book.size() != trailer.bookLength)
        throw PackageError(QStringLiteral("The old project's XML blocks cannot be read."), "LANG_OPEN_DAMAGED");
}

bool OldProjectFile::readLength(qint64 at, quint32& value) { return readLengthAt(m_file, at, value); }

// pos is the block's end, just behind its length field. With pos 1000 and a stored length of 200,
// the data starts at 796. size counts the field too, so it must be 204, or 0 when it is not known.
bool OldProjectFile::CopyByLength(qint64 pos, qint64 size, const QString& target, const QString& what)
{
    quint32 length = 0;
    if (pos < 4 || pos > m_resourceEnd || !readLength(pos - 4, length) || length > pos - 4
        || (size != 0 && size != qint64(length) + 4)) {
        core::WriteLog(QStringLiteral("Skipped the %1 block: it does not fit the file.").arg(what));
        return false;
    }
    return copy(pos - 4 - length, length, target, what);
}

// Here size is required and must match the stored length plus 4; unlike in CopyByLength, 0 is
// refused.
bool OldProjectFile::CopyBySize(qint64 pos, qint64 size, const QString& target, const QString& what)
{
    quint32 length = 0;
    if (size < 4 || pos > m_resourceEnd || size > pos || !readLength(pos - 4, length) || qint64(length) != size - 4) {
        core::WriteLog(QStringLiteral("Skipped the %1 block: it does not fit the file.").arg(what));
        return false;
    }
    return copy(pos - size, size - 4, target, what);
}

bool OldProjectFile::copy(qint64 from, qint64 length, const QString& target, const QString& what)
{
    // Checked before anything is written. Going over the budget removes the files written so far
    // and ends the opening, whereas a block that does not fit or cannot be written is only
    // skipped.
    if (length > RemainingBudget()) {
        for (const QString& written : std::as_const(m_writtenFiles))
            QFile::remove(written);
        m_writtenFiles.clear();
        throw PackageError(QStringLiteral("The old project's blocks would write more than %1 bytes (at the %2 block).")
                               .arg(m_budget)
                               .arg(what),
            "LANG_OPEN_DAMAGED");
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes through a link; a link planted at the target goes first.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    QSaveFile out(target);
    // Without the fallback, a failed copy leaves no half-written target.
    out.setDirectWriteFallback(false);
    bool ok = out.open(QIODevice::WriteOnly) && m_file.seek(from);
    for (qint64 left = length; ok && left > 0;) {
        const QByteArray chunk = m_file.read(qMin(left, Chunk));
        // An empty read means the data ended early; it stops the loop, which would otherwise never
        // finish.
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        left -= chunk.size();
    }
    if (!ok || !out.commit()) {
        out.cancelWriting();
        core::WriteLog(QStringLiteral("Skipped the %1 block: it cannot be written to %2.").arg(what, target));
        return false;
    }
    // Only committed blocks count against the budget.
    m_written += length;
    m_writtenFiles.insert(target);
    return true;
}

} // namespace projectfile
