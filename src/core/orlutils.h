#pragma once

#include <QString>

namespace core {

// A new GUID in registry form: braces, upper-case hexadecimal digits.
QString NewGuidString();

// True for a path that names its root: an absolute path, a drive letter ("C:") or a UNC share ("\\server").
bool HasDrive(const QString& path);

// Adds the trailing "/" of a folder path when missing.
QString IncludeTrailingSeparator(const QString& folder);

// Deletes a folder with everything in it. Symbolic links are removed, never followed, so nothing outside the
// folder is touched; a folder that is itself a link loses only the link. True when the folder is gone afterwards.
bool DeleteFolderTree(const QString& folder);

} // namespace core
