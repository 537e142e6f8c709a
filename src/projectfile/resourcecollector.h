#pragma once

#include <QString>

namespace core {
class JobSink;
class TBaseProj;
}

namespace projectfile {

// Where the files a project references go in a package, and their copying into its staging folder: a file
// of the work folder keeps its path below it, any other goes to files/elements/ under a name that is free in
// both folders. Each resource first asks the sink whether to stop. Raises PackageError when a file cannot be
// copied or written and PackageCancelled on a stop (projectfile/packageerror.h).
class ResourceCollector {
public:
    // Both folders end with "/".
    ResourceCollector(const QString& workFolder, const QString& stageFolder, core::JobSink& sink);

    // The package path of a referenced file, copying it into the staging folder. Empty texts, addresses and
    // missing files come back unchanged and copy nothing. Files outside the work folder go to files/elements/
    // under name_<n>.ext, n being the first counter value whose name is free.
    QString StageResource(const QString& Path);

    // The absolute file a reference names, or "" when it names no existing local file.
    QString existingFile(const QString& reference) const;
    // files/elements/<fileName>, numbered when that name is taken in the staging folder by another file.
    QString elementTarget(const QString& source, const QString& fileName);
    // Copies into the staging folder at a package path; an existing target is kept unless `replace`.
    void copyIn(const QString& source, const QString& packagePath, bool replace = true);
    void writeModel(core::TBaseProj& model, const QString& packagePath);
    // False, logged, for a playlist or gallery file that cannot be read; it then travels as a plain file.
    static bool readModel(core::TBaseProj& model, const QString& file);
    void checkStop() const;

    // ".ext" of a file name, "" when it has none.
    static QString extensionOf(const QString& path);
    QString workFolder() const { return m_work; }
    QString stageFolder() const { return m_stage; }

private:
    QString numberedElementName(const QString& fileName);

    QString m_work;
    QString m_stage;
    int m_renameCounter = 0;
    core::JobSink& m_sink;
};

} // namespace projectfile
