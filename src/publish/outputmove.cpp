/*
 * Merges one folder tree into another, entry by entry, with a rename where that works and a copy
 * where the two lie on different file systems. MoveIntoOutput makes the target folder and hands
 * over to moveFolder, which calls itself for folders found on both sides and gives files and links
 * to moveFile. The first failure ends the walk and leaves its path in `failed`; what was moved
 * before it stays in the output.
 */
#include "publish/outputmove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace publish {

namespace {

// rename(2): replaces a file (or a link) at the target in one step, never following it.
std::error_code renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return error;
}

// The one rename error that a copy can get round; with any other the move fails at once.
bool isOtherFileSystem(const std::error_code& error) { return error == std::errc::cross_device_link; }

bool copyThroughTemporary(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The template is the target's own path, so the temporary file lies in the target's folder and
    // the rename at the end stays within one file system. Each early return leaves its removal to
    // the destructor.
    QTemporaryFile out(to + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
    out.setPermissions(in.permissions());
    if (!out.flush())
        return false;
    out.close();
    if (renameOver(out.fileName(), to))
        return false;
    // The file now bears the target's name, so the destructor has nothing left to remove.
    out.setAutoRemove(false);
    return true;
}

bool moveFile(const QFileInfo& source, const QString& target, QString* failed)
{
    // isDir() follows links, hence the second test: a link to a folder is itself replaced, a real
    // folder is refused.
    const QFileInfo existing(target);
    if (existing.isDir() && !existing.isSymLink()) {
        *failed = target;
        return false;
    }
    const std::error_code error = renameOver(source.filePath(), target);
    if (!error || (isOtherFileSystem(error) && copyThroughTemporary(source.filePath(), target)))
        return true;
    *failed = target;
    return false;
}

bool moveFolder(const QString& from, const QString& to, QString* failed)
{
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        // A link to a folder also answers true to isDir(); it goes to moveFile as an entry of its
        // own, so the walk never descends through it.
        if (!entry.isDir() || entry.isSymLink()) {
            if (!moveFile(entry, target, failed))
                return false;
            continue;
        }
        const QFileInfo existing(target);
        if (existing.isSymLink() || (existing.exists() && !existing.isDir())) {
            *failed = target;
            return false;
        }
        if (!existing.exists()) {
            const std::error_code error = renameOver(entry.filePath(), target);
            if (!error)
                continue;
            if (!isOtherFileSystem(error)) {
                *failed = target;
                return false;
            }
            // Across file systems the folder is made empty here and filled by the call below.
            if (!QDir().mkdir(target)) {
                *failed = target;
                return false;
            }
        }
        if (!moveFolder(entry.filePath(), target, failed))
            return false;
    }
    return true;
}

} // namespace

bool MoveIntoOutput(const QString& stagingFolder, const QString& outputFolder, QString* failed)
{
    QString ignored;
    QString& where = failed ? *failed : ignored;
    const QString to = QDir::cleanPath(outputFolder);
    if (!QDir().mkpath(to)) {
        where = to;
        return false;
    }
    return moveFolder(QDir::cleanPath(stagingFolder), to, &where);
}

} // namespace publish
