/*
 * Converts between an alpha byte and a transparency percentage, which run in opposite directions:
 * 255 is 0 % and 0 is 100 %.
 */
#include "pageeditor/elements/elementoperations.h"

#include <cmath>

namespace pageeditor {

int TransparencyFromAlpha(int alphaByte) { return 100 - int(std::lround(alphaByte * 100.0 / 255.0)); }

// Whole percentages from 0 to 100 survive the trip to a byte and back, but bytes may not: 127
// reads as 50 %, which gives 128.
int AlphaFromTransparency(int transparency) { return int(std::lround((100 - transparency) * 255.0 / 100.0)); }

} // namespace pageeditor
