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
    const QString name = QFileInfo(Path).completeBaseName();
    const qsizetype cut = name.indexOf(QStringLiteral("_{"));
    return cut < 0 ? QString() : name.left(cut);
}

QString GetAbsoluteResourcePath(const QString& Path) { return GetAbsoluteResourcePath(Path, GetWorkFolder(true)); }

QString GetAbsoluteResourcePath(const QString& Path, const QString& WorkFolder)
{
    if (Path.isEmpty() || HasDrive(Path) || IsUrl(Path))
        return Path;
    QString relative = Path;
    relative.replace(u'\\', u'/');
    return WorkFolder + relative;
}

QStringList ListFiles(const QString& Folder, const QString& Mask)
{
    const QDir dir(Folder);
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
    const QString first = list.Count() > 0 && list.Item(0) ? list.Item(0)->Path : QString();
    bool dropped = false;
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
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace core
