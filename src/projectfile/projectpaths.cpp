/*
 * Holds the path rules for project packages: how references are written, made absolute and kept
 * inside a folder, and how a typed name or a given path leads to a project file. Apart from asking
 * the file system about links and existing files, the functions work on text alone and create
 * nothing.
 */
#include "projectfile/projectpaths.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"

#include <QDir>
#include <QFileInfo>

namespace projectfile {

QString NormalizeProjectPath(const QString& path)
{
    // QString::replace works in place, so it gets a copy.
    QString result = path;
    return result.replace(u'\\', u'/');
}

bool IsLocalReference(const QString& text) { return !core::IsUrl(text); }

QString RestoreReference(const QString& text, const QString& workFolder)
{
    if (text.isEmpty() || !IsLocalReference(text))
        return text;
    const QString path = NormalizeProjectPath(text);
    // Plain concatenation, so workFolder must end with a separator: "img\a.png" under "/w/" gives
    // "/w/img/a.png".
    return core::HasDrive(path) ? path : workFolder + path;
}

bool LiesInside(const QString& path, const QString& folder)
{
    // The added "/" keeps "/work2" from passing as inside "/work"; the folder itself does not
    // count as inside either.
    const QString root = QDir::cleanPath(folder) + u'/';
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(root))
        return false;
    // A link anywhere on the way may lead out: compare the existing part with links resolved.
    QString existing = clean;
    // Climbs to the nearest part that exists. A dangling link does not count as existing, so it is
    // tested for separately and stops the climb; its canonical path is then empty and the answer
    // is false.
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink())
        existing = QFileInfo(existing).path();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // With only "/w" present, "/w/a/b.png" climbs to "/w", which is shorter than "/w/".
    if (canonicalRoot.isEmpty() || existing.size() < root.size())
        return true; // nothing inside exists yet, so nothing can lead out
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return !canonical.isEmpty() && (canonical + u'/').startsWith(canonicalRoot + u'/');
}

QString ConfineReference(const QString& text, const QString& workFolder, bool& refused)
{
    return core::ConfineResourcePath(text, workFolder, core::ResourceTrust::Stranger, refused);
}

bool IsValidProjectName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // Two dots are refused wherever they stand, so "a..b" is no valid name.
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed.contains(QLatin1String("..")))
        return false;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : trimmed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c))
            return false;
    }
    return true;
}

QString ProjectBaseName(const QString& typedName)
{
    const QString trimmed = typedName.trimmed();
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    // Only the last extension goes, and a leading dot is no extension: "a.b.pw" gives "a.b",
    // ".book" stays whole.
    return dot > 0 ? trimmed.left(dot) : trimmed;
}

QString ProjectTargetPath(const QString& typedName, bool toManager, const QString& chosenFolder)
{
    const QString name = ProjectBaseName(typedName);
    const QString folder = toManager ? core::UserDataFolder() + QStringLiteral("project/")
                                     : core::IncludeTrailingSeparator(NormalizeProjectPath(chosenFolder.trimmed()));
    // "Trip.pw" typed for the chosen folder "C:\Books" gives "C:/Books/Trip/Trip.pw".
    return folder + name + u'/' + name + QStringLiteral(".pw");
}

QString ResolveProjectFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo given(path);
    const QString name = given.completeBaseName() + QStringLiteral(".pw");
    const QString exact = given.path() + u'/' + name;
    if (QFileInfo(exact).isFile())
        return exact;
    // Sorted by name, so that the same file wins each time when several differ only in case.
    const QFileInfoList candidates = QDir(given.path()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& candidate : candidates) {
        if (candidate.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return candidate.filePath();
    }
    return {};
}

} // namespace projectfile
