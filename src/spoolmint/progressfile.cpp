/*
 * Locates, writes and reads the four-byte progress file, turns its value into a percent and tests
 * its lock.
 */
#include "spoolmint/progressfile.h"

#include "core/pathgetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/file.h>

namespace spoolmint {

QString ProgressFilePath()
{
    QString user = core::UserDataFolder();
    // Without the trim, path() of "/d/orlanta/user/" would be that same folder, not its parent
    // "/d/orlanta".
    while (user.endsWith(u'/'))
        user.chop(1);
    const QString folder = QFileInfo(user).path() + QStringLiteral("/~~oxprinter~~/");
    QDir().mkpath(folder);
    return folder + QStringLiteral("orlprinterpg");
}

bool WriteProgressValue(const QString& file, quint32 value)
{
    QFile progress(file);
    // ReadWrite keeps the old content; WriteOnly would truncate the file and let a reader meet it
    // empty.
    if (!progress.open(QIODevice::ReadWrite))
        return false;
    char bytes[4];
    qToLittleEndian(value, bytes);
    return progress.write(bytes, 4) == 4 && progress.flush();
}

quint32 ReadProgressValue(const QString& file, bool* ok)
{
    QFile progress(file);
    const bool opened = progress.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return 0;
    const QByteArray bytes = progress.read(4);
    return bytes.size() == 4 ? qFromLittleEndian<quint32>(bytes.constData()) : 100u;
}

int ConversionPercent(quint32 value, qint64 expectedSize)
{
    if (value == JobFinished)
        return 100;
    const qint64 expected = expectedSize > 0 ? expectedSize : 102400;
    // With 102400 expected, 51200 gives 50, while 102400 gives 98, since 100 is kept for
    // JobFinished.
    return int(std::clamp<qint64>(qint64(value) * 100 / expected, 0, 98));
}

qint64 ExpectedSize(const QString& source)
{
    QFile file(source);
    return file.open(QIODevice::ReadOnly) ? file.size() : UnknownSourceSize;
}

bool ProgressFileReleased(const QString& file)
{
    QFile progress(file);
    if (!progress.open(QIODevice::ReadOnly))
        return false;
    const int fd = progress.handle();
    // LOCK_NB makes a held lock fail at once, so the watcher is not blocked; a lock gained here is
    // dropped again immediately.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    ::flock(fd, LOCK_UN);
    return true;
}

} // namespace spoolmint
