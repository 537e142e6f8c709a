/*
 * Builds a whole book in a private folder, zips it and joins the archive to the preloader movie as
 * one file. WritePlayableBook does this in two ScratchFolders, which vanish on return or on an
 * exception. SlideShowSettings is for callers, who hold it around the staging because the book's
 * settings are read there.
 */
#include "publish/outputs/playablebook.h"

#include "core/foldertree.h"
#include "core/folderzip.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "publish/fileappend.h"
#include "publish/filetwins.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stageresources.h"

#include <QDir>
#include <QFile>

namespace publish {

// The root must end with "/", as the new name is joined straight to it. A fresh GUID lets several
// scratch folders share one root.
ScratchFolder::ScratchFolder(const QString& root)
    : m_path(root + core::NewGuidString() + u'/')
{
    if (!QDir().mkpath(m_path))
        throw PublishError(QStringLiteral("cannot make ") + m_path);
}

ScratchFolder::~ScratchFolder() { core::DeleteFolderTree(m_path); }

// All five values are saved before the first setter runs, whatever `mini` says, so the destructor
// can put them all back without asking which were changed.
SlideShowSettings::SlideShowSettings(core::TProject& project, bool mini)
    : m_project(project)
    , m_autoPlay(project.IsAutoPlay())
    , m_repeat(project.IsRepeat())
    , m_mini(project.UseMiniMode())
    , m_miniWidth(project.MiniWidth())
    , m_miniHeight(project.MiniHeight())
{
    // The staging writes book.xml from these, so they are what the published book gets.
    project.SetIsAutoPlay(true);
    project.SetIsRepeat(false);
    if (mini) {
        project.SetUseMiniMode(true);
        project.SetMiniWidth(400);
        project.SetMiniHeight(300);
    }
}

SlideShowSettings::~SlideShowSettings()
{
    m_project.SetIsAutoPlay(m_autoPlay);
    m_project.SetIsRepeat(m_repeat);
    m_project.SetUseMiniMode(m_mini);
    m_project.SetMiniWidth(m_miniWidth);
    m_project.SetMiniHeight(m_miniHeight);
}

void WritePlayableBook(const PublishContext& context, const QString& target)
{
    const ScratchFolder staged(context.stagingRoot);
    const ScratchFolder packed(context.stagingRoot);
    // Only the copy's staging root changes: the book is staged into the scratch folder, while the
    // steps still go out through the caller's context.
    PublishContext book = context;
    book.stagingRoot = staged.path();
    StageResources(book);
    CopyFrameworkMovie(book);
    context.Step(85);
    CopyPublishHTMLFiles(book);
    // Must come before the zip, or the twins would be missing from the archive.
    WriteFileTwins(book);
    const QString archive = packed.path() + QStringLiteral("book.zip");
    if (!core::ZipFolder(1, book.stagingRoot, archive, 0))
        throw PublishError(QStringLiteral("cannot pack the book into ") + archive);
    context.Step(90);
    const QString movie = packed.path() + QStringLiteral("book.swf"); // outside the packed tree
    // The append below reads book.swf from the packed folder as its first part, so the loader has
    // to be there by then.
    if (!CopyPublishloader(book, packed.path()))
        throw PublishError(QStringLiteral("no preloader for the single file"), "LANG_PUBLISH_MISSING",
            context.programFolder + QStringLiteral("preloader/bookcase.swf"));
    AppendFilesWithTrailer(movie, archive, target, true);
    context.Step(95);
}

} // namespace publish
