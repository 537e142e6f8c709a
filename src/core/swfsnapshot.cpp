/*
 * Renders a picture of a Flash movie and saves it as an image file. The stage and box variants
 * inspect the movie once and use that result for both the size and the rendering, while the
 * variant with a given size renders straight from the path. All three end in the same writing
 * step, which logs a failure and returns false.
 */
#include "core/swfsnapshot.h"

#include "core/gdiutils.h"
#include "core/orllog.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfstreamreader.h"

namespace core {

namespace {

// One reading of the movie serves its size and its picture. Only a failure reads it again, through the
// size reader, for a message for the log: snapshots are asked for by workers, nobody to show it to.
platform::swf::SwfInfo readableMovie(const QString& swf)
{
    platform::swf::SwfInfo info = platform::swf::InspectSwf(swf);
    if (info.valid && swf.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        return info;
    int width = 0, height = 0;
    QString message;
    platform::swf::GetSwfSize(swf, width, height, &message);
    core::WriteLog(message.isEmpty() ? QStringLiteral("%1 is not a readable SWF movie.").arg(swf) : message);
    return {};
}

// A null frame, the sign of a failed rendering, is logged like a failed save.
bool writeSnapshot(const QString& swf, const QImage& frame, const QString& target)
{
    if (frame.isNull() || !core::SaveBitmapByExtension(frame, target)) {
        core::WriteLog(QStringLiteral("The snapshot of %1 could not be written to %2.").arg(swf, target));
        return false;
    }
    return true;
}

// The size and target are checked before rendering, so a movie without a stage costs no drawing
// and adds no second log message.
bool snapshotMovie(const QString& swf, const platform::swf::SwfInfo& movie, const QString& target, const QSize& size)
{
    return !size.isEmpty() && !target.isEmpty() && writeSnapshot(swf, platform::swf::RenderSwf(movie, size), target);
}

} // namespace

// A dot counts only after the last slash: "/a.b/movie" becomes "/a.b/movie.jpg", not "/a.jpg".
QString SnapshotPathOf(const QString& swf)
{
    const qsizetype dot = swf.lastIndexOf(u'.');
    return (dot > swf.lastIndexOf(u'/') ? swf.left(dot) : swf) + QStringLiteral(".jpg");
}

QSize SnapshotSizeInBox(const QSize& stage, const QSize& box)
{
    if (stage.isEmpty() || box.isEmpty())
        return {};
    // 64-bit sides keep the products below from overflowing int.
    const qint64 w = stage.width(), h = stage.height();
    const double rw = double(box.width()) / double(w);
    const double rh = double(box.height()) / double(h);
    // For a stage of 800 x 600 and a box of 200 x 200 the ratios are 0.25 and 0.33; the height
    // wins and the width is 200 * 800 / 600 = 266, so the picture is 266 x 200.
    const QSize size
        = rh >= rw ? QSize(int(box.height() * w / h), box.height()) : QSize(box.width(), int(box.width() * h / w));
    return size.isEmpty() ? QSize() : size;
}

bool SnapshotSwf(const QString& swf, const QString& target, const QSize& size)
{
    if (size.isEmpty() || target.isEmpty())
        return false;
    return writeSnapshot(swf, platform::swf::RenderSwf(swf, size), target);
}

bool SnapshotSwfAtStage(const QString& swf, const QString& target)
{
    const platform::swf::SwfInfo movie = readableMovie(swf);
    return snapshotMovie(swf, movie, target, movie.stage);
}

bool SnapshotSwfInBox(const QString& swf, const QString& target, const QSize& box)
{
    const platform::swf::SwfInfo movie = readableMovie(swf);
    return snapshotMovie(swf, movie, target, SnapshotSizeInBox(movie.stage, box));
}

} // namespace core
