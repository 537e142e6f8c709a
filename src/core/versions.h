#pragma once

#include <QString>

namespace core {

// 0 when equal, 1 when A is newer or the two cannot be compared (a part that is not an integer), 2 when B is
// newer or A is empty. A shorter version counts as padded with zero parts: 4.2 equals 4.2.0, 5.0 is newer
// than 4.2.1.
int CompareVersions(const QString& A, const QString& B);

// The version of the program itself ("%d.%d.%d", or with a fourth build part unless Short); other files
// carry no version information here and give "".
QString GetFileVersionText(const QString& file, bool Short);

} // namespace core
