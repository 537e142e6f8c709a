/*
 * Takes size texts apart and joins them again in one uniform spelling. ReformatSizeList uses the
 * other routines in turn: ParseSize chooses the decimal or the whole-number parsers, the suffix is
 * cut out separately, and the pieces are put together anew. Nothing is kept between calls, but
 * decimals are read by the rules of the default QLocale.
 */
#include "import/sizetexts.h"

#include "core/rounding.h"

#include <QLocale>

#include <cmath>

namespace import {

namespace {

int roundedDecimal(const QString& part)
{
    bool ok = false;
    const double value = QLocale().toDouble(LocalizeDecimalPoint(part.trimmed()), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    return int(core::RoundHalfEven(value));
}

int wholeNumber(const QString& part)
{
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString LocalizeDecimalPoint(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

int ParseSizeWidth(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    return x < 0 ? 0 : roundedDecimal(text.left(x));
}

int ParseSizeHeight(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    if (x < 0)
        return 0;
    const qsizetype open = text.indexOf(QLatin1Char('('), x + 1);
    // In "612 x 792(Page1)" x is 4 and open is 9, so the four characters from index 5 are taken: "
    // 792".
    return roundedDecimal(open < 0 ? text.mid(x + 1) : text.mid(x + 1, open - x - 1));
}

QString ExtractSizeSuffix(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    return open < 0 ? QString() : text.mid(open);
}

int ParseIntSizeWidth(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    return x < 0 ? 0 : wholeNumber(text.left(x));
}

int ParseIntSizeHeight(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    // A suffix is not cut off here: "800 x 600(a)" gives height 0.
    return x < 0 ? 0 : wholeNumber(text.mid(x + 1));
}

// A part of an item is enough for a match and the earliest item wins. A result of 0 therefore
// means either a match in the first item or no match.
int FindItemContaining(const QStringList& items, const QString& text)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).contains(text))
            return int(i);
    }
    return 0;
}

QSize ParseSize(const QString& text, bool pdfMode)
{
    return pdfMode ? QSize(ParseSizeWidth(text), ParseSizeHeight(text))
                   : QSize(ParseIntSizeWidth(text), ParseIntSizeHeight(text));
}

// In PDF mode "612 x 792(Page1)" becomes "612x792 (Page1)"; a second pass leaves that text as it
// is.
QStringList ReformatSizeList(const QStringList& items, bool pdfMode)
{
    QStringList result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items.at(i);
        if (i == 0) {
            result << item;
            continue;
        }
        const QSize size = ParseSize(item, pdfMode);
        const QString suffix = ExtractSizeSuffix(item);
        QString text = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (!suffix.isEmpty())
            text += QLatin1Char(' ') + suffix;
        result << text;
    }
    return result;
}

} // namespace import
