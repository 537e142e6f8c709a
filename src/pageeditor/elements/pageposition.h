#pragma once

#include <QString>

namespace pageeditor {

// The page picture's position keywords, indexes 0..9 (PagePositionCustom is the last).
QString PagePositionKeyword(int index);
// The index of the keyword equal to `position` (exact case), 0 when none is.
int PagePositionIndex(const QString& position);

} // namespace pageeditor
