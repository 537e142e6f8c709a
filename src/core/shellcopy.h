#pragma once

#include "core/foldertree.h"

#include <QString>

namespace core {

// Windows-style wildcard match without regard to case: "*" any run, "?" one character, and a pattern ending
// in ".*" also matches names without a dot ("*.*" matches every name, "L*.*" the folder "L").
bool WildcardMatch(const QString& name, const QString& mask);

// Copies what source folder + mask names into the target folder (created when missing), overwriting existing
// files; matched folders are copied with everything in them. The mask may carry a leading path part. True
// when everything was copied. Symbolic links to folders are not followed.
bool ShellCopyFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask,
    CopyDurability durability = CopyDurability::Durable);

} // namespace core
