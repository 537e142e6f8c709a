#pragma once

#include <QString>

namespace testsupport {

// Writes a page converter "Orlswf.dll" into `folder` that stands in front of the program folder's real one:
// in batch mode it crashes when asked for page `diesOn` and, asked for page `hangsOn`, writes its process id
// into `pidFile` and sleeps; every other request goes to the real converter. 0 turns either off. Point
// PAGEWING_EXE_FOLDER at the folder to have the import start it.
void WriteFakeConverter(const QString& folder, int diesOn, int hangsOn, const QString& pidFile);

} // namespace testsupport
