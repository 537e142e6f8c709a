/*
 * Builds the program's own publication formats by running the shared publishing steps in a fixed
 * order over a staging folder. The HTML format stages straight into the context's root, with the
 * mobile viewer unpacked first and its data written last. The single file works on a copy of the
 * context whose root is a fresh subfolder; that folder is packed and joined to the preloader
 * movie, and the result lands in the outer root. Failures travel as PublishError, and progress is
 * reported through the caller's context.
 */
#include "publish/htmloutput.h"

#include "core/foldertree.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/project/project.h"
#include "platform/swf/swfstreamreader.h"
#include "publish/fileappend.h"
#include "publish/filetwins.h"
#include "publish/htmlpages.h"
#include "publish/mobileoutput.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stageresources.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

void ProgramRoutines::HtmlPublishFiles(PublishContext& context)
{
    if (context.request.mobile)
        UnpackMobileViewer(context); // before the element and page steps write their data files
    StageResources(context);
    CopyFrameworkMovie(context);
    context.Step(85);
    core::WriteLog(QStringLiteral("CopyPublishloader"));
    // The result is not looked at here: without a preloader the HTML folder is still published,
    // just with no book.swf, while the single file cannot do without one and throws.
    CopyPublishloader(context, context.stagingRoot);
    context.Step(88);
    core::WriteLog(QStringLiteral("CopyPublishHTMLFiles"));
    CopyPublishHTMLFiles(context);
    context.Step(90);
    if (context.request.mobile) {
        WriteMobileData(context);
        context.Step(92);
    }
}

void ProgramRoutines::MobilePublishFiles(PublishContext& context) { PublishMobileOnly(context); }

// The namespace must be spelled out: a bare WriteCopyHtml would find this member first and call
// itself without end.
void ProgramRoutines::WriteCopyHtml(PublishContext& context, bool swf) { publish::WriteCopyHtml(context, swf); }

void ProgramRoutines::SWFPublishFiles(PublishContext& context)
{
    PublishContext book = context; // the book is staged in a folder of its own, which the archive packs
    // The closing slash is part of the value, since the steps build their paths by plain joining,
    // as in stagingRoot + "index.html".
    book.stagingRoot = context.stagingRoot + core::NewGuidString() + u'/';
    const QString archive = context.stagingRoot + core::NewGuidString() + QStringLiteral(".zip");
    // Removes the book's folder and the archive when the function is left, also by an exception
    // from a step below. It stands before the folder is made, so a half-made staging is cleared
    // too, and it holds its own copies of both paths.
    struct Cleanup {
        QString folder, archive;
        ~Cleanup()
        {
            core::DeleteFolderTree(folder);
            QFile::remove(archive);
        }
    } cleanup { book.stagingRoot, archive };
    if (!QDir().mkpath(book.stagingRoot))
        throw PublishError(QStringLiteral("cannot make ") + book.stagingRoot);
    StageResources(book);
    CopyFrameworkMovie(book);
    // The start page, its scripts and the data files' twins, so that the player shows the unpacked book as it is.
    CopyPublishHTMLFiles(book);
    WriteFileTwins(book);
    context.Step(85);
    if (!core::ZipFolder(1, book.stagingRoot, archive, 0))
        throw PublishError(QStringLiteral("cannot pack the book into ") + archive);
    context.Step(90);
    // Made after the archive, so that it is not inside it.
    if (!CopyPublishloader(book, book.stagingRoot))
        throw PublishError(QStringLiteral("no preloader for the single file"), "LANG_PUBLISH_MISSING",
            context.programFolder + QStringLiteral("preloader/bookcase.swf"));
    core::WriteLog(QStringLiteral("copy publishpreloader end"));
    // The target lies in the outer root, not in the book's folder, so it outlives the cleanup that
    // removes both of its sources.
    AppendFilesWithTrailer(book.stagingRoot + QStringLiteral("book.swf"), archive,
        context.stagingRoot + context.request.outputName + QStringLiteral(".swf"), true);
    core::WriteLog(QStringLiteral("add file to file tail end"));
    context.Step(95);
}

void CopyFrameworkMovie(const PublishContext& context)
{
    CopyFileOver(context.RequireProgramFile(QStringLiteral("other/framework.swf")),
        context.stagingRoot + QStringLiteral("framework.swf"));
}

bool CopyPublishloader(const PublishContext& context, const QString& root)
{
    // PreloaderMovie may name a fallback that does not exist, hence the check below. False
    // therefore means just a missing movie; one that is there but cannot be resized or written
    // throws.
    const QString movie = PreloaderMovie(context);
    if (!QFileInfo(movie).isFile()) {
        core::WriteLog(QStringLiteral("[Publish]: no preloader: ") + movie);
        return false;
    }
    QString message;
    if (!platform::swf::ResizeSwfStage(movie, root + QStringLiteral("book.swf"), 1100, 700, &message))
        throw PublishError(QStringLiteral("the preloader cannot be written: ") + message, "LANG_PUBLISH_FAILED", movie);
    return true;
}

void CopyPublishHTMLFiles(const PublishContext& context)
{
    WriteIndexHtml(context, context.RequireProgramFile(QStringLiteral("other/index.html")),
        context.stagingRoot + QStringLiteral("index.html"));
    CopyFolderContent(context.RequireProgramFile(QStringLiteral("js")), context.stagingRoot + QStringLiteral("js/"));
}

} // namespace publish
