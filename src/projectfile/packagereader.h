#pragma once

#include <QString>

namespace core {
class JobSink;
class TProject;
class TBaseElem;
class Taction;
class Tpage;
}

namespace projectfile {

// Opens a project package into the work folder and the given project: the archive is unpacked safely,
// project.xml read into the project, the package's relative references made absolute again and the page
// thumbnails (which packages do not hold) rebuilt. Failures raise PackageError, a stop PackageCancelled;
// a page whose picture is missing only loses its thumbnail. Afterwards the project's ProjectName is the
// opened file (empty for a template), never the name stored in the package.
class PackageReader {
public:
    // `workFolder` ends with "/".
    PackageReader(core::TProject& project, const QString& workFolder, core::JobSink& sink);

    // True when the file begins like a ZIP archive (a local file header or an empty archive's end record).
    static bool IsPackageFile(const QString& path);

    void OpenPackage(const QString& path, bool asTemplate);
    void RestorePaths();

private:
    void restorePage(core::Tpage& page);
    void restorePicture(core::TBaseElem& first);
    void restoreElement(core::TBaseElem& element);
    void RestoreActionPaths(core::Taction& action);
    void restoreGalleryFile(const QString& file);
    void restorePlaylistFile(const QString& file);
    QString restore(const QString& text) const;
    QString makeThumb(const QString& picture);

    core::TProject& m_project;
    QString m_work;
    QString m_low;
    QString m_high;
    core::JobSink& m_sink;
};

} // namespace projectfile
