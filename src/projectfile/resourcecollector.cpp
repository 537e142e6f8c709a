/*
 * Gives each file a project references a path inside the package and places it there in one of two
 * ways. With CopyIntoStage the bytes are copied at once and the staging folder on disk is the
 * record of what is taken. With PackInPlace only the source path is noted in m_files and its
 * folders in m_folders, and the bytes are read when zipTo runs, so the sources must stay in place
 * until then. Rewritten models go to the staging folder in both modes and are noted like the other
 * files.
 */
#include "projectfile/resourcecollector.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/jobsink.h"
#include "core/model/baseproj.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/ziparchive.h"
#include "projectfile/packageerror.h"
#include "projectfile/projectpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>

namespace projectfile {

namespace {

QString elementsPath(const QString& fileName) { return QStringLiteral("files/elements/") + fileName; }

} // namespace

ResourceCollector::ResourceCollector(
    const QString& workFolder, const QString& stageFolder, core::JobSink& sink, Placing placing)
    : m_work(workFolder)
    , m_stage(stageFolder)
    , m_sink(sink)
    , m_placing(placing)
{
}

bool ResourceCollector::isTaken(const QString& packagePath) const
{
    // Asking the disk also counts files that other code put into the staging folder.
    if (m_placing == Placing::CopyIntoStage)
        return QFileInfo::exists(m_stage + packagePath);
    return m_files.contains(packagePath) || m_folders.contains(packagePath);
}

QString ResourceCollector::extensionOf(const QString& path)
{
    // Only the last suffix counts: "a.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString ResourceCollector::existingFile(const QString& reference) const
{
    if (reference.isEmpty() || !IsLocalReference(reference))
        return {};
    // A reference into the work folder that leads out of it (by "..", a link or an address-like folder) is no
    // resource.
    const QString absolute = QDir::cleanPath(core::GetAbsoluteResourcePath(reference, m_work));
    // A folder fails isFile, so it too counts as no resource.
    return !absolute.isEmpty() && QFileInfo(absolute).isFile() ? absolute : QString();
}

QString ResourceCollector::StageResource(const QString& Path)
{
    // The stop is raised before anything is named or copied, so a cancelled call leaves no
    // half-taken file.
    checkStop();
    const QString absolute = existingFile(Path);
    if (absolute.isEmpty())
        return Path;
    // m_work ends with "/", so a sibling such as "/tmp/work2/a.png" does not match "/tmp/work/",
    // while "/tmp/work/files/a.png" becomes "files/a.png".
    const QString result = absolute.startsWith(m_work) ? absolute.mid(m_work.size())
                                                       : numberedElementName(QFileInfo(absolute).fileName());
    copyIn(absolute, result);
    return result;
}

QString ResourceCollector::numberedElementName(const QString& fileName)
{
    // The number goes before the last dot: "song.mp3" becomes "song_0.mp3". A name whose only dot
    // comes first, such as ".cfg", is all stem and becomes ".cfg_0".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    // A name the staging folder or the work folder already holds would replace another resource.
    for (;;) {
        // The counter is shared by all names and never reset, so the same outside file staged
        // twice gets two names.
        const QString name = elementsPath(stem + u'_' + QString::number(m_renameCounter++) + extension);
        if (!isTaken(name) && !QFileInfo::exists(m_work + name))
            return name;
    }
}

QString ResourceCollector::elementTarget(const QString& source, const QString& fileName)
{
    const QString name = elementsPath(fileName);
    // A source that already is this work folder file may keep the name. A different file there
    // blocks it, since that one could be staged later under the same path. The comparison needs a
    // clean absolute source, as existingFile returns.
    const bool sameFile = QDir::cleanPath(m_work + name) == source;
    if (!isTaken(name) && (sameFile || !QFileInfo::exists(m_work + name)))
        return name;
    return numberedElementName(fileName);
}

void ResourceCollector::copyIn(const QString& source, const QString& packagePath, bool replace)
{
    if (m_placing == Placing::PackInPlace) {
        if (isTaken(packagePath) && !replace)
            return;
        const QFileInfo file(source);
        // Checked now because the bytes are read only in zipTo, long after the reference could be
        // reported.
        if (!file.isFile() || !file.isReadable())
            throw PackageError(QStringLiteral("%1 cannot be copied into the package.").arg(source));
        take(source, packagePath);
        return;
    }
    const QString target = m_stage + packagePath;
    if (QFileInfo::exists(target)) {
        if (!replace)
            return;
        // copy_file refuses an existing target, so the old file goes first; if it cannot be
        // removed, the copy fails and raises the error below.
        QFile::remove(target);
    }
    // With an error code copy_file returns false for a file system error instead of throwing its
    // own exception, so the caller sees a PackageError.
    std::error_code error;
    if (!QDir().mkpath(QFileInfo(target).path())
        || !std::filesystem::copy_file(
            QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error))
        throw PackageError(QStringLiteral("%1 cannot be copied into the package.").arg(source));
}

void ResourceCollector::take(const QString& source, const QString& packagePath)
{
    // A second source for the same path replaces the first.
    m_files.insert(packagePath, source);
    const qsizetype slash = packagePath.lastIndexOf(u'/');
    if (slash > 0)
        addFolder(packagePath.left(slash));
}

void ResourceCollector::addFolder(const QString& packageFolder)
{
    // Walks upwards: "files/elements" adds itself, then "files". It can stop at the first known
    // folder because that one's parents were added with it.
    for (QString folder = packageFolder; !folder.isEmpty() && !m_folders.contains(folder);) {
        m_folders.insert(folder);
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash > 0 ? folder.left(slash) : QString();
    }
}

bool ResourceCollector::addFolderTree(const QString& folder, const QString& packageFolder)
{
    const QDir source(folder);
    // An empty name must be refused, as QDir would read it as the current directory.
    if (folder.isEmpty() || !source.exists() || !source.isReadable())
        return false;
    addFolder(packageFolder);
    // One failed entry does not end the walk: the rest is still taken and the result is false.
    bool ok = true;
    const QFileInfoList entries
        = source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = packageFolder + u'/' + entry.fileName();
        if (entry.isDir()) {
            // A linked folder may lead anywhere on the disk.
            if (!entry.isSymLink())
                ok = addFolderTree(entry.filePath(), name) && ok;
            continue;
        }
        // Whatever was taken earlier, such as a rewritten file in the staging folder, wins over
        // the one found here.
        if (isTaken(name))
            continue;
        // A linked file is taken only when it stays in the work folder or the program folder.
        if (entry.isSymLink() && core::GetAbsoluteResourcePath(entry.filePath(), m_work).isEmpty()) {
            core::WriteLog(QStringLiteral("A link leading out of the project is not packed: ") + entry.filePath());
            continue;
        }
        if (entry.isFile() && entry.isReadable())
            take(entry.filePath(), name);
        else
            ok = false;
    }
    return ok;
}

void ResourceCollector::writeModel(core::TBaseProj& model, const QString& packagePath)
{
    try {
        model.SaveToFile(stagingPath(packagePath));
    } catch (const std::exception& error) {
        throw PackageError(
            QStringLiteral("%1 cannot be written: %2").arg(packagePath, QString::fromUtf8(error.what())));
    }
    addStaged(packagePath);
}

qint64 ResourceCollector::packedBytes() const
{
    qint64 total = 0;
    for (const QString& source : m_files)
        total += QFileInfo(source).size();
    return total;
}

bool ResourceCollector::zipTo(const QString& archive, int level) const
{
    QString error;
    const auto zip = core::ZipArchive::create(archive, &error);
    if (!zip) {
        core::WriteLog(QStringLiteral("[Zip]: %1").arg(error));
        return false;
    }
    // In the order a packed folder tree has: by path, each folder under its name with a "/".
    QStringList names = m_files.keys() + QStringList(m_folders.cbegin(), m_folders.cend());
    // A folder name is a prefix of its contents' paths, so sorting puts "files" before
    // "files/a.png" and each folder entry precedes what it holds.
    names.sort();
    for (const QString& name : names) {
        const bool folder = m_folders.contains(name);
        const QString source = m_files.value(name);
        if (!(folder ? zip->addDirectory(name + u'/') : zip->addFile(name, source, level))) {
            core::WriteLog(QStringLiteral("[Zip]: %1: %2").arg(folder ? name : source, zip->errorString()));
            return false;
        }
    }
    // The earlier failure returns skip this call, so the archive is never committed with entries
    // missing.
    if (!zip->commit(&error)) {
        core::WriteLog(QStringLiteral("[Zip]: %1").arg(error));
        return false;
    }
    return true;
}

bool ResourceCollector::readModel(core::TBaseProj& model, const QString& file)
{
    try {
        model.LoadFromFile(file);
        return true;
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("%1 is staged unread: %2").arg(file, QString::fromUtf8(error.what())));
        return false;
    }
}

void ResourceCollector::checkStop() const
{
    if (m_sink.StopRequested())
        throw PackageCancelled();
}

} // namespace projectfile
