#pragma once

#include "projectfile/pagethumbjob.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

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
// thumbnails (which packages do not hold) rebuilt on the page workers, one per usable core, entering the
// project in page order on the opening thread. Failures raise PackageError, a stop PackageCancelled;
// a page whose picture is missing only loses its thumbnail. Afterwards the project's ProjectName is the
// opened file (empty for a template), never the name stored in the package.
class PackageReader {
public:
    // `workFolder` ends with "/".
    PackageReader(core::TProject& project, const QString& workFolder, core::JobSink& sink);

    // True when the file begins like a ZIP archive (a local file header or an empty archive's end record).
    static bool IsPackageFile(const QString& path);
    // What a package of `packageSize` bytes may unpack to (at most core::DefaultUnzipLimit). Saved packages are
    // deflated pictures, movies and XML, far from a hundredfold; a crafted one (a bzip2 entry of zeros) would
    // fill the temporary folder.
    static qint64 UnpackBudget(qint64 packageSize);
    static constexpr qint64 UnpackRatio = 100;
    static constexpr qint64 UnpackAllowance = qint64(256) * 1024 * 1024;

    // `workers` 0 or less: one per usable core.
    void SetWorkerCount(int workers) { m_workers = workers; }

    void OpenPackage(const QString& path, bool asTemplate);
    void RestorePaths();

    // The elements (and settings) that named files outside the work folder and lost them, for the user.
    QStringList RefusedReferences() const { return m_refused; }

private:
    PageThumbJob restorePage(core::Tpage& page, int number);
    PageThumbJob restorePicture(core::TBaseElem& first);
    PageThumbJob refusedPicture(const QString& stored) const;
    void drawThumbs(const std::vector<PageThumbJob>& jobs);
    void findNewerSnapshots(const QString& package);
    void restoreElement(core::TBaseElem& element);
    void RestoreActionPaths(core::Taction& action);
    void restoreGalleryFile(const QString& file);
    void restorePlaylistFile(const QString& file);
    void confinePlaylistFile(const QString& file);
    void confineSettings();
    // A stored reference made absolute inside the work folder, or "" (recorded) when it leads out.
    QString restore(const QString& text);
    // A reference that stays relative, kept only when it resolves inside the work folder.
    QString keepRelative(const QString& text);
    void refuse(const QString& text);
    PageThumbJob thumbJob(PageThumbJob::Kind kind, const QString& picture) const;

    core::TProject& m_project;
    QString m_work;
    QString m_low;
    QString m_high;
    core::JobSink& m_sink;
    int m_workers = 0;
    QSet<QString> m_newerSnapshots; // movies whose snapshot in the package is at least as new
    QString m_current; // what a refused reference belongs to
    QStringList m_refused;
    int m_refusals = 0;
};

} // namespace projectfile
