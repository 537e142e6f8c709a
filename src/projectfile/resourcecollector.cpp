#include "projectfile/resourcecollector.h"

#include "core/jobsink.h"
#include "core/model/baseproj.h"
#include "core/orllog.h"
#include "projectfile/packageerror.h"
#include "projectfile/projectpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace projectfile {

namespace {

QString elementsPath(const QString& fileName) { return QStringLiteral("files/elements/") + fileName; }

} // namespace

ResourceCollector::ResourceCollector(const QString& workFolder, const QString& stageFolder, core::JobSink& sink)
    : m_work(workFolder)
    , m_stage(stageFolder)
    , m_sink(sink)
{
}

QString ResourceCollector::extensionOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString ResourceCollector::existingFile(const QString& reference) const
{
    if (reference.isEmpty() || !IsLocalReference(reference))
        return {};
    const QString absolute = QDir::cleanPath(RestoreReference(reference, m_work));
    return QFileInfo(absolute).isFile() ? absolute : QString();
}

QString ResourceCollector::StageResource(const QString& Path)
{
    checkStop();
    const QString absolute = existingFile(Path);
    if (absolute.isEmpty())
        return Path;
    const QString result = absolute.startsWith(m_work) ? absolute.mid(m_work.size())
                                                       : numberedElementName(QFileInfo(absolute).fileName());
    copyIn(absolute, result);
    return result;
}

QString ResourceCollector::numberedElementName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    // A name the staging folder or the work folder already holds would replace another resource.
    for (;;) {
        const QString name = elementsPath(stem + u'_' + QString::number(m_renameCounter++) + extension);
        if (!QFileInfo::exists(m_stage + name) && !QFileInfo::exists(m_work + name))
            return name;
    }
}

QString ResourceCollector::elementTarget(const QString& source, const QString& fileName)
{
    const QString name = elementsPath(fileName);
    const QString staged = m_stage + name;
    const bool sameFile = QDir::cleanPath(m_work + name) == source;
    if (!QFileInfo::exists(staged) && (sameFile || !QFileInfo::exists(m_work + name)))
        return name;
    return numberedElementName(fileName);
}

void ResourceCollector::copyIn(const QString& source, const QString& packagePath, bool replace)
{
    const QString target = m_stage + packagePath;
    if (QFileInfo::exists(target)) {
        if (!replace)
            return;
        QFile::remove(target);
    }
    std::error_code error;
    if (!QDir().mkpath(QFileInfo(target).path())
        || !std::filesystem::copy_file(
            QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error))
        throw PackageError(QStringLiteral("%1 cannot be copied into the package.").arg(source));
}

void ResourceCollector::writeModel(core::TBaseProj& model, const QString& packagePath)
{
    try {
        model.SaveToFile(m_stage + packagePath);
    } catch (const std::exception& error) {
        throw PackageError(
            QStringLiteral("%1 cannot be written: %2").arg(packagePath, QString::fromUtf8(error.what())));
    }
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
