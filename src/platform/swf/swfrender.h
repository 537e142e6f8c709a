#pragma once

#include <QImage>
#include <QSize>

namespace platform::swf {

struct SwfFrame;

// The most a rendered frame may take, whatever size the movie's stage claims: the page converter's longest
// side, and an area that keeps one picture near 32 MB.
inline constexpr int MaxRenderSide = 4000;
inline constexpr qint64 MaxRenderArea = 8'000'000;

// `size` scaled down, keeping its proportions, until it fits both bounds; unchanged when it already does.
QSize BoundedRenderSize(const QSize& size);

// Draws the frame into a picture of the given size, bounded by BoundedRenderSize: the stage uniformly
// scaled and centred, the rest in the background colour. Shapes draw their solid and bitmap fills;
// everything else is left out. Safe on any thread.
QImage RenderFrame(const SwfFrame& frame, const QSize& size);

} // namespace platform::swf
