#pragma once

#include "projectfile/packageerror.h"

#include <QString>

#include <memory>

namespace core {
class JobSink;
class TProject;
}

namespace projectfile {

class ResourceCollector;

// Builds a project package (.pw): a ZIP of the work folder's files/ tree with every resource the project
// uses, each reference made relative to the package root ("/" separators). Files taken unchanged are packed
// from where they lie; the files the save rewrites are written into a staging folder first.
// Works on its own deep copy of the project, so the open project is never touched. The package replaces the
// target only when it was written whole; a failure or a stop leaves an earlier file as it was and removes
// the staging folder. The resources are named and copied by a ResourceCollector, the book's pages staged by
// an ElementStager and the viewer layout updated by a LayoutUpdater.
class PackageWriter {
public:
    // `workFolder` ends with "/"; the target is the project's ProjectName.
    PackageWriter(const core::TProject& project, const QString& workFolder, core::JobSink& sink);
    ~PackageWriter();

    // Raises PackageError or PackageCancelled; the staging folder is gone in every case.
    void WritePackage();

    QString ProjectPath() const { return m_projectPath; }

private:
    void stageAll(ResourceCollector& resources);
    void stageBackgroundMusic(ResourceCollector& resources);
    void StageBookcase(ResourceCollector& resources);
    void StageLanguages(ResourceCollector& resources);
    void zipStage(const ResourceCollector& resources);

    std::unique_ptr<core::TProject> m_project;
    QString m_work;
    QString m_stage;
    QString m_projectPath;
    QString m_thumbnail;
    core::JobSink& m_sink;
};

// Why a package could not be written into `folder`, in the user's words: the folder is missing or read-only,
// or the disk has less room than `neededBytes`; empty when none of these is the case.
QString SaveFailureReason(const QString& folder, qint64 neededBytes);

// Removes the temporary files a save killed midway left in a folder beside its project files:
// "<name>.pw.XXXXXX" (six letters or digits), a plain file that is empty or begins like a ZIP archive. Nothing
// else is touched. Returns how many went.
int RemoveSaveTemporaries(const QString& folder);

} // namespace projectfile
