/*
 * Opens a project package by unpacking it into the work folder, loading its project.xml and then
 * making the stored references fit that folder. OpenPackage drives the whole sequence and turns
 * each failure into a PackageError with a text key for the user. The archive's own times are read
 * before the paths are restored, because the unpacked files no longer carry them. RestorePaths
 * walks the pages, gathers the thumbnail jobs, has them drawn together and finishes with the
 * references outside the pages.
 */
#include "projectfile/packagereader.h"

#include "core/book/bookcase.h"
#include "core/book/chapter.h"
#include "core/book/playlist.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/foldertree.h"
#include "core/folderzip.h"
#include "core/jobsink.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/uilanguage.h"
#include "core/ziparchive.h"
#include "projectfile/packageerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace projectfile {

PackageReader::PackageReader(core::TProject& project, const QString& workFolder, core::JobSink& sink)
    : m_project(project)
    , m_work(workFolder)
    , m_sink(sink)
{
}

// Judges by the first four bytes and not by the extension: a zip starts with a local file header
// or, when it has no entries, with its end record. A file shorter than four bytes matches neither.
bool PackageReader::IsPackageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

qint64 PackageReader::UnpackBudget(qint64 packageSize)
{
    // The size is capped before the multiplication, so a huge package cannot overflow it and the
    // result stays within DefaultUnzipLimit. If the ratio were 10, the allowance 5 and the limit
    // 100, a size of 3 would give 35, and a size of 50 would be cut to 9 and give 95.
    return qMin(packageSize, (core::DefaultUnzipLimit - UnpackAllowance) / UnpackRatio) * UnpackRatio + UnpackAllowance;
}

void PackageReader::OpenPackage(const QString& path, bool asTemplate)
{
    m_sink.ProgressStep(2, 100);
    if (!QFileInfo(path).isFile())
        throw PackageError(QStringLiteral("The project file does not exist."), "LANG_OPEN_FAILED");
    // Old single-file projects were taken to their own opener before this.
    if (!IsPackageFile(path))
        throw PackageError(QStringLiteral("The file is not a project package."), "LANG_OPEN_NOT_PACKAGE");
    if (!QDir().mkpath(m_work))
        throw PackageError(QStringLiteral("The work folder cannot be made: ") + m_work, "LANG_OPEN_FAILED");
    // Tells the causes apart, as too large and no space have their own texts; whatever else went
    // wrong is reported as damage.
    core::UnzipFailure failure = core::UnzipFailure::None;
    if (!core::UnzipToFolder(path, m_work, UnpackBudget(QFileInfo(path).size()), &failure)) {
        if (failure == core::UnzipFailure::TooLarge)
            throw PackageError(QStringLiteral("The project package unpacks to more than %1 bytes.")
                                   .arg(UnpackBudget(QFileInfo(path).size())),
                "LANG_OPEN_TOO_LARGE");
        // The user is shown the folder above the work folder: for "/tmp/w1/" that is "/tmp".
        if (failure == core::UnzipFailure::NoSpace)
            throw PackageError(QStringLiteral("The project package unpacks to more than the free space in ") + m_work,
                "LANG_OPEN_NO_SPACE", QDir::toNativeSeparators(QDir::cleanPath(m_work + QStringLiteral(".."))));
        throw PackageError(
            QStringLiteral("The project package is damaged or cannot be unpacked."), "LANG_OPEN_DAMAGED");
    }
    m_sink.ProgressStep(50, 100);
    if (m_sink.StopRequested())
        throw PackageCancelled();
    findNewerSnapshots(path);
    const QString projectXml = m_work + QStringLiteral("files/other/project.xml");
    if (!QFileInfo(projectXml).isFile())
        throw PackageError(QStringLiteral("The package holds no project.xml."), "LANG_OPEN_NO_PROJECT");
    try {
        m_project.LoadFromFile(projectXml);
    } catch (const std::exception& error) {
        // The parser's message goes to the log only; the user gets the same text as for a missing
        // project.xml.
        core::WriteLog(QStringLiteral("project file is not exist: ") + QString::fromUtf8(error.what()));
        throw PackageError(QStringLiteral("project.xml cannot be read."), "LANG_OPEN_NO_PROJECT");
    }
    // The stored name is where the package was once saved, maybe on another machine or planted by whoever
    // made the file: only the file opened here may become a save target.
    m_project.SetProjectName(asTemplate ? QString() : path);
    // A template keeps the design but not the content: page files, chapters and sizes are dropped
    // before RestorePaths, which then finds no page to restore.
    if (asTemplate) {
        core::DeleteFolderTree(m_work + QStringLiteral("files/pages/"));
        m_project.book()->Clear();
        m_project.SetPageWidth(0);
        m_project.SetPageHeight(0);
        m_project.SetCoverWidth(0);
        m_project.SetCoverHeight(0);
    }
    m_sink.ProgressText(core::GetLangConstant(QStringLiteral("LANG_REWRITEPROJECT")));
    RestorePaths();
}

// Unpacking gives every file the time of the open, so the archive's own times tell which page snapshots
// were made after their movies.
void PackageReader::findNewerSnapshots(const QString& package)
{
    m_newerSnapshots.clear();
    const auto archive = core::ZipArchive::openForReading(package, nullptr);
    QHash<QString, qint64> times;
    // An archive that cannot be opened leaves the table empty, and then no snapshot counts as
    // newer. Entries without a time are left out, and backslashes are turned so that names compare
    // alike.
    for (int i = 0; archive && i < archive->count(); ++i) {
        const core::ZipArchive::Entry entry = archive->entry(i);
        if (entry.kind == core::ZipArchive::EntryKind::File && entry.modified > 0)
            times.insert(QString(entry.name).replace(u'\\', u'/'), entry.modified);
    }
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
            continue;
        // A missing snapshot reads as time 0, which is below every stored movie time and so never
        // qualifies. Equal times do: movie 100 and snapshot 100 are accepted, movie 100 and
        // snapshot 99 are not.
        if (times.value(core::SnapshotPathOf(it.key())) >= it.value())
            m_newerSnapshots.insert(m_work + it.key());
    }
}

void PackageReader::RestorePaths()
{
    // Only the first language is used, so "de,en" gives "de". The code becomes part of folder
    // paths, so one that is empty or not valid is replaced by "en".
    const QString code = m_project.Langs().section(u',', 0, 0).trimmed();
    const QString first = core::IsValidLanguageCode(code) ? code : QStringLiteral("en");
    m_low = m_work + QStringLiteral("files/images/") + first + QStringLiteral("/low/");
    m_high = m_work + QStringLiteral("files/pages/") + first + QStringLiteral("/high/");
    // The references are cheap and made here; the pictures are drawn by the workers.
    std::vector<PageThumbJob> jobs;
    jobs.reserve(size_t(m_project.GetPageCount()));
    core::TBookEx* book = m_project.book();
    for (int c = 0; c < book->Count(); ++c) {
        core::Tchapter* chapter = book->GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p) {
            if (m_sink.StopRequested())
                throw PackageCancelled();
            core::Tpage* page = chapter->GetPage(p);
            // The number passed on is the page's place in the whole book, counted from 1. A
            // missing page still adds an empty job, so the pages after it keep their numbers.
            jobs.push_back(page ? restorePage(*page, int(jobs.size()) + 1) : PageThumbJob {});
        }
    }
    drawThumbs(jobs);
    confineSettings();
    // A project without zoom steps gets these defaults; stored ones are kept.
    if (m_project.ZoomStep().isEmpty())
        m_project.SetZoomStep(QStringLiteral("1,3,5"));
}

// Handles the references that belong to the project and not to a page. m_current is set ahead of
// each group to name the item being worked on, so a new group needs its own text before its first
// call.
void PackageReader::confineSettings()
{
    core::TBackgd* background = m_project.Backgd();
    m_current = QStringLiteral("background picture");
    // A background picture in use goes through restore, while an unused one is only passed to
    // keepRelative.
    if (background->UseBackImg())
        background->SetImagePath(restore(background->ImagePath()));
    else
        background->SetImagePath(keepRelative(background->ImagePath()));
    m_current = QStringLiteral("logo");
    m_project.Logo()->SetImagePath(keepRelative(m_project.Logo()->ImagePath()));
    m_current = QStringLiteral("background music");
    core::Tplaylist* playlist = m_project.Playlist();
    for (int n = 0; playlist && n < playlist->Count(); ++n) {
        if (core::Tmusic* track = playlist->GetMusic(n))
            track->Setsrc(keepRelative(track->src()));
    }
    if (m_project.book()->Count() > 0) // a template has no chapter
        m_project.book()->GetChapter(0)->Setbgsound(keepRelative(m_project.book()->GetChapter(0)->bgsound()));
    // Runs while m_current still names the background music, to which this list belongs.
    confinePlaylistFile(m_work + QStringLiteral("files/data/sounds.xml"));
    m_current = QStringLiteral("quick import document");
    m_project.SetQuickFile(restore(m_project.QuickFile()));
    m_current = QStringLiteral("bookcase");
    core::TBookcase* bookcase = m_project.BookCase();
    for (int n = 0; bookcase && n < bookcase->Count(); ++n) {
        if (core::Titem* item = bookcase->GetItem(n))
            item->Setthumbnail(keepRelative(item->thumbnail()));
    }
}

} // namespace projectfile
