#pragma once

#include <QSize>
#include <QString>

namespace core {

// Page-size arithmetic in page pixels; rounding is half to even. A zero side never divides: the results
// are then 0 (or W for GetFittedWidth with H 0).

// W x H scaled so that its longer side is Box (integer division).
QSize FitSizeInSquare(int W, int H, int Box);
// Box / the longer side; 0 when a side is 0 (or less).
double GetFitScale(int W, int H, int Box);
int GetFittedWidth(int W, int H, int BoxW, double Scale, int BoxH);
int GetFittedHeight(int W, int H, int BoxW, double Scale, int BoxH);

// The decimal digits of A + B as letters, "0" -> "a" .. "9" -> "j".
QString NumberToLetters(qint64 A, qint64 B);

} // namespace core
