#include "core/folderzip.h"

#include "core/orllog.h"
#include "core/ziparchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace core {

namespace {

// The entry's path parts below the target; false when the name is absolute or climbs out.
bool safeParts(const QString& entryName, QStringList& parts)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return false;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return false;
            parts.removeLast();
            continue;
        }
        parts << part;
    }
    return !parts.isEmpty() || entryName.endsWith(u'/') || entryName.endsWith(u'\\');
}

// True when no existing part of the path below the target is a symbolic link (or, but for the last
// part, anything other than a folder).
bool noLinksBelow(const QString& target, const QStringList& parts)
{
    QString path = target;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += u'/' + parts[i];
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return true;
        if (S_ISLNK(st.st_mode) || (i + 1 < parts.size() && !S_ISDIR(st.st_mode)))
            return false;
    }
    return true;
}

bool refuse(
    const QString& archive, const QString& why, UnzipFailure* failure, UnzipFailure kind = UnzipFailure::Damaged)
{
    WriteLog(QStringLiteral("[Unzip]: %1: %2").arg(archive, why));
    if (failure)
        *failure = kind;
    return false;
}

// Unpacks one entry beside its target and renames it over the target, so that a failed entry never
// leaves a cut file under the real name. No sync to disk: these are unpacked copies, and syncing every
// small file made unpacking a project many times slower.
bool extractFile(
    const ZipArchive& zip, int index, int permissions, const QString& path, qint64 maxBytes, QString& error)
{
    const QString temporary = path + QStringLiteral(".unzipping");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    ::unlink(temporaryName.constData());
    // Created afresh, never through a link that someone left under that name.
    // The stored permissions less the umask, as open applies it; the owner always reads and writes, and
    // setuid, setgid and sticky never come from an archive.
    const mode_t mode = permissions < 0 ? 0644 : mode_t((permissions & 0777) | 0600);
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    QFile out;
    if (fd < 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    const bool ok = zip.extractTo(index, out, maxBytes, &error);
    out.close();
    if (ok && out.error() == QFileDevice::NoError
        && ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    if (ok)
        error = QStringLiteral("cannot write %1").arg(path);
    QFile::remove(temporary);
    return false;
}

// `zip` opened from `archive`, or null with the `error` of opening it.
bool unzipInto(const ZipArchive* zip, const QString& archive, const QString& openError, const QString& targetFolder,
    qint64 maxTotalBytes, UnzipFailure* failure)
{
    if (failure)
        *failure = UnzipFailure::None;
    if (!zip)
        return refuse(archive, openError, failure);
    QString error;
    QString target = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
    if (!QDir().mkpath(target))
        return refuse(archive, QStringLiteral("cannot create %1").arg(target), failure);
    target = QFileInfo(target).canonicalFilePath();
    const qint64 free = FreeSpaceAt(target);

    // Check every entry before anything is written.
    struct Planned {
        int index;
        QStringList parts;
        bool directory;
        int permissions;
        qint64 size;
    };
    QList<Planned> plan;
    qint64 declared = 0;
    for (int i = 0; i < zip->count(); ++i) {
        const ZipArchive::Entry e = zip->entry(i);
        if (e.kind == ZipArchive::EntryKind::Symlink || e.kind == ZipArchive::EntryKind::Other)
            return refuse(archive, QStringLiteral("the entry \"%1\" is not a file or folder").arg(e.name), failure);
        QStringList parts;
        if (!safeParts(e.name, parts))
            return refuse(archive, QStringLiteral("the entry \"%1\" lies outside the folder").arg(e.name), failure);
        if (!noLinksBelow(target, parts))
            return refuse(archive, QStringLiteral("the entry \"%1\" passes through a link").arg(e.name), failure);
        // Compared before adding, so that no declared size can wrap the sum round.
        if (e.size > maxTotalBytes - declared)
            return refuse(archive, QStringLiteral("the archive unpacks to more than %1 bytes").arg(maxTotalBytes),
                failure, UnzipFailure::TooLarge);
        declared += e.size;
        if (free >= 0 && declared > free)
            return refuse(archive,
                QStringLiteral("the archive unpacks to more than the %1 bytes free in %2").arg(free).arg(target),
                failure, UnzipFailure::NoSpace);
        plan << Planned { i, parts, e.kind == ZipArchive::EntryKind::Directory, e.permissions, e.size };
    }

    // Each entry may write what it declared and no more, so the checks above bound what is written.
    QSet<QString> madeFolders;
    for (const Planned& p : plan) {
        const QString path = target + u'/' + p.parts.join(u'/');
        if (p.directory) {
            if (!p.parts.isEmpty() && !QDir().mkpath(path))
                return refuse(archive, QStringLiteral("cannot create %1").arg(path), failure);
            continue;
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!madeFolders.contains(folder)) {
            if (!QDir().mkpath(folder))
                return refuse(archive, QStringLiteral("cannot create the folder of %1").arg(path), failure);
            madeFolders.insert(folder);
        }
        if (!noLinksBelow(target, p.parts))
            return refuse(archive, QStringLiteral("cannot create the folder of %1").arg(path), failure);
        if (!extractFile(*zip, p.index, p.permissions, path, p.size, error))
            return refuse(archive, error, failure);
    }
    return true;
}

} // namespace

qint64 FreeSpaceAt(const QString& folder)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    const quint64 bytes = quint64(st.f_bavail) * st.f_frsize;
    return bytes > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

bool UnzipToFolder(const QString& archive, const QString& targetFolder, qint64 maxTotalBytes, UnzipFailure* failure)
{
    QString error;
    const auto zip = ZipArchive::openForReading(archive, &error);
    return unzipInto(zip.get(), archive, error, targetFolder, maxTotalBytes, failure);
}

bool UnzipToFolder(const QString& file, qint64 offset, qint64 length, const QString& targetFolder, qint64 maxTotalBytes,
    UnzipFailure* failure)
{
    QString error;
    const auto zip = ZipArchive::openForReading(file, offset, length, &error);
    return unzipInto(zip.get(), file, error, targetFolder, maxTotalBytes, failure);
}

bool ZipFolder(int rootMode, const QString& folder, const QString& archive, int packLevel)
{
    const QFileInfo root(folder);
    if (folder.isEmpty() || !root.isDir())
        return false;
    const QString base = root.canonicalFilePath();
    const QString self = QFileInfo(archive).absoluteFilePath();
    const QString selfCanonical = QFileInfo(archive).canonicalFilePath();
    const QString prefix = rootMode == 1 ? QString() : base.mid(1) + u'/';

    QString error;
    const auto zip = ZipArchive::create(archive, &error);
    if (!zip) {
        WriteLog(QStringLiteral("[Zip]: %1").arg(error));
        return false;
    }
    QDirIterator it(
        base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        struct stat st;
        if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0
            || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) || info.absoluteFilePath() == self
            || info.absoluteFilePath() == selfCanonical)
            continue;
        entries << info.absoluteFilePath();
    }
    entries.sort();
    for (const QString& path : entries) {
        const QString name = prefix + path.mid(base.size() + 1);
        const QFileInfo info(path);
        const bool ok = info.isDir() ? zip->addDirectory(name + u'/') : zip->addFile(name, path, packLevel);
        if (!ok) {
            WriteLog(QStringLiteral("[Zip]: %1: %2").arg(path, zip->errorString()));
            return false;
        }
    }
    if (!zip->commit(&error)) {
        WriteLog(QStringLiteral("[Zip]: %1").arg(error));
        return false;
    }
    return true;
}

} // namespace core
