/*
 * Renders a frame of an SWF movie into an image file. Both sized variants read the stage first,
 * derive the target size from it and end in SnapshotSwf, which renders and saves. An empty QSize
 * is the failure signal passed along this chain, so each stage tests for it and gives up with
 * false.
 */
#include "import/swfsnapshot.h"

#include "core/gdiutils.h"
#include "core/orllog.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfstreamreader.h"

namespace import {

namespace {

// A failure gives the default QSize, which counts as empty just like a stage with a zero side, so
// callers need a single test.
QSize readableStage(const QString& swf)
{
    // The reader's message is for the log: snapshots are asked for by workers, nobody to show it to.
    int width = 0, height = 0;
    QString message;
    if (!platform::swf::GetSwfSize(swf, width, height, &message)) {
        core::WriteLog(message.isEmpty() ? QStringLiteral("%1 is not a readable SWF movie.").arg(swf) : message);
        return {};
    }
    return QSize(width, height);
}

} // namespace

QString SnapshotPathOf(const QString& swf)
{
    const qsizetype dot = swf.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "a.b/page" becomes "a.b/page.jpg", and
    // "a/page.swf" becomes "a/page.jpg".
    return (dot > swf.lastIndexOf(u'/') ? swf.left(dot) : swf) + QStringLiteral(".jpg");
}

QSize SnapshotSizeInBox(const QSize& stage, const QSize& box)
{
    if (stage.isEmpty() || box.isEmpty())
        return {};
    // 64 bits wide, so that the products below do not overflow int.
    const qint64 w = stage.width(), h = stage.height();
    const double rw = double(box.width()) / double(w);
    const double rh = double(box.height()) / double(h);
    // The larger ratio wins, so the result covers the box and may reach beyond it: a 600 x 800
    // stage and a 120 x 120 box give ratios 0.2 and 0.15, hence 120 x 160.
    const QSize size
        = rh >= rw ? QSize(int(box.height() * w / h), box.height()) : QSize(box.width(), int(box.width() * h / w));
    return size.isEmpty() ? QSize() : size;
}

bool SnapshotSwf(const QString& swf, const QString& target, const QSize& size)
{
    if (size.isEmpty() || target.isEmpty())
        return false;
    const QImage frame = platform::swf::RenderSwf(swf, size);
    if (frame.isNull() || !core::SaveBitmapByExtension(frame, target)) {
        core::WriteLog(QStringLiteral("The snapshot of %1 could not be written to %2.").arg(swf, target));
        return false;
    }
    return true;
}

bool SnapshotSwfAtStage(const QString& swf, const QString& target)
{
    const QSize stage = readableStage(swf);
    return !stage.isEmpty() && SnapshotSwf(swf, target, stage);
}

bool SnapshotSwfInBox(const QString& swf, const QString& target, const QSize& box)
{
    const QSize size = SnapshotSizeInBox(readableStage(swf), box);
    return !size.isEmpty() && SnapshotSwf(swf, target, size);
}

} // namespace import
