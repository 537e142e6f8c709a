#pragma once

#include <QByteArray>
#include <QString>

namespace import {

// Turns the <outline> block of pdftohtml's XML output (an item's sub-outline follows it as a sibling) into
// the table-of-contents file format: root "contents" with "version", then nested "content" elements with
// the 1-based source "page" and the "title". Empty when the output holds no readable outline.
QByteArray PdfOutlineToContentsXml(const QByteArray& pdftohtmlXml, const QString& version);

} // namespace import
