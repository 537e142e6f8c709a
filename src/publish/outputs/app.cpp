// The Mac bundle: the program's template tree with the single book file as Contents/Resource/movie.swf.
#include "core/foldertree.h"
#include "publish/htmloutput.h"
#include "publish/outputs/playablebook.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

void ProgramRoutines::APPPublishFiles(PublishContext& context)
{
    const QString templateFolder = context.RequireProgramFile(QStringLiteral("mac"));
    const QString bundle = context.stagingRoot + context.request.outputName + QStringLiteral(".app/");
    const QString resource = bundle + QStringLiteral("Contents/Resource/");
    // A template that brings its own movie would hide the publication's.
    if (QFileInfo::exists(templateFolder + QStringLiteral("/Contents/Resource/movie.swf")))
        throw PublishError(QStringLiteral("the Mac template holds a movie.swf"), "LANG_PUBLISH_FAILED", templateFolder);
    if (!QDir().mkpath(bundle) || !core::CopyFolderTree(templateFolder, bundle) || !QDir().mkpath(resource))
        throw PublishError(
            QStringLiteral("cannot copy the Mac template into ") + bundle, "LANG_PUBLISH_FAILED", bundle);
    WritePlayableBook(context, resource + QStringLiteral("movie.swf"));
    context.Step(99);
}

} // namespace publish
