#pragma once

#include <QImage>
#include <QSize>

namespace platform::swf {

struct SwfFrame;

// The most a rendered frame may take, whatever size the movie's stage claims: the page converter's longest
// side, and an area that keeps one picture near 32 MB.
inline constexpr int MaxRenderSide = 4000;
inline constexpr qint64 MaxRenderArea = 8'000'000;

// The most pixels the pictures of one drawn frame may decode to in all (some 160 MB). One picture may be
// large; a movie of many large pictures would exhaust memory, so the pictures beyond it are left out.
inline constexpr qint64 MaxDecodedPixels = 40'000'000;

// What drawing a frame decoded.
struct RenderReport {
    qint64 decodedPixels = 0;
    int picturesLeftOut = 0; // beyond MaxDecodedPixels
};

// `size` scaled down, keeping its proportions, until it fits both bounds; unchanged when it already does.
QSize BoundedRenderSize(const QSize& size);

// Draws the frame into a picture of the given size, bounded by BoundedRenderSize: the stage uniformly
// scaled and centred, the rest in the background colour. Shapes draw their solid and bitmap fills;
// everything else is left out, and so are the pictures beyond MaxDecodedPixels (drawing what fits). Safe on
// any thread.
QImage RenderFrame(const SwfFrame& frame, const QSize& size, RenderReport* report = nullptr);

} // namespace platform::swf
