#pragma once

#include <QString>
#include <QSize>
#include <QStringList>

namespace import {

// The size texts of the import's size list: "Custom", then entries such as "612 x 792(Page1)" from the PDF
// tools or "800 x 600" from pictures: width, "x", height, optionally a "(...)" suffix. No routine raises: a
// part that does not read as a number gives 0.

// The text with every "." replaced by the locale's decimal separator.
QString LocalizeDecimalPoint(const QString& text);
// The part before the first "x", read as a decimal and rounded; 0 without "x".
int ParseSizeWidth(const QString& text);
// The part between the first "x" and the first "(" (the end when there is none), read as a decimal and
// rounded; 0 without "x".
int ParseSizeHeight(const QString& text);
// From the first "(" to the end; empty without "(".
QString ExtractSizeSuffix(const QString& text);
// The parts as whole numbers; 0 without "x" or when a part is no whole number.
int ParseIntSizeWidth(const QString& text);
int ParseIntSizeHeight(const QString& text);
// Width and height of a size item: decimals for PDF sizes, whole numbers for picture sizes.
QSize ParseSize(const QString& text, bool pdfMode);
// The first item containing the text; 0 ("Custom") when none does.
int FindItemContaining(const QStringList& items, const QString& text);

// Every item after the first becomes width + "x" + height, then " " + the suffix when it has one; PDF sizes
// are read as decimals, picture sizes as whole numbers.
QStringList ReformatSizeList(const QStringList& items, bool pdfMode);

} // namespace import
