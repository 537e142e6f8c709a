#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace core {
class JobSink;
class TBaseProj;
}

namespace projectfile {

// Where the files a project references go in a package or publication, and their taking: a file of the work
// folder keeps its path below it, any other goes to files/elements/ under a name that is free in both the
// staging and the work folder. Publishing copies every file into its staging folder; a package save packs
// the files it takes unchanged from where they lie (PackInPlace), and only the files it rewrites are written
// into the staging folder. Each resource first asks the sink whether to stop. Raises PackageError when a
// file cannot be taken or written and PackageCancelled on a stop (projectfile/packageerror.h).
class ResourceCollector {
public:
    enum class Placing { CopyIntoStage, PackInPlace };

    // Both folders end with "/".
    ResourceCollector(const QString& workFolder, const QString& stageFolder, core::JobSink& sink,
        Placing placing = Placing::CopyIntoStage);

    // The package path of a referenced file, which the package then takes. Empty texts, addresses and
    // missing files come back unchanged and add nothing. Files outside the work folder go to files/elements/
    // under name_<n>.ext, n being the first counter value whose name is free.
    QString StageResource(const QString& Path);

    // The absolute file a reference names, or "" when it names no existing local file.
    QString existingFile(const QString& reference) const;
    // files/elements/<fileName>, numbered when that name is taken in the package by another file.
    QString elementTarget(const QString& source, const QString& fileName);
    // Takes the file at a package path; a file already there is kept unless `replace`.
    void copyIn(const QString& source, const QString& packagePath, bool replace = true);
    // PackInPlace: every file and folder below a folder, under the package folder (no trailing "/"), as a
    // folder copy takes them: linked folders are left out, an entry already there is kept.
    bool addFolderTree(const QString& folder, const QString& packageFolder);
    // A folder of the package, empty or not, with its parents.
    void addFolder(const QString& packageFolder);
    bool hasFolder(const QString& packageFolder) const { return m_folders.contains(packageFolder); }
    // The file a package path's bytes come from now, "" when the package has no such file.
    QString packedFile(const QString& packagePath) const { return m_files.value(packagePath); }
    // Writes the model into the staging folder; the package takes it at the package path.
    void writeModel(core::TBaseProj& model, const QString& packagePath);
    // Where the save writes a file of its own, and the package taking it once written.
    QString stagingPath(const QString& packagePath) const { return m_stage + packagePath; }
    void addStaged(const QString& packagePath) { take(stagingPath(packagePath), packagePath); }
    // The package as a new archive that replaces `archive` only when complete; false, logged, on failure.
    bool zipTo(const QString& archive, int level) const;
    // What the files taken into the package hold, before compression.
    qint64 packedBytes() const;
    // False, logged, for a playlist or gallery file that cannot be read; it then travels as a plain file.
    static bool readModel(core::TBaseProj& model, const QString& file);
    void checkStop() const;

    // ".ext" of a file name, "" when it has none.
    static QString extensionOf(const QString& path);
    QString workFolder() const { return m_work; }
    QString stageFolder() const { return m_stage; }

private:
    QString numberedElementName(const QString& fileName);
    bool isTaken(const QString& packagePath) const;
    void take(const QString& source, const QString& packagePath);

    QString m_work;
    QString m_stage;
    int m_renameCounter = 0;
    core::JobSink& m_sink;
    Placing m_placing;
    QHash<QString, QString> m_files; // package path -> the file its bytes come from
    QSet<QString> m_folders; // package folders, without a trailing "/"
};

} // namespace projectfile
