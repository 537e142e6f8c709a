/*
 * Appends time-stamped lines to a text file and keeps older files under higher numbers. InitLog
 * rotates the files and then installs the global TOrlLog; before that, and after FinalizeLog, the
 * free WriteLog drops its text. The mutex guards the file append but not the global pointer, so
 * InitLog and FinalizeLog need a moment when no other thread logs.
 */
#include "core/orllog.h"

#include "core/foldertree.h"
#include "core/pathgetter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>

namespace core {

namespace {
std::mutex& writeMutex()
{
    static std::mutex m;
    return m;
}
std::unique_ptr<TOrlLog>& globalLogPtr()
{
    static std::unique_ptr<TOrlLog> log;
    return log;
}
QString logFile(const QString& folder, int n) { return folder + QStringLiteral("log%1.txt").arg(n); }
}

TOrlLog::TOrlLog(const QString& fileName)
    : m_fileName(fileName)
{
    QFile file(fileName);
    // WriteOnly truncates, so a file that already exists must not be opened here.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
}

QString FormatLogLine(const QString& text)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("    ") + text;
}

void TOrlLog::WriteLog(const QString& text)
{
    if (!m_enabled)
        return;
    // The line is stamped before the lock is taken, so lines of two threads may stand slightly out
    // of time order.
    const QByteArray line = (FormatLogLine(text) + u'\n').toUtf8();
    std::lock_guard lock(writeMutex());
    QFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}

TOrlLog* GlobalLog() { return globalLogPtr().get(); }

void WriteLog(const QString& text)
{
    if (TOrlLog* log = GlobalLog())
        log->WriteLog(text);
}

QString LogFolder() { return UserDataFolder() + QStringLiteral("Log/"); }

void RotateLogFiles(const QString& logFolder)
{
    // Runs downwards because QFile::rename does not overwrite: with log1 and log2 present, log2
    // moves to log3 first and frees its name for log1.
    for (int n = 10; n >= 1; --n) {
        const QString file = logFile(logFolder, n);
        if (!QFile::exists(file))
            continue;
        if (n == 10)
            QFile::remove(file);
        else
            QFile::rename(file, logFile(logFolder, n + 1));
    }
}

bool RemoveFolderTree(const QString& folder) { return DeleteFolderTree(folder); }

void InitLog()
{
    const QString folder = LogFolder();
    QDir().mkpath(folder);
    RotateLogFiles(folder);
    if (QFileInfo(folder).isDir())
        globalLogPtr() = std::make_unique<TOrlLog>(logFile(folder, 1));
}

void FinalizeLog() { globalLogPtr().reset(); }

} // namespace core
