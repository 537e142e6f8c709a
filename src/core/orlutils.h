#pragma once

#include <QString>

// Path and file-name routines every module shares, and new GUIDs.
namespace core {

// A new GUID in registry form: braces, upper-case hexadecimal digits.
QString NewGuidString();

// True for a path that names its root: an absolute path, a drive letter ("C:") or a UNC share ("\\server").
bool HasDrive(const QString& path);

// Adds the trailing "/" of a folder path when missing.
QString IncludeTrailingSeparator(const QString& folder);
// Drops the trailing "/"s of a path; the root "/" stays.
QString ExcludeTrailingSeparator(const QString& path);

// "/a/b/" and "/a/b" give "/a/"; a path without a parent gives "".
QString GetParentFolder(const QString& path);
// "/a/b/" and "/a/b" give "b".
QString GetLastFolderName(const QString& path);

// True when the text begins with "http://" or "https://", in lower case.
bool IsUrl(const QString& text);

// The user's documents folder, without a trailing "/".
QString GetMyDocumentsFolder();
// The documents folder as the shell-folder value "Personal" names it, with a trailing "/".
QString GetPersonalFolderFromRegistry();
QString ReadShellFolderValue(const QString& name);
// The temp root, ending with "/".
QString GetTempFolder();

// The extension of the file name with its ".", in lower case; "" when the name has none.
QString LowerExtension(const QString& fileName);

bool IsSwfFile(const QString& fileName);
// Whether a file can serve as a page picture: by extension only, or by its first two bytes.
bool IsPageImageFile(const QString& fileName, bool ByNameOnly);

} // namespace core
