/*
 * Text helpers for numbers, splitting and list sorting. The number functions follow the default
 * QLocale at the time of the call, so their results change with it. The comparison functions take
 * positions in a list, and CustomSort is built around that form.
 */
#include "core/textutils.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace core {

QString DotToDecimalSeparator(const QString& text)
{
    QString result = text;
    return result.replace(u'.', QLocale().decimalPoint());
}

QString DecimalSeparatorToDot(const QString& text)
{
    QString result = text;
    return result.replace(QLocale().decimalPoint(), QStringLiteral("."));
}

double RoundTripFloat(double value)
{
    // Fifteen digits drop the noise of binary fractions: 0.30000000000000004 becomes 0.3. If the
    // text cannot be read back, the value is returned unchanged.
    const QLocale locale;
    bool ok = false;
    const double back = locale.toDouble(locale.toString(value, 'g', 15), &ok);
    return ok ? back : value;
}

bool TryParseInteger(const QString& text, int& value)
{
    bool ok = false;
    // Parsed into a local because toInt gives 0 on failure, which would overwrite the caller's
    // value; 2147483648 fails as too large.
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText)
{
    // QString::replace with an empty search text would insert newText around every character.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

QStringList SplitString(const QString& text, const QString& delimiter)
{
    QStringList pieces = text.split(delimiter);
    // Split returns at least one piece, so there is a last one to take; it is set aside to survive
    // the removal of empty pieces.
    const QString last = pieces.takeLast();
    pieces.removeAll(QString());
    pieces << last;
    return pieces;
}

int CompareListItemsNumeric(const QStringList& list, int index1, int index2)
{
    const QString& a = list.at(index1);
    const QString& b = list.at(index2);
    bool aIsInt = false;
    bool bIsInt = false;
    const qint64 x = a.trimmed().toLongLong(&aIsInt);
    const qint64 y = b.trimmed().toLongLong(&bIsInt);
    if (aIsInt && bIsInt)
        return x < y ? 1 : (x > y ? -1 : 0);
    if (aIsInt != bIsInt)
        return aIsInt ? -1 : 1;
    const int c = QString::localeAwareCompare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareListItemsNumericSwapped(const QStringList& list, int index1, int index2)
{
    return CompareListItemsNumeric(list, index2, index1);
}

void CustomSort(QStringList& list, int (*compare)(const QStringList&, int, int))
{
    // Positions are sorted, not strings, since the comparison reads the list by index; the list
    // must stay unchanged until the sort ends. With CompareListItemsNumeric, "3", "x", "10" gives
    // the order 2, 0, 1.
    std::vector<int> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(list, a, b) < 0; });
    QStringList sorted;
    sorted.reserve(list.size());
    for (int i : order)
        sorted << list.at(i);
    list = sorted;
}

} // namespace core
