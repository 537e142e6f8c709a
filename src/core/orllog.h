#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

namespace core {

// The program's one diagnostic log. Writing never fails and never reports: each line opens, appends and
// closes the file, so a missing or locked file just loses the line. A process-wide lock keeps lines of
// several threads whole.
class TOrlLog {
public:
    explicit TOrlLog(const QString& fileName);
    void WriteLog(const QString& text);
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    bool m_enabled = true;
};

// Null before InitLog and after FinalizeLog.
TOrlLog* GlobalLog();
void WriteLog(const QString& text);

// Creates Log/ under the user data folder, rotates log1..log10 and opens log1.txt.
void InitLog();
void FinalizeLog();
QString LogFolder();
// log10 is deleted, every other log<n> moves to log<n+1>; gaps stay.
void RotateLogFiles(const QString& logFolder);
bool RemoveFolderTree(const QString& folder);

// "YYYY-MM-DD HH:NN:SS" + four blanks + text.
QString FormatLogLine(const QString& text);

} // namespace core
