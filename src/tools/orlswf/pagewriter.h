#pragma once

#include "tools/orlswf/pdfpagerenderer.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace core {
struct PageBatchRequest;
}

namespace tools::orlswf {

// Twice the stage size keeps the page sharp at the viewer's zoom; the cap bounds memory on huge pages.
inline constexpr double PixelsPerPoint = 2.0;
inline constexpr int MaxSide = 4000;

// The stage of a page's movie: its size in points, rounded, at least 1 x 1.
QSize StageOf(const RenderedPage& page);
// Empty when it cannot be encoded; quality -1 is the JPEG writer's default.
QByteArray EncodeJpeg(const QImage& image, int quality);

// Every file the request names, from one render: the movie, the snapshot scaled to the stage (bounded by
// platform::swf::BoundedRenderSize, as every drawing of a movie is), the thumbnail
// scaled from that snapshot, and `text`. Each file replaces its target whole: a stopped converter leaves
// no half file under a target's name, only a "<target>.part". False with the reason on the first failure.
// A page left off its paper is laid on it here: once for each render.
bool WritePageFiles(const RenderedPage& page, const QString& text, const core::PageBatchRequest& request, int quality,
    int version, QString& error);
// The page's text alone, written whole in UTF-8.
bool WriteTextFile(const QString& target, const QString& text, QString& error);

} // namespace tools::orlswf
