/*
 * Saves a project as a package by rewriting the references in a private copy and zipping the files
 * they lead to. WritePackage makes the staging folder and one ResourceCollector, which passes
 * through all the staging steps and gathers what the archive will hold. Staging has to finish
 * before zipping, and project.xml is saved last because the earlier steps still change the
 * project. The page staging also yields a thumbnail, which is put beside the finished package. Two
 * free functions deal with saves that went wrong: one finds a reason to show, the other clears
 * leftover files.
 */
#include "projectfile/packagewriter.h"

#include "core/book/playlist.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/colorutils.h"
#include "core/foldertree.h"
#include "core/jobsink.h"
#include "core/languages/languagefolders.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "projectfile/elementstager.h"
#include "projectfile/layoutupdater.h"
#include "projectfile/projectpaths.h"
#include "projectfile/resourcecollector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace projectfile {

// The sink is held by reference and must outlive the writer.
PackageWriter::PackageWriter(const core::TProject& project, const QString& workFolder, core::JobSink& sink)
    : m_project(std::make_unique<core::TProject>())
    , m_work(workFolder)
    , m_sink(sink)
{
    // Staging overwrites references in this copy, so after WritePackage it no longer describes the
    // files in the work folder.
    m_project->AssignFrom(project);
    m_projectPath = NormalizeProjectPath(project.ProjectName());
}

// Defined here because the header only forward-declares TProject, and unique_ptr needs the
// complete type to delete it.
PackageWriter::~PackageWriter() = default;

void PackageWriter::WritePackage()
{
    // A fresh name for each call keeps this save's files apart from anything else in the work
    // folder.
    m_stage = m_work + core::NewGuidString() + u'/';
    core::WriteLog(QStringLiteral("begin to save to path: ") + m_stage);
    // Set up before the first throw, so that exceptions clean up too. It is declared ahead of the
    // collector and therefore destroyed after it, when nothing there uses the folder any more.
    struct StageGuard {
        QString folder;
        ~StageGuard() { core::DeleteFolderTree(folder); }
    } guard { m_stage };
    if (m_projectPath.isEmpty())
        throw PackageError("The project has no file name.");
    if (!QDir().mkpath(m_stage))
        throw PackageError("The staging folder cannot be created.");
    ResourceCollector resources(m_work, m_stage, m_sink, ResourceCollector::Placing::PackInPlace);
    resources.addFolder(QStringLiteral("files/elements"));
    stageAll(resources);
    zipStage(resources);
}

void PackageWriter::stageAll(ResourceCollector& resources)
{
    // The data tree goes in first; the music, bookcase and layout steps below then supply their
    // own versions of files under files/data. A missing folder is accepted, a failed copy ends the
    // save.
    const QString data = core::GetFilesFolderOf(m_work) + QStringLiteral("data/");
    if (QFileInfo(data).isDir() && !resources.addFolderTree(data, QStringLiteral("files/data")))
        throw PackageError("The book's data files cannot be copied.");
    ElementStager pages(resources, m_sink);
    pages.StagePages(*m_project->book());
    m_thumbnail = pages.Thumbnail();
    core::TBackgd* background = m_project->Backgd();
    // A background that is switched off loses its path, so its picture is not staged. The logo
    // below follows the same rule.
    background->SetImagePath(background->UseBackImg() ? resources.StageResource(background->ImagePath()) : QString());
    stageBackgroundMusic(resources);
    core::TLogo* logo = m_project->Logo();
    logo->SetImagePath(logo->UseLogo() ? resources.StageResource(logo->ImagePath()) : QString());
    StageBookcase(resources);
    // Runs once the settings above hold their staged references, and before LayoutUpdater reads
    // the project.
    core::ApplyProjectToBook(m_project.get());
    const QString layout = QStringLiteral("files/data/layout.xml");
    // When Update returns false nothing is added, and the layout the data tree brought stays in
    // place.
    if (LayoutUpdater(*m_project).Update(resources.packedFile(layout), resources.stagingPath(layout)))
        resources.addStaged(layout);
    const QString other = core::GetFilesFolderOf(m_work) + QStringLiteral("other/");
    if (QFileInfo(other).isDir() && !resources.addFolderTree(other, QStringLiteral("files/other")))
        throw PackageError("The project's other files cannot be copied.");
    if (m_project->IsQuick())
        m_project->SetQuickFile(resources.StageResource(m_project->QuickFile()));
    StageLanguages(resources);
    resources.checkStop();
    // This name lies inside the "other" tree added above, so the new project.xml has to be
    // registered after that tree. A change made to the project after this save would not reach the
    // package.
    const QString projectXml = QStringLiteral("files/other/project.xml");
    try {
        m_project->SaveToFile(resources.stagingPath(projectXml));
    } catch (const std::exception& error) {
        throw PackageError(QStringLiteral("project.xml cannot be written: ") + QString::fromUtf8(error.what()));
    }
    resources.addStaged(projectXml);
}

void PackageWriter::stageBackgroundMusic(ResourceCollector& resources)
{
    // A project opened as a template has no chapter yet.
    core::Tchapter* first = m_project->book()->Count() > 0 ? m_project->book()->GetChapter(0) : nullptr;
    // Returns before the tracks are looked at, so music that is switched off is not staged from
    // the playlist.
    if (!m_project->UseBackSound()) {
        if (first)
            first->Setbgsound(QString());
        return;
    }
    // The project's own playlist is what an open turns into sounds.xml, so it is the list that travels.
    core::Tplaylist* list = m_project->Playlist();
    // Declared at function level because `list` may point to it until the end. Reading into it
    // leaves the project's own empty playlist untouched.
    core::Tplaylist fromFile;
    const QString sounds = m_work + QStringLiteral("files/data/sounds.xml");
    if (list->Count() == 0 && QFileInfo::exists(sounds) && ResourceCollector::readModel(fromFile, sounds))
        list = &fromFile;
    for (int i = 0; i < list->Count(); ++i) {
        if (core::Tmusic* track = list->GetMusic(i))
            track->Setsrc(resources.StageResource(track->src()));
    }
    // An empty list is still written when the work folder has a sounds.xml, so that it takes the
    // place of that file.
    if (list->Count() > 0 || QFileInfo::exists(sounds))
        resources.writeModel(*list, QStringLiteral("files/data/sounds.xml"));
    if (first)
        first->Setbgsound(QStringLiteral("files/data/sounds.xml"));
}

void PackageWriter::StageBookcase(ResourceCollector& resources)
{
    core::TBookcase* bookcase = m_project->BookCase();
    if (!bookcase)
        return;
    for (int i = 0; i < bookcase->Count(); ++i) {
        if (core::Titem* item = bookcase->GetItem(i))
            item->Setthumbnail(resources.StageResource(item->thumbnail()));
    }
    resources.writeModel(*bookcase, QStringLiteral("files/data/bookcase.xml"));
}

// Both the language's folder and its flag are optional, but a folder that exists and cannot be
// copied ends the save.
void PackageWriter::StageLanguages(ResourceCollector& resources)
{
    for (const QString& code : m_project->BookLangs().split(u',', Qt::SkipEmptyParts)) {
        const QString L = code.trimmed();
        // The code becomes part of file paths below, so it is checked first. Trimming comes before
        // the check: "en, fr" gives "en" and "fr".
        if (!core::IsValidLanguageCode(L))
            continue;
        const QString source = m_work + QStringLiteral("files/langs/") + L + u'/';
        const QString target = QStringLiteral("files/langs/") + L;
        // hasFolder keeps a code listed twice from adding its tree again.
        if (QFileInfo(source).isDir() && !resources.hasFolder(target) && !resources.addFolderTree(source, target))
            throw PackageError("A language folder cannot be copied.");
        // The work folder's flag travels as it is: it may be a language the user of this machine lacks.
        const QString flagTarget
            = core::GetFilesFolderOf(m_work) + QStringLiteral("flags/") + L.toLower() + QStringLiteral(".png");
        // A missing flag is first copied into the work folder itself, not the staging folder, so
        // it is still there after the save. Flag names are lower case while the language folder
        // keeps the code's case: "FR" uses "fr.png".
        if (!QFileInfo::exists(flagTarget)) {
            const QString flag = core::FlagFile(core::LanguageRoots::Current(), L);
            if (QFileInfo::exists(flag) && QDir().mkpath(QFileInfo(flagTarget).path()))
                QFile::copy(flag, flagTarget);
        }
        if (QFileInfo::exists(flagTarget))
            resources.copyIn(flagTarget, QStringLiteral("files/flags/") + L.toLower() + QStringLiteral(".png"), false);
    }
}

// A file must pass three tests before it goes: its name, being a plain file, and its first bytes.
// The name alone is not enough, as "Book.pw.backup" also ends in six letters.
int RemoveSaveTemporaries(const QString& folder)
{
    // The archive library writes "<archive>.XXXXXX" beside the archive and renames it over at the end.
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.pw\\.[A-Za-z0-9]{6}$"), QRegularExpression::CaseInsensitiveOption);
    int removed = 0;
    const QFileInfoList candidates
        = QDir(folder).entryInfoList({ QStringLiteral("*.pw.*") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidate : candidates) {
        // The listing can include links and, through QDir::System, special files such as pipes,
        // which must not be opened or removed.
        if (candidate.isSymLink() || !candidate.isFile() || !pattern.match(candidate.fileName()).hasMatch())
            continue;
        QFile file(candidate.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = file.read(4);
        file.close();
        // A file holding just "PK" is neither empty nor a match and stays, as does an archive
        // without entries, which begins with other bytes. remove() comes last, so the count covers
        // files that really went.
        if ((head.isEmpty() || head == QByteArray("PK\x03\x04", 4)) && file.remove()) {
            core::WriteLog(QStringLiteral("Removed the temporary file of an unfinished save: ") + candidate.filePath());
            ++removed;
        }
    }
    return removed;
}

// Looks at the folder as it is after the failure. The missing folder is tested first, since it
// would also count as not writable and be reported as read-only.
QString SaveFailureReason(const QString& folder, qint64 neededBytes)
{
    const QFileInfo place(folder);
    if (!place.isDir())
        return core::GetLangConstant(QStringLiteral("LANG_SAVE_NO_FOLDER"));
    if (!place.isWritable())
        return core::GetLangConstant(QStringLiteral("LANG_SAVE_READONLY"));
    // The archive is compressed, but pictures and movies hardly shrink: less room than the files take is a
    // full disk.
    const QStorageInfo disk(folder);
    // At least 1 MiB is asked for, so a small project on a nearly full disk still gets this
    // reason. With 300 MB needed and 250 MB free the disk counts as full.
    if (disk.isValid() && disk.bytesAvailable() < qMax<qint64>(neededBytes, 1024 * 1024))
        return core::GetLangConstant(QStringLiteral("LANG_SAVE_DISK_FULL"));
    return {};
}

void PackageWriter::zipStage(const ResourceCollector& resources)
{
    resources.checkStop();
    core::WriteLog(QStringLiteral("begin to zip this dir"));
    m_sink.ProgressStep(3, 4);
    const QString folder = QFileInfo(m_projectPath).path();
    // If the folder cannot be made, zipTo is not tried and SaveFailureReason finds the folder
    // missing.
    if (!QDir().mkpath(folder) || !resources.zipTo(m_projectPath, 9))
        throw PackageError("The project file cannot be written.", "LANG_SAVE_FAILED",
            SaveFailureReason(folder, resources.packedBytes()));
    m_sink.ProgressStep(99, 100);
    // Reached only after the archive was written, so a failed save leaves the earlier picture
    // alone. QFile::copy does not overwrite, hence the remove; neither result is checked, as the
    // package itself is already complete.
    if (!m_thumbnail.isEmpty()) {
        const QString beside = QFileInfo(m_projectPath).path() + u'/' + QFileInfo(m_projectPath).completeBaseName()
            + QStringLiteral(".jpg");
        QFile::remove(beside);
        QFile::copy(m_thumbnail, beside);
    }
}

} // namespace projectfile
