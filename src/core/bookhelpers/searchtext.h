#pragma once

#include "core/foldertree.h"

#include <QString>

namespace core {

class TProject;

// Writes one search text per code of the project's Langs to OutFolder + files/search_index/<code>.txt: the
// page texts (the ".txt" beside each page's picture source of that language; relative sources lie in
// WorkFolder) in book order, joined by the byte 0x0C, with CR LF line ends. The texts are UTF-8 and copied
// unchanged. Codes unfit for a file name are skipped and logged. False when a file cannot be written.
// Scratch: the out folder is the work folder, rebuilt on every open; its files are not forced to disk.
bool WriteSearchTextFiles(const TProject* Project, const QString& WorkFolder, const QString& OutFolder,
    CopyDurability Durability = CopyDurability::Durable);

} // namespace core
