/*
 * Helpers around the files of a project: names and digests, the check on which resource paths may
 * be read, folder listing, the click guard and the list of recent projects. A reference goes
 * through ConfineResourcePath, which resolves links, compares the result with the work and program
 * folders and then, for the open project only, allows absolute paths elsewhere.
 * GetAbsoluteResourcePath is the same check with a log entry for refusals. The click guard keeps
 * its time in LastActionTime, shared by all callers.
 */
#include "core/bookhelpers/projectfiles.h"

#include "core/config/textxml.h"
#include "core/config/userfile.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace core {

QString Md5Hex(const QString& Text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Text.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

QString GetSourceBaseName(const QString& Path)
{
    // Only the last extension is removed: "a.b_{1}.png" gives "a.b", and "a.png" without the mark
    // gives an empty text.
    const QString name = QFileInfo(Path).completeBaseName();
    const qsizetype cut = name.indexOf(QStringLiteral("_{"));
    return cut < 0 ? QString() : name.left(cut);
}

QString GetAbsoluteResourcePath(const QString& Path) { return GetAbsoluteResourcePath(Path, GetWorkFolder(true)); }

namespace {

// The path with its links resolved; for a path not (yet) there, its nearest existing folder resolved with
// the rest of the path after it.
QString resolvedResourcePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    QString existing = QDir::cleanPath(path);
    // Climbs one folder at a time until something exists; the root ends the climb.
    while (!existing.isEmpty() && existing != QLatin1String("/") && !QFileInfo::exists(existing)) {
        if (QFileInfo(existing).isSymLink())
            return {}; // a dangling link may be made to lead anywhere before it is read
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    // If only /w exists, /w/a/b.png is cut to /w, and "/a/b.png" is put after the folder that /w
    // really leads to. The outer cleanPath removes the doubled slash.
    return QDir::cleanPath(canonical + u'/' + QDir::cleanPath(path).mid(existing.size()));
}

bool liesBelow(const QString& resolved, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString root = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical; // not made yet
    // The slash keeps /work2 from counting as below /work. The folder itself does not count
    // either.
    return resolved.startsWith(root + u'/');
}

} // namespace

QString ConfineResourcePath(const QString& Path, const QString& WorkFolder, ResourceTrust Trust, bool& Refused)
{
    Refused = false;
    if (Path.isEmpty() || IsUrl(Path))
        return Path;
    QString path = Path;
    path.replace(u'\\', u'/');
    const bool rooted = HasDrive(path);
    const QString absolute = rooted ? path : WorkFolder + path;
    // A path with a drive that is no absolute path on this system stays unresolved and so fails
    // the folder test below.
    const QString resolved = QDir::isAbsolutePath(absolute) ? resolvedResourcePath(absolute) : QString();
    // Links are resolved for the comparison only; the caller gets the path as it was written.
    if (!resolved.isEmpty() && (liesBelow(resolved, WorkFolder) || liesBelow(resolved, ExeFolder())))
        return absolute;
    // The user's own file: a real root (no drive of another system) that does not name the work folder, not
    // even on the way.
    const QString root = QDir::cleanPath(WorkFolder) + u'/';
    // The raw text is tested as well as the cleaned one: with work folder /w, "/w/../x" shows its
    // detour only before cleaning, "/x/../w/y" names the folder only after it.
    if (Trust == ResourceTrust::OpenProject && rooted && QDir::isAbsolutePath(path) && !path.startsWith(root)
        && !(QDir::cleanPath(path) + u'/').startsWith(root))
        return absolute;
    Refused = true;
    return {};
}

QString ConfineResourcePath(const QString& Path, const QString& WorkFolder, ResourceTrust Trust)
{
    bool refused = false;
    return ConfineResourcePath(Path, WorkFolder, Trust, refused);
}

QString GetAbsoluteResourcePath(const QString& Path, const QString& WorkFolder)
{
    bool refused = false;
    const QString path = ConfineResourcePath(Path, WorkFolder, ResourceTrust::OpenProject, refused);
    if (refused)
        WriteLog(QStringLiteral("Refused a file outside the project: ") + Path);
    return path;
}

QStringList ListFiles(const QString& Folder, const QString& Mask)
{
    const QDir dir(Folder);
    // entryList gives an empty list for a missing folder too, so the difference has to be raised
    // here.
    if (!dir.exists())
        throw std::runtime_error(QStringLiteral("folder not found: %1").arg(Folder).toStdString());
    return dir.entryList({ Mask }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool IsClickAllowed()
{
    return IsClickAllowed([] { return QDateTime::currentMSecsSinceEpoch(); });
}

bool IsClickAllowed(const std::function<qint64()>& NowMs)
{
    const qint64 now = NowMs();
    // A gap of 999 ms is refused, 1000 ms is allowed. A refused click does not renew the stamp, so
    // repeated clicking does not prolong the wait.
    if (now - LastActionTime < 1000)
        return false;
    LastActionTime = now;
    return true;
}

} // namespace core

namespace core {

bool CleanRecentProjects()
{
    TTextXml list;
    const QString path = GetRecentProjectsPath();
    const bool loaded = LoadUserFile(list, path);
    // Taken before anything is deleted, because the entry itself may go in the loop.
    const QString first = list.Count() > 0 && list.Item(0) ? list.Item(0)->Path : QString();
    bool dropped = false;
    // Backwards, so that deletions leave the indexes ahead valid. The paths A, B, A become A, B
    // when both files exist; repeats of B would stay.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TTextXmlItem* item = list.Item(i);
        if (!item || !QFileInfo::exists(item->Path) || (i > 0 && item->Path == first)) {
            list.Delete(i);
            dropped = true;
        }
    }
    // Run at every start: a list that lost nothing is not written again (a safe write waits for the disk).
    if (loaded && !dropped)
        return true;
    try {
        list.SaveToFile(path);
        return true;
    } catch (const ModelError& error) {
        WriteLog(QStringLiteral("recent projects not saved: %1").arg(error.message()));
        return false;
    }
}

bool IsValidLanguageCode(const QString& Code)
{
    if (Code.isEmpty() || Code.size() > 16)
        return false;
    for (const QChar c : Code) {
        // The ranges are compared by code unit, so accented letters fail, as do dots and slashes:
        // "zh-CN" passes, "../x" does not.
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace core
