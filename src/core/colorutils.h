#pragma once

#include <QtGlobal>

namespace core {

// Colours of the project model are in the order 0x00BBGGRR; the viewer movies want 0xRRGGBB or 0xAARRGGBB.

// Alpha = opacity × 255 div 10 in the top byte, then red, green, blue.
quint32 ColorToArgb(quint32 colour, int opacityTenths);
// Swap of the lowest and the third byte, top byte cleared; the same operation in both directions.
quint32 BgrToRgb(quint32 colour);
quint32 RgbToBgr(quint32 colour);

} // namespace core
