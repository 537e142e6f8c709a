/*
 * Works out the position and height of a drop-down picker from plain numbers, without touching a
 * window.
 */
#include "pageeditor/dialogs/pickergeometry.h"

#include <cmath>

namespace pageeditor {

QRect PlaceUnderButton(const QRect& button, const QSize& size, const QRect& workArea)
{
    // QRect's bottom is the last row inside the button, so adding 2 leaves one free row: a bottom
    // of 100 puts the picker at 102.
    QRect r(QPoint(button.left(), button.bottom() + 2), size);
    // The width is cut before the moves; a wider picker could not satisfy both the right and left
    // edge.
    if (r.width() > workArea.width())
        r.setWidth(workArea.width());
    if (r.right() > workArea.right())
        r.moveRight(workArea.right());
    if (r.left() < workArea.left())
        r.moveLeft(workArea.left());
    if (r.bottom() > workArea.bottom())
        r.moveBottom(button.top() - 1);
    return r;
}

int FitHeight(int contentBottom, int windowHeight, int screenHeight)
{
    int height = windowHeight;
    // With content down to 300 in a window of 600 the height is 360; content at 550 leaves less
    // than 60 spare, so 600 stays.
    if (contentBottom > 0 && contentBottom < windowHeight - 60)
        height = contentBottom + 60;
    const int cap = int(std::lround(screenHeight * 0.65));
    // Content beyond the cap also sets the height to the cap, even when the window was lower:
    // content 700, window 400 and screen 1000 give 650.
    if (cap < contentBottom || cap < height)
        height = cap;
    return height;
}

} // namespace pageeditor
