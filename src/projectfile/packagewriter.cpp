#include "projectfile/packagewriter.h"

#include "core/book/playlist.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/colorutils.h"
#include "core/foldertree.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/viewer/layout.h"
#include "core/viewer/projectlayout.h"
#include "projectfile/projectfilesink.h"
#include "projectfile/projectpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace projectfile {

PackageWriter::PackageWriter(const core::TProject& project, const QString& workFolder, ProjectFileSink& sink)
    : m_project(std::make_unique<core::TProject>())
    , m_work(workFolder)
    , m_sink(sink)
{
    m_project->AssignFrom(project);
    m_projectPath = NormalizeProjectPath(project.ProjectName());
}

PackageWriter::~PackageWriter() = default;

void PackageWriter::WritePackage()
{
    m_stage = m_work + core::NewGuidString() + u'/';
    core::WriteLog(QStringLiteral("begin to save to path: ") + m_stage);
    struct StageGuard {
        QString folder;
        ~StageGuard() { core::DeleteFolderTree(folder); }
    } guard { m_stage };
    if (m_projectPath.isEmpty())
        throw PackageError("The project has no file name.");
    if (!QDir().mkpath(m_stage + QStringLiteral("files/elements")))
        throw PackageError("The staging folder cannot be created.");
    stageAll();
    zipStage();
}

void PackageWriter::stageAll()
{
    const QString data = core::GetFilesFolderOf(m_work) + QStringLiteral("data/");
    if (QFileInfo(data).isDir() && !core::CopyFolderTree(data, m_stage + QStringLiteral("files/data/")))
        throw PackageError("The book's data files cannot be copied.");
    stagePages();
    core::TBackgd* background = m_project->Backgd();
    background->SetImagePath(background->UseBackImg() ? StageResource(background->ImagePath()) : QString());
    stageBackgroundMusic();
    core::TLogo* logo = m_project->Logo();
    logo->SetImagePath(logo->UseLogo() ? StageResource(logo->ImagePath()) : QString());
    StageBookcase();
    UpdateStagedLayout();
    const QString other = core::GetFilesFolderOf(m_work) + QStringLiteral("other/");
    if (QFileInfo(other).isDir() && !core::CopyFolderTree(other, m_stage + QStringLiteral("files/other/")))
        throw PackageError("The project's other files cannot be copied.");
    if (m_project->IsQuick())
        StageResource(m_project->QuickFile());
    StageLanguages();
    checkStop();
    try {
        m_project->SaveToFile(m_stage + QStringLiteral("files/other/project.xml"));
    } catch (const std::exception& error) {
        throw PackageError(QStringLiteral("project.xml cannot be written: ") + QString::fromUtf8(error.what()));
    }
}

void PackageWriter::stageBackgroundMusic()
{
    core::Tchapter* first = m_project->book()->GetChapter(0);
    if (!m_project->UseBackSound()) {
        if (first)
            first->Setbgsound(QString());
        return;
    }
    // The project's own playlist is what an open turns into sounds.xml, so it is the list that travels.
    core::Tplaylist* list = m_project->Playlist();
    core::Tplaylist fromFile;
    const QString sounds = m_work + QStringLiteral("files/data/sounds.xml");
    if (list->Count() == 0 && QFileInfo::exists(sounds) && readModel(fromFile, sounds))
        list = &fromFile;
    for (int i = 0; i < list->Count(); ++i) {
        if (core::Tmusic* track = list->GetMusic(i))
            track->Setsrc(StageResource(track->src()));
    }
    if (list->Count() > 0 || QFileInfo::exists(sounds))
        writeModel(*list, QStringLiteral("files/data/sounds.xml"));
    if (first)
        first->Setbgsound(QStringLiteral("files/data/sounds.xml"));
}

void PackageWriter::StageBookcase()
{
    core::TBookcase* bookcase = m_project->BookCase();
    if (!bookcase)
        return;
    for (int i = 0; i < bookcase->Count(); ++i) {
        if (core::Titem* item = bookcase->GetItem(i))
            item->Setthumbnail(StageResource(item->thumbnail()));
    }
    writeModel(*bookcase, QStringLiteral("files/data/bookcase.xml"));
}

// The layout's background text for the project's background: a picture, a colour or a gradient.
static QString megazineBackground(const core::TBackgd& background)
{
    switch (background.AType()) {
    case 0:
        return QStringLiteral("image(%1)").arg(background.ImagePath());
    case 1:
        return QStringLiteral("color(%1)").arg(background.BackColor1());
    case 2:
        return QStringLiteral("gradient(%1,%2,%3)")
            .arg(background.ColorStyle())
            .arg(background.BackColor1())
            .arg(background.BackColor2());
    default:
        return {};
    }
}

void PackageWriter::UpdateStagedLayout()
{
    core::ApplyProjectToBook(m_project.get());
    const QString file = m_stage + QStringLiteral("files/data/layout.xml");
    try {
        if (!QFileInfo::exists(file))
            throw PackageError("missing");
        core::TKlayout layout;
        layout.LoadFromFile(file);
        const core::TMyFont& font = *m_project->MyFont();
        core::FillTitleFromFont(*layout.navigation->title, font);
        core::FillBrandFromLogo(*layout.brand, *m_project->Logo());
        const core::TBackgd& background = *m_project->Backgd();
        core::TKbackground& bg = *layout.megazine->megazinebg;
        bg.background = megazineBackground(background);
        const QString style = background.ImageStyle().toLower();
        if (background.AType() == 0 && style == QLatin1String("center"))
            bg.anchors = QStringLiteral("(pw-w)/2,(ph-h)/2");
        else if (background.AType() == 0 && style == QLatin1String("tile"))
            bg.backgroundrepeat = true;
        bg.alpha = background.TransParent() / 10.0;
        layout.SaveToFile(file);
    } catch (const std::exception&) {
        core::WriteLog(QStringLiteral("layout file is not exist!"));
    }
}

void PackageWriter::StageLanguages()
{
    for (const QString& code : m_project->BookLangs().split(u',', Qt::SkipEmptyParts)) {
        const QString L = code.trimmed();
        if (!core::IsValidLanguageCode(L))
            continue;
        const QString source = m_work + QStringLiteral("files/langs/") + L + u'/';
        const QString target = m_stage + QStringLiteral("files/langs/") + L + u'/';
        if (QFileInfo(source).isDir() && !QFileInfo(target).isDir() && !core::CopyFolderTree(source, target))
            throw PackageError("A language folder cannot be copied.");
        QString flag = core::GetExeFlagsFolder() + L + QStringLiteral(".png");
        if (!QFileInfo::exists(flag))
            flag = core::GetExeFlagsFolder() + QStringLiteral("none.png");
        const QString flagTarget
            = core::GetFilesFolderOf(m_work) + QStringLiteral("flags/") + L + QStringLiteral(".png");
        if (QFileInfo::exists(flag) && QDir().mkpath(QFileInfo(flagTarget).path())) {
            QFile::remove(flagTarget);
            QFile::copy(flag, flagTarget);
        }
    }
}

void PackageWriter::zipStage()
{
    checkStop();
    core::WriteLog(QStringLiteral("begin to zip this dir"));
    m_sink.ProgressStep(3, 4);
    if (!QDir().mkpath(QFileInfo(m_projectPath).path()) || !core::ZipFolder(1, m_stage, m_projectPath, 9))
        throw PackageError("The project file cannot be written.");
    m_sink.ProgressStep(99, 100);
    if (!m_thumbnail.isEmpty()) {
        const QString beside = QFileInfo(m_projectPath).path() + u'/' + QFileInfo(m_projectPath).completeBaseName()
            + QStringLiteral(".jpg");
        QFile::remove(beside);
        QFile::copy(m_thumbnail, beside);
    }
}

} // namespace projectfile
