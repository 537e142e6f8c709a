/*
 * Turns a request's format into the calls that make that output. PublishByFormat shows the
 * format's text, writes its log line and runs the matching virtual routine, so an override decides
 * what is made. The base output routines raise PublishError, while the two pre-steps forward to
 * free functions. Failures and stops travel as exceptions, which skip the steps that follow, such
 * as the file twins.
 */
#include "publish/publishroutines.h"

#include "core/orllog.h"
#include "publish/batchpublish.h"
#include "publish/filetwins.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

namespace publish {

namespace {

[[noreturn]] void notAvailable(const char* what)
{
    throw PublishError(QStringLiteral("not available yet: ") + QLatin1String(what), "LANG_PUBLISH_UNAVAILABLE");
}

void announce(const PublishContext& context, const char* key, const char* logLine)
{
    context.Text(key);
    core::WriteLog(QLatin1String(logLine));
}

} // namespace

void PublishRoutines::HtmlPublishFiles(PublishContext&) { notAvailable("HTML output"); }
void PublishRoutines::MobilePublishFiles(PublishContext&) { notAvailable("mobile output"); }
void PublishRoutines::SWFPublishFiles(PublishContext&) { notAvailable("single SWF output"); }
void PublishRoutines::WriteCopyHtml(PublishContext&, bool) { notAvailable("embedding snippet"); }
void PublishRoutines::EXEPublishFiles(PublishContext&, const QString&) { notAvailable("stand-alone program"); }
void PublishRoutines::APPPublishFiles(PublishContext&) { notAvailable("Mac application"); }
void PublishRoutines::VideoPublishFiles(PublishContext&) { notAvailable("video output"); }
// The qualifier picks the free function; the bare name would find this member and call itself
// without end.
void PublishRoutines::FinishQuickImport(PublishContext& context) { publish::FinishQuickImport(context); }
void PublishRoutines::PublishBatchFiles(PublishContext& context) { publish::PublishBatchFiles(context, *this); }

void PublishByFormat(PublishContext& context, PublishRoutines& routines)
{
    // Each listed format returns from its case, so the throw below is reached only by a value
    // outside the enum: a format byte of 9 cast to PublishFormat ends as "unknown format 9".
    switch (context.request.format) {
    case PublishFormat::Html:
        announce(context, "LANG_PUBLISH_HTML", "HtmlPublishFiles");
        routines.HtmlPublishFiles(context);
        if (!context.request.batch) // the snippet of the open project's publication only
            routines.WriteCopyHtml(context, false);
        WriteFileTwins(context); // last: the twins carry the data files as they are published
        return;
    case PublishFormat::Mobile:
        announce(context, "LANG_PUBLISH_MOB", "MobilePublishFiles");
        routines.MobilePublishFiles(context);
        WriteFileTwins(context);
        return;
    case PublishFormat::SingleSwf:
        announce(context, "LANG_PUBLISH_SWF", "SWFPublishFiles");
        routines.SWFPublishFiles(context);
        if (!context.request.batch)
            routines.WriteCopyHtml(context, true);
        return;
    case PublishFormat::Exe:
        announce(context, "LANG_PUBLISH_EXE", "EXEPublishFiles");
        routines.EXEPublishFiles(context, QStringLiteral(".exe"));
        return;
    case PublishFormat::MacApp:
        announce(context, "LANG_PUBLISH_APP", "APPPublishFiles");
        routines.APPPublishFiles(context);
        return;
    case PublishFormat::ScreenSaver:
        announce(context, "LANG_PUBLISH_SRC", "SCRPublishFiles");
        // The screen saver shares the stand-alone program's routine; the text key, the log line
        // and the extension passed here are what tell the two apart.
        routines.EXEPublishFiles(context, QStringLiteral(".scr"));
        return;
    case PublishFormat::Video:
        announce(context, "LANG_PUBLISH_VIDEO", "VideoPublishFiles");
        routines.VideoPublishFiles(context);
        return;
    }
    throw PublishError(QStringLiteral("unknown format %1").arg(int(context.request.format)));
}

} // namespace publish
