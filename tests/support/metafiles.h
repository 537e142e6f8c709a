#pragma once

#include <QByteArray>

namespace testsupport {

// A placeable WMF of a 200 x 100 picture at 96 dpi: a red rectangle filling it (written record by record).
QByteArray RedRectangleWmf();

} // namespace testsupport
