#include "tools/player/playerbook.h"

#include "core/folderzip.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace player {

namespace {

constexpr qint64 MaxBookBytes = qint64(4) * 1024 * 1024 * 1024;

// The archive [offset, offset + size) of `file` unpacked into folder/book, which must then hold a start page.
// It is read where it lies in the file: no copy of it is made first.
bool unpackArchive(const QString& file, qint64 offset, qint64 size, const QString& folder, QString& reason)
{
    const qint64 room = QStorageInfo(folder).bytesAvailable();
    const qint64 limit = room > 0 ? qMin(MaxBookBytes, room) : MaxBookBytes;
    if (!core::UnzipToFolder(file, offset, size, folder + QStringLiteral("/book"), limit)) {
        reason = QStringLiteral("the book's archive is damaged, too large or names a file outside its folder");
        return false;
    }
    if (!QFileInfo(folder + QStringLiteral("/book/index.html")).isFile()) {
        reason = QStringLiteral("the book has no start page");
        return false;
    }
    return true;
}

} // namespace

bool UnpackPlayerBook(const QString& self, const QString& folder, core::BookPayload& payload, QString& reason)
{
    if (!core::ReadBookPayload(self, payload, &reason))
        return false;
    return unpackArchive(self, payload.zipOffset, payload.zipSize, folder, reason);
}

bool UnpackSingleBookFile(const QString& file, const QString& folder, QString& reason)
{
    qint64 offset = 0, size = 0;
    if (!QFileInfo(file).isFile()) {
        reason = QStringLiteral("no such book file: ") + file;
        return false;
    }
    if (!core::ReadSingleBookFile(file, offset, size, &reason))
        return false;
    return unpackArchive(file, offset, size, folder, reason);
}

QString BookFileArgument(const QStringList& arguments)
{
    // Screen savers are also started with "/s", "/c" or "/p" (and "/p:1234"): switches, not files.
    static const QRegularExpression screenSaverSwitch(
        QStringLiteral("^/[scp](:.*)?$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'-') && !screenSaverSwitch.match(argument).hasMatch())
            return argument;
    }
    return {};
}

bool IsScreenSaverStart(const QString& programPath, const QStringList& arguments)
{
    return programPath.endsWith(QStringLiteral(".scr"), Qt::CaseInsensitive)
        || arguments.contains(QStringLiteral("--screensaver"));
}

} // namespace player
