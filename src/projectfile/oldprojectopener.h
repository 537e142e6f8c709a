#pragma once

#include "core/oldformat/oldobject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace core {
class JobSink;
class TProject;
class TBaseElem;
}

namespace projectfile {

class OldProjectFile;

// Opens a project of the old single-file format (read only) into the current project: the two XML blocks
// into the old models, their resources into the work folder, then the settings, pages and elements
// converted, the chapters arranged and book.xml written. Failures raise PackageError (a bad resource block is
// only skipped and logged), a stop PackageCancelled. Nothing is written outside the work folder, and a path
// the old file names is kept only when it lies inside it.
class TProjectOpener {
public:
    // `workFolder` ends with "/".
    TProjectOpener(core::TProject& project, const QString& workFolder, core::JobSink& sink);
    ~TProjectOpener();

    void Open(const QString& path);
    void ApplyTo();

    // What lost a file because the old file named one outside the work folder.
    QStringList RefusedReferences() const { return m_refused; }

    const core::OldObject& Settings() const { return *m_settings; }
    const core::OldObject& Book() const { return *m_book; }

private:
    void UpgradeOldBook();
    void Split();
    void SplitPages();
    void splitPage(core::OldObject& page, int index);
    void ConvertSettings();
    void ConvertPages();
    void ArrangeChapters();
    std::unique_ptr<core::TBaseElem> convertElement(const core::OldObject& old) const;

    void forEachPage(const std::function<void(core::OldObject& page, int index)>& body) const;
    int pageCount() const;
    // A path the old file names, "\" read as "/" and relative to the work folder; empty unless it stays inside
    // (a refused one is recorded under `what` when that is not empty).
    QString insideWork(const QString& stored, const QString& what);
    void confinePlaylist(const QString& file, const QString& what);
    void checkStop() const;

    core::TProject& m_project;
    QString m_work;
    QString m_workPages;
    QString m_pagesLow;
    QString m_imagesLow;
    QString m_path;
    core::JobSink& m_sink;
    std::unique_ptr<OldProjectFile> m_file;
    std::unique_ptr<core::OldObject> m_settings;
    std::unique_ptr<core::OldObject> m_book;
    QStringList m_refused;
};

} // namespace projectfile
