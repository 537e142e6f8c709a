#pragma once

#include <QString>

namespace core {
class TBaseProj;
}

namespace core {

// Reads a list the user data folder keeps (recent lists, catalogue, recent templates). A missing file is a
// normal state; a damaged one is logged and kept beside as <name>.bad, so it never stops the program. In both
// cases the list is left empty and the result is false.
bool LoadUserFile(core::TBaseProj& list, const QString& path);
// Renames a damaged user file to <name>.bad (replacing an older one), logging a failure.
void SetAsideDamagedFile(const QString& path);

} // namespace core
