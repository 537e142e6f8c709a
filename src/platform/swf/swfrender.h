#pragma once

#include <QImage>
#include <QSize>

namespace platform::swf {

struct SwfFrame;

// Draws the frame into a picture of the given size: the stage uniformly scaled and centred, the rest in the
// background colour. Shapes draw their solid and bitmap fills; everything else is left out. Safe on any
// thread.
QImage RenderFrame(const SwfFrame& frame, const QSize& size);

} // namespace platform::swf
