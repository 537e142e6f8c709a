#pragma once

#include <QPixmap>

namespace app {

// The bookcase's pictures, drawn once: the case with its three shelves (814 x 548), the caption plate
// (100 x 20) and six picture frames (114 x 138, number 1 to 6).
const QPixmap& BookcaseBackground();
const QPixmap& BookcaseTitlePlate();
const QPixmap& BookcaseFrame(int number);

} // namespace app
