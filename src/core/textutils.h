#pragma once

#include <QString>
#include <QStringList>

namespace core {

QString DotToDecimalSeparator(const QString& text);
QString DecimalSeparatorToDot(const QString& text);
// The value formatted with the locale's decimal separator (15 significant digits) and read back.
double RoundTripFloat(double value);
// True when the whole text is a 32-bit integer; only then is `value` set.
bool TryParseInteger(const QString& text, int& value);
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);

// The pieces between delimiters, empty pieces dropped, except the piece after the last delimiter, which is
// always added: "a,,b," gives a, b, ""; "abc" gives abc.
QStringList SplitString(const QString& text, const QString& delimiter);

// Sort comparison of two list items: integers before other texts, integers by value with the smaller one
// last (result 1 when item 1 is smaller), other texts in ascending locale order. A total order, so stable
// and ordinary sorts are well defined.
int CompareListItemsNumeric(const QStringList& list, int index1, int index2);
int CompareListItemsNumericSwapped(const QStringList& list, int index1, int index2);
// Sorts the list stably by such a comparison (negative: item 1 first).
void CustomSort(QStringList& list, int (*compare)(const QStringList&, int, int));

} // namespace core
