/*
 * Reorders colour bytes with masks and shifts.
 */
#include "core/colorutils.h"

namespace core {

quint32 BgrToRgb(quint32 colour) { return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu); }

quint32 RgbToBgr(quint32 colour) { return BgrToRgb(colour); }

quint32 ColorToArgb(quint32 colour, int opacityTenths)
{
    // Ten tenths give 255, five give 127; the mask keeps alpha within one byte.
    const quint32 alpha = quint32(opacityTenths * 255 / 10) & 0xFFu;
    return (alpha << 24) | BgrToRgb(colour);
}

} // namespace core
