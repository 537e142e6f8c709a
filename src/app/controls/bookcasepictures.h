#pragma once

#include <QPixmap>
#include <QSize>

namespace app {

// The bookcase's pictures, drawn once when first painted: the case with its three shelves (BookcaseSize),
// the caption plate (100 x 20) and six picture frames (114 x 138, number 1 to 6).
constexpr QSize BookcaseSize() { return { 814, 548 }; }
const QPixmap& BookcaseBackground();
// Starts drawing the case's picture on a worker, ahead of its first paint; any later call does nothing.
void StartDrawingBookcaseBackground();
const QPixmap& BookcaseTitlePlate();
const QPixmap& BookcaseFrame(int number);

} // namespace app
