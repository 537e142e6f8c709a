#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

namespace core {
class JobSink;
class TProject;
class TBaseElem;
class TActionElem;
class Taction;
class Tgal;
class Tsnds;
class Tplaylist;
class TBaseProj;
}

namespace projectfile {

// Why a save or an open did not complete: a failure (the text says what) or the user's stop.
// `key` names the language text the user sees; the detail goes to the log.
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& detail, const char* key = "LANG_SAVE_FAILED")
        : std::runtime_error(detail.toStdString())
        , m_key(QLatin1String(key))
    {
    }
    QString key() const { return m_key; }

private:
    QString m_key;
};
class PackageCancelled : public std::exception { };

// Builds a project package (.pw): a ZIP of a staging copy of the work folder's files/ tree holding every
// resource the project uses, with each reference made relative to the package root ("/" separators).
// Works on its own deep copy of the project, so the open project is never touched. The package replaces the
// target only when it was written whole; a failure or a stop leaves an earlier file as it was and removes
// the staging folder.
class PackageWriter {
public:
    // `workFolder` ends with "/"; the target is the project's ProjectName.
    PackageWriter(const core::TProject& project, const QString& workFolder, core::JobSink& sink);
    ~PackageWriter();

    // Raises PackageError or PackageCancelled; the staging folder is gone in every case.
    void WritePackage();

    QString ProjectPath() const { return m_projectPath; }
    // The package path of a referenced file, copying it into the staging folder. Empty texts, addresses and
    // missing files come back unchanged and copy nothing. Files outside the work folder go to files/elements/
    // under name_<n>.ext, n being the first counter value whose name is free.
    QString StageResource(const QString& Path);

private:
    void stageAll();
    void stagePages();
    void stagePagePicture(core::TBaseElem* element, bool firstPage);
    void stageElement(core::TBaseElem& element, const QString& tag);
    void stageGalleryElement(core::Tgal& gallery);
    void stageSoundsElement(core::Tsnds& sounds, const QString& tag);
    void StageActionFiles(core::Taction& action, const QString& tag);
    void stageMusicAction(core::Taction& action, const QString& tag);
    void stageGalleryAction(core::Taction& action, const QString& tag);
    void stageBackgroundMusic();
    void StageBookcase();
    void UpdateStagedLayout();
    void StageLanguages();
    void zipStage();

    // ".ext" of a file name, "" when it has none.
    static QString extensionOf(const QString& path);
    // The absolute file a reference names, or "" when it names no existing local file.
    QString existingFile(const QString& reference) const;
    // files/elements/<fileName>, numbered when that name is taken in the staging folder by another file.
    QString elementTarget(const QString& source, const QString& fileName);
    QString numberedElementName(const QString& fileName);
    // Copies into the staging folder at a package path; raises PackageError when it cannot.
    void copyIn(const QString& source, const QString& packagePath, bool replace = true);
    void writeModel(core::TBaseProj& model, const QString& packagePath);
    // False, logged, for a playlist or gallery file that cannot be read; it then travels as a plain file.
    bool readModel(core::TBaseProj& model, const QString& file);
    void checkStop() const;

    std::unique_ptr<core::TProject> m_project;
    QString m_work;
    QString m_stage;
    QString m_projectPath;
    QString m_thumbnail;
    int m_renameCounter = 0;
    core::JobSink& m_sink;
};

} // namespace projectfile
