#include "publish/htmloutput.h"

#include "core/orllog.h"
#include "core/project/project.h"
#include "platform/swf/swfstreamreader.h"
#include "publish/htmlpages.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stageresources.h"
#include "publish/stagingfiles.h"

#include <QFileInfo>

namespace publish {

void ProgramRoutines::HtmlPublishFiles(PublishContext& context)
{
    StageResources(context);
    CopyFrameworkMovie(context);
    context.Step(85);
    core::WriteLog(QStringLiteral("CopyPublishloader"));
    CopyPublishloader(context, context.stagingRoot);
    context.Step(88);
    core::WriteLog(QStringLiteral("CopyPublishHTMLFiles"));
    CopyPublishHTMLFiles(context);
    context.Step(90);
    if (context.request.mobile)
        PublishRoutines::MobilePublishFiles(context); // the mobile data files are not made yet: fails clearly
}

void ProgramRoutines::WriteCopyHtml(PublishContext& context, bool swf) { publish::WriteCopyHtml(context, swf); }

void CopyFrameworkMovie(const PublishContext& context)
{
    CopyFileOver(context.RequireProgramFile(QStringLiteral("other/framework.swf")),
        context.stagingRoot + QStringLiteral("framework.swf"));
}

bool CopyPublishloader(const PublishContext& context, const QString& root)
{
    const QString folder = context.programFolder + QStringLiteral("preloader/");
    // Only the file name counts: the setting comes from a project file.
    const QString chosen = QFileInfo(context.project->Preloader()).completeBaseName();
    QString movie = folder + chosen + QStringLiteral(".swf");
    if (chosen.isEmpty() || !QFileInfo(movie).isFile())
        movie = folder + QStringLiteral("bookcase.swf");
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
