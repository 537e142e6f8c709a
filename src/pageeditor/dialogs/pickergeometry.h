#pragma once

#include <QRect>

namespace pageeditor {

// Where a drop-down picker of that size opens under its button (screen coordinates): left-aligned, one pixel
// below; cut to the work area's width and moved inside it; above the button when there is no room below.
QRect PlaceUnderButton(const QRect& button, const QSize& size, const QRect& workArea);

// The picker's height for its thumbnails' bottom: room for them plus 60 pixels when they need less than the
// window has, never more than 65 % of the screen.
int FitHeight(int contentBottom, int windowHeight, int screenHeight);

} // namespace pageeditor
