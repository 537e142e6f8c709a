#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace import {

// What ParsePageRange raises for an item that is not a number.
class PageRangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pages a range selects from a document of PageCount pages, as decimal texts in the order produced
// (never sorted, no duplicates): "quick" (the first ten), "odd", "even", "" or "all", or items separated by
// "," such as "1,3,5-10": a range takes its ends in ascending order, an open end ("5-", "-7", "0-7") leaves
// the other end alone, upper ends beyond the count are cut off. Numbers are read as decimals ("03" is 3).
QStringList ParsePageRange(const QString& Range, int PageCount);

// A range the user typed is accepted when it parses and selects at least one page of the document.
bool IsValidCustomRange(const QString& Range, int PageCount);

} // namespace import
