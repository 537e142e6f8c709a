// The video: the HTML folder as a slide show in a private folder, turned into a video file by the outside
// converter, which the thread starts and waits for.
#include "publish/outputs/video.h"

#include "core/orllog.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "platform/processrunner.h"
#include "platform/swf/swfstreamreader.h"
#include "publish/filetwins.h"
#include "publish/htmloutput.h"
#include "publish/outputs/playablebook.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QFileInfo>

#include <algorithm>

namespace publish {

namespace {

constexpr double DefaultSlideDelay = 3;
constexpr int MinVideoSide = 16, MaxVideoSide = 7680;
// How long the converter may take to clean up after a stop before it is killed.
constexpr int ConverterGraceMs = 5000;

} // namespace

qint64 VideoDuration(int pages, double slideDelay)
{
    const double delay = slideDelay > 0 ? slideDelay : DefaultSlideDelay;
    // A book shows for at least a second: a short delay on a page or two would round to an empty video,
    // which the converter refuses.
    const qint64 seconds = core::RoundHalfEven(double(pages) * delay);
    return (pages > 0 ? std::max<qint64>(seconds, 1) : 0) * 1000000;
}

bool ParseVideoSize(const QString& text, int& width, int& height)
{
    const QStringList sides = text.toLower().split(u'x');
    if (sides.size() != 2)
        return false;
    bool wide = false, high = false;
    width = sides[0].toInt(&wide);
    height = sides[1].toInt(&high);
    return wide && high && width >= MinVideoSide && width <= MaxVideoSide && height >= MinVideoSide
        && height <= MaxVideoSide;
}

QStringList ConverterArguments(
    const QString& movie, int formatId, const QString& size, qint64 duration, const QString& target)
{
    return { movie, QString::number(formatId), size, QString::number(duration), target };
}

void ProgramRoutines::VideoPublishFiles(PublishContext& context)
{
    const PublishRequest& request = context.request;
    int width = 0, height = 0;
    if (!ParseVideoSize(request.videoSize, width, height))
        throw PublishError(QStringLiteral("no video size: ") + request.videoSize, "LANG_VIDEO_SIZE_INVALID");
    if (request.videoExtension.isEmpty())
        throw PublishError(QStringLiteral("no video format chosen"), "LANG_VIDEO_NO_PROFILE");
    const QString converter = request.videoConverter.isEmpty()
        ? context.RequireProgramFile(QStringLiteral("Clipvane.exe"))
        : request.videoConverter;

    const SlideShowSettings slideShow(*context.project, true);
    // Declared after the settings, so that the converter has ended and the folder is gone before they return.
    const ScratchFolder scratch(context.stagingRoot);
    PublishContext inner = context;
    inner.stagingRoot = scratch.path();
    HtmlPublishFiles(inner);
    WriteFileTwins(inner); // the converter's viewer reads the book from disk, as a reader's browser does
    const QString movie = scratch.path() + QStringLiteral("book.swf");
    QString message;
    if (QFileInfo::exists(movie) && !platform::swf::ResizeSwfStage(movie, movie, width, height, &message))
        throw PublishError(QStringLiteral("the book movie cannot take the video size: ") + message);
    context.Step(100);
    context.Text("LANG_VIDEO_CONVERT");
    context.CheckStop();

    const QString target = context.stagingRoot + request.outputName;
    platform::ProcessRun run;
    run.program = converter;
    run.arguments = ConverterArguments(movie, request.videoFormatId, request.videoSize,
        VideoDuration(context.project->GetPageCount(), context.project->book()->slidedelay()), target);
    run.standardError = platform::ProcessRun::Stderr::Separate;
    run.stopGraceMs = ConverterGraceMs;
    if (!request.videoChannel.isEmpty())
        run.environment << QStringLiteral("PAGEWING_VIDEO_CHANNEL=") + request.videoChannel;
    core::WriteLog(QStringLiteral("[Publish]: converter: ") + converter + u' ' + run.arguments.join(u' '));
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    if (outcome.end == platform::ProcessOutcome::End::Cancelled)
        throw PublishCancelled();
    if (outcome.end == platform::ProcessOutcome::End::NotStarted)
        throw PublishError(
            QStringLiteral("the converter cannot be started: ") + outcome.error, "LANG_PUBLISH_FAILED", converter);
    if (!outcome.succeeded())
        throw PublishError(QStringLiteral("the converter failed (%1): %2")
                               .arg(outcome.exitCode)
                               .arg(QString::fromLocal8Bit(outcome.errorOutput).trimmed()),
            "LANG_PUBLISH_FAILED", converter);
    const QFileInfo video(target + u'.' + request.videoExtension);
    if (!video.isFile() || video.size() == 0)
        throw PublishError(QStringLiteral("the converter wrote no video: ") + video.filePath());
}

} // namespace publish
