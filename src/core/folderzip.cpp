#include "core/folderzip.h"

#include "core/orllog.h"
#include "core/ziparchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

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

bool refuse(const QString& archive, const QString& why)
{
    WriteLog(QStringLiteral("[Unzip]: %1: %2").arg(archive, why));
    return false;
}

} // namespace

bool UnzipToFolder(const QString& archive, const QString& targetFolder, qint64 maxTotalBytes)
{
    QString error;
    const auto zip = ZipArchive::openForReading(archive, &error);
    if (!zip)
        return refuse(archive, error);
    QString target = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
    if (!QDir().mkpath(target))
        return refuse(archive, QStringLiteral("cannot create %1").arg(target));
    target = QFileInfo(target).canonicalFilePath();

    // Check every entry before anything is written.
    struct Planned {
        int index;
        QStringList parts;
        bool directory;
    };
    QList<Planned> plan;
    qint64 declared = 0;
    for (int i = 0; i < zip->count(); ++i) {
        const ZipArchive::Entry e = zip->entry(i);
        if (e.kind == ZipArchive::EntryKind::Symlink || e.kind == ZipArchive::EntryKind::Other)
            return refuse(archive, QStringLiteral("the entry \"%1\" is not a file or folder").arg(e.name));
        QStringList parts;
        if (!safeParts(e.name, parts))
            return refuse(archive, QStringLiteral("the entry \"%1\" lies outside the folder").arg(e.name));
        if (!noLinksBelow(target, parts))
            return refuse(archive, QStringLiteral("the entry \"%1\" passes through a link").arg(e.name));
        declared += e.size;
        if (declared > maxTotalBytes)
            return refuse(archive, QStringLiteral("the archive unpacks to more than %1 bytes").arg(maxTotalBytes));
        plan << Planned { i, parts, e.kind == ZipArchive::EntryKind::Directory };
    }

    qint64 written = 0;
    for (const Planned& p : plan) {
        const QString path = target + u'/' + p.parts.join(u'/');
        if (p.directory) {
            if (!p.parts.isEmpty() && !QDir().mkpath(path))
                return refuse(archive, QStringLiteral("cannot create %1").arg(path));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !noLinksBelow(target, p.parts))
            return refuse(archive, QStringLiteral("cannot create the folder of %1").arg(path));
        QSaveFile out(path);
        out.setDirectWriteFallback(false);
        if (!out.open(QIODevice::WriteOnly))
            return refuse(archive, QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
        if (!zip->extractTo(p.index, out, maxTotalBytes - written, &error))
            return refuse(archive, error);
        written += out.size();
        if (!out.commit())
            return refuse(archive, QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    }
    return true;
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
