#pragma once

#include <QString>

namespace core {

class TProject;

// Writes one search text per code of the project's Langs to OutFolder + files/search_index/<code>.txt: the
// page texts (the ".txt" beside each page's picture source of that language; relative sources lie in
// WorkFolder) in book order, joined by the byte 0x0C, with CR LF line ends. The texts are UTF-8 and copied
// unchanged. Codes unfit for a file name are skipped and logged. False when a file cannot be written.
bool WriteSearchTextFiles(const TProject* Project, const QString& WorkFolder, const QString& OutFolder);

} // namespace core
