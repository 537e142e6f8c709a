/*
 * Works on paths as plain text with "/" as the separator, and fetches a few folder locations from
 * other modules. The parent and last-name helpers build on ExcludeTrailingSeparator, so a path
 * gives the same result with or without a trailing slash. IsPageImageFile can also look into the
 * file itself when the name alone is not to decide.
 */
#include "core/orlutils.h"

#include "core/pathgetter.h"
#include "platform/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace core {

QString NewGuidString() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool HasDrive(const QString& path)
{
    if (path.startsWith(u'/'))
        return true;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return true;
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

QString IncludeTrailingSeparator(const QString& folder)
{
    // An empty folder stays empty; adding a slash would turn it into the root.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString ExcludeTrailingSeparator(const QString& path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString GetParentFolder(const QString& path)
{
    const QString p = ExcludeTrailingSeparator(path);
    const qsizetype slash = p.lastIndexOf(u'/');
    // For "/a/b/" the trimmed "/a/b" has its last slash at 2, so left(3) gives "/a/". The root is
    // its own parent, so a climb that waits for an empty result would not end at "/".
    return slash < 0 ? QString() : p.left(slash + 1);
}

QString GetLastFolderName(const QString& path)
{
    const QString p = ExcludeTrailingSeparator(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

bool IsUrl(const QString& text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QString GetMyDocumentsFolder() { return ExcludeTrailingSeparator(platform::DocumentsFolder()); }

QString GetPersonalFolderFromRegistry()
{
    return IncludeTrailingSeparator(ReadShellFolderValue(QStringLiteral("Personal")));
}

QString ReadShellFolderValue(const QString& name)
{
    return platform::RegReadString(platform::RegistryRoot::CurrentUser,
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"), name);
}

QString GetTempFolder() { return TempFolder(); }

QString LowerExtension(const QString& fileName)
{
    // The folder part is removed first so that its dots do not count: "/a.b/c" has no extension.
    // "x.tar.gz" gives ".gz" and "x." gives ".".
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

bool IsSwfFile(const QString& fileName) { return LowerExtension(fileName) == QLatin1String(".swf"); }

bool IsPageImageFile(const QString& fileName, bool ByNameOnly)
{
    const QString ext = LowerExtension(fileName);
    static const QStringList notImages { QStringLiteral(".flv"), QStringLiteral(".swf"), QStringLiteral(".pdf"),
        QStringLiteral(".mp4"), QStringLiteral(".mp3"), QStringLiteral(".f4v") };
    // These names are refused in both modes, before any file is opened.
    if (ext.isEmpty() || ext == QLatin1String(".") || notImages.contains(ext))
        return false;
    if (ByNameOnly) {
        static const QStringList images { QStringLiteral(".jpeg"), QStringLiteral(".jpg"), QStringLiteral(".png"),
            QStringLiteral(".bmp"), QStringLiteral(".gif") };
        return images.contains(ext);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(2);
    if (head.size() < 2)
        return false;
    // The first byte is the low one: bytes FF D8 give 0xD8FF, which is in the list. The quint8
    // casts keep bytes from 0x80 up from turning negative where char is signed.
    const quint16 magic = quint16(quint8(head[0]) | (quint8(head[1]) << 8));
    static const quint16 known[] = { 0x050A, 0x4238, 0x4947, 0x4949, 0x4D42, 0x5089, 0xA659, 0xD8FF, 0xDA01 };
    for (quint16 k : known) {
        if (magic == k)
            return true;
    }
    return false;
}

} // namespace core
