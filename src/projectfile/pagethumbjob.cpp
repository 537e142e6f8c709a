#include "projectfile/pagethumbjob.h"

#include "core/gdiutils.h"
#include "core/orllog.h"
#include "core/pagebatch.h"
#include "core/pagethumbnail.h"
#include "core/swfsnapshot.h"
#include "platform/swf/swfbitmap.h"
#include "platform/swf/swfframe.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"
#include "platform/swf/swfstreamreader.h"
#include "platform/swf/swftags.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QThread>

#include <cstdio>

namespace projectfile {

namespace {

constexpr int kThumbBox = 200;

QSize thumbSize(const QSize& picture)
{
    return core::FitSizeInBox(picture.width(), picture.height(), kThumbBox, kThumbBox);
}

// Snapshots and thumbnails are made again by every open, so they are written whole under a name of their own
// and renamed, without forcing them to disk as QSaveFile does (that flush was most of a page's cost).
bool writeWhole(const QString& target, const QByteArray& bytes)
{
    const QString part
        = QStringLiteral("%1.%2%3").arg(target).arg(quintptr(QThread::currentThreadId()), 0, 16).arg(core::PartSuffix);
    QFile file(part);
    const bool written
        = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(part);
    return false;
}

bool writeJpeg(const QImage& image, const QString& target)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && !image.isNull() && image.save(&buffer, "jpeg")
        && writeWhole(target, bytes);
}

// Reads a picture no larger than `size` needs: JPEG pictures are decoded at a reduced scale (libjpeg
// scales by 1/2, 1/4 or 1/8 while decoding), the rest of the way is smooth scaling.
QImage readScaled(QIODevice& device, const QSize& size)
{
    QImageReader reader(&device);
    reader.setAutoTransform(false);
    if (reader.format() == "jpeg" && !size.isEmpty()) {
        reader.setQuality(100); // smooth for the rest of the way
        reader.setScaledSize(size);
    }
    QImage image = reader.read();
    if (!image.isNull() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool writeThumb(const QImage& picture, const QString& source, const QString& thumb)
{
    const QImage scaled = picture.size() == thumbSize(picture.size())
        ? picture
        : picture.scaled(thumbSize(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull() || !writeJpeg(scaled, thumb)) {
        core::WriteLog(QStringLiteral("no thumbnail of %1").arg(source));
        return false;
    }
    return true;
}

// A JPEG picture file's thumbnail from a reduced decode; other pictures (metafiles among them) take the
// common routine.
void pictureThumb(const QString& picture, const QString& thumb)
{
    QFile file(picture);
    if (file.open(QIODevice::ReadOnly) && QImageReader(&file).format() == "jpeg") {
        file.seek(0);
        QImageReader probe(&file);
        const QSize size = probe.size();
        file.seek(0);
        const QImage image = size.isEmpty() ? QImage() : readScaled(file, thumbSize(size));
        if (!image.isNull()) {
            writeThumb(image, picture, thumb);
            return;
        }
    }
    core::WritePageThumbnail(picture, thumb);
}

// The page movies the converters write: one JPEG bitmap that fills the whole stage. Such a movie's snapshot
// is its picture at the stage size: the picture's own bytes when it has that size, else decoded straight to
// it. Empty for any other movie.
struct StagePicture {
    QByteArray jpeg; // the picture, of the stage size
    QImage image; // or the picture decoded to the stage size
};

StagePicture stagePicture(const platform::swf::SwfInfo& movie)
{
    using namespace platform::swf;
    const SwfFrame& frame = *movie.frame;
    if (frame.displayList.size() != 1 || frame.shapes.size() != 1 || frame.bitmapTags.size() != 1)
        return {};
    const SwfPlacement& placement = frame.displayList.begin()->second;
    const auto shape = frame.shapes.find(placement.characterId);
    const auto& [code, data] = frame.bitmapTags.begin()->second;
    if (shape == frame.shapes.end() || shape->second.fills.size() != 1 || shape->second.paths.size() != 1
        || code != TagDefineBitsJPEG2)
        return {};
    const SwfFill& fill = shape->second.fills.front();
    if (fill.kind != SwfFill::Kind::Bitmap || fill.repeat || fill.bitmapId != frame.bitmapTags.begin()->first)
        return {};
    QByteArray jpeg = JoinJpegStreams(data.sliced(std::min<qsizetype>(2, data.size())));
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader probe(&buffer);
    const QSize picture = probe.format() == "jpeg" ? probe.size() : QSize();
    if (picture.isEmpty())
        return {};
    // The bitmap must cover the stage exactly, or the drawing would differ from the picture.
    const QRectF stage(
        frame.stage.Xmin, frame.stage.Ymin, frame.stage.Xmax - frame.stage.Xmin, frame.stage.Ymax - frame.stage.Ymin);
    const QRectF covered = (fill.matrix * placement.matrix).mapRect(QRectF(QPointF(0, 0), QSizeF(picture)));
    const qreal twip = 1.0;
    if (std::abs(covered.left() - stage.left()) > twip || std::abs(covered.top() - stage.top()) > twip
        || std::abs(covered.right() - stage.right()) > twip || std::abs(covered.bottom() - stage.bottom()) > twip
        || !placement.matrix.map(shape->second.paths.front())
                .boundingRect()
                .contains(stage.adjusted(twip, twip, -twip, -twip)))
        return {};
    // A stage beyond what any drawing of a movie may take has its snapshot at the bounded size, as RenderSwf
    // would draw it.
    const QSize shot = BoundedRenderSize(movie.stage);
    if (picture == shot)
        return { jpeg, {} };
    buffer.seek(0);
    const QImage image = readScaled(buffer, shot);
    return { {}, image.size() == shot ? image.convertToFormat(QImage::Format_RGB32) : QImage() };
}

bool keptSnapshotFits(const QString& movie, const QString& snapshot)
{
    int width = 0, height = 0;
    return platform::swf::GetSwfSize(movie, width, height)
        && platform::swf::BoundedRenderSize(QSize(width, height)) == QImageReader(snapshot).size() && width > 0
        && height > 0;
}

// As before, the thumbnail then comes from whatever snapshot lies there.
void snapshotFailed(const PageThumbJob& job, const QString& snapshot)
{
    core::WriteLog(QStringLiteral("The snapshot of %1 could not be written to %2.").arg(job.picture, snapshot));
    core::WritePageThumbnail(snapshot, job.thumb);
}

void movieThumb(const PageThumbJob& job)
{
    const QString snapshot = core::SnapshotPathOf(job.picture);
    if (job.snapshotNewer && keptSnapshotFits(job.picture, snapshot)) {
        pictureThumb(snapshot, job.thumb);
        return;
    }
    const platform::swf::SwfInfo movie = platform::swf::InspectSwf(job.picture);
    if (!movie.valid || movie.stage.isEmpty() || !job.picture.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) {
        // As before: a movie that cannot be drawn leaves whatever snapshot lies there to the thumbnail.
        core::SnapshotSwfAtStage(job.picture, snapshot);
        core::WritePageThumbnail(snapshot, job.thumb);
        return;
    }
    StagePicture page = stagePicture(movie);
    if (!page.jpeg.isEmpty()) {
        if (!writeWhole(snapshot, page.jpeg)) {
            snapshotFailed(job, snapshot);
            return;
        }
        QBuffer buffer(&page.jpeg);
        buffer.open(QIODevice::ReadOnly);
        writeThumb(readScaled(buffer, thumbSize(movie.stage)), snapshot, job.thumb);
        return;
    }
    QImage shot = page.image.isNull() ? platform::swf::RenderSwf(movie, movie.stage) : page.image;
    if (!writeJpeg(shot, snapshot)) {
        snapshotFailed(job, snapshot);
        return;
    }
    writeThumb(shot, snapshot, job.thumb);
}

} // namespace

void DrawPageThumb(const PageThumbJob& job)
{
    switch (job.kind) {
    case PageThumbJob::Kind::Picture:
        pictureThumb(job.picture, job.thumb);
        break;
    case PageThumbJob::Kind::Movie:
        movieThumb(job);
        break;
    case PageThumbJob::Kind::None:
        break;
    }
}

} // namespace projectfile
