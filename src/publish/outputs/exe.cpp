// The stand-alone program and the screen saver: our player with the book appended.
#include "core/bookpayload.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "publish/fileappend.h"
#include "publish/htmloutput.h"
#include "publish/outputs/playablebook.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QFile>

#include <cstdio>
#include <sys/stat.h>

namespace publish {

namespace {

// 0755 less the umask, as a program the user had built himself would get.
void makeExecutable(const QString& file)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(QFile::encodeName(file).constData(), 0755 & ~mask) != 0)
        throw PublishError(QStringLiteral("cannot make the program executable: ") + file, "LANG_PUBLISH_FAILED", file);
}

} // namespace

void ProgramRoutines::EXEPublishFiles(PublishContext& context, const QString& extension)
{
    const QString player = context.RequireProgramFile(QStringLiteral("LwmPlayer.exe"));
    const QString icon = context.RequireProgramFile(QStringLiteral("ico.ico"));
    const QString name = context.request.outputName;
    const QString title = context.project->ExeTitle().isEmpty() ? name : context.project->ExeTitle();
    const QByteArray titleBytes = title.toUtf8();
    if (titleBytes.size() > core::MaxPayloadTitle)
        throw PublishError(QStringLiteral("the program's title is longer than 64 KiB"), "LANG_PUBLISH_FAILED");

    const SlideShowSettings slideShow(*context.project, false);
    const ScratchFolder scratch(context.stagingRoot);
    PublishContext inner = context;
    inner.stagingRoot = scratch.path();
    const QString movie = scratch.path() + name + QStringLiteral(".swf");
    WritePlayableBook(inner, movie);
    context.CheckStop();

    // Built beside the book file; the staging root sees the program only once it is whole.
    const QString part = scratch.path() + name + extension;
    AppendStringToFile(player, titleBytes, part);
    context.Step(99);
    AppendFilesWithTrailer(part, icon, part, false);
    AppendFilesWithTrailer(part, movie, part, false);
    makeExecutable(part);
    const QString target = context.stagingRoot + name + extension;
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        throw PublishError(QStringLiteral("cannot move the program to ") + target, "LANG_PUBLISH_FAILED", target);
    core::WriteLog(QStringLiteral("[Publish]: program written: ") + target);
}

} // namespace publish
