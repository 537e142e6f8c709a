/*
 * Scales page sizes into boxes and spells numbers as letters; the functions are pure and keep no
 * state.
 */
#include "core/bookhelpers/fitting.h"

#include "core/rounding.h"

#include <algorithm>

namespace core {

QSize FitSizeInSquare(int W, int H, int Box)
{
    if (W <= 0 || H <= 0)
        return QSize(0, 0);
    // The product is taken in 64 bits so it cannot overflow an int. 300 x 400 in a box of 100
    // gives 75 x 100.
    if (W < H)
        return QSize(int(qint64(W) * Box / H), Box);
    return QSize(Box, int(qint64(H) * Box / W));
}

double GetFitScale(int W, int H, int Box)
{
    if (W <= 0 || H <= 0)
        return 0;
    return double(Box) / std::max(W, H);
}

int GetFittedWidth(int W, int H, int BoxW, double Scale, int BoxH)
{
    if (H == 0)
        return W;
    if (H < W)
        return int(RoundHalfEven(BoxW * Scale));
    return int(RoundHalfEven(double(W) * BoxH * Scale / H));
}

int GetFittedHeight(int W, int H, int BoxW, double Scale, int BoxH)
{
    if (W == 0)
        return 0;
    if (W < H)
        return int(RoundHalfEven(BoxH * Scale));
    return int(RoundHalfEven(double(H) * BoxW * Scale / W));
}

QString NumberToLetters(qint64 A, qint64 B)
{
    QString letters = QString::number(A + B);
    // A minus sign is no digit and stays: 12 + 30 gives "ec", while -5 + 0 gives "-f".
    for (QChar& c : letters)
        if (c.isDigit())
            c = QChar(u'a' + (c.unicode() - u'0'));
    return letters;
}

} // namespace core
