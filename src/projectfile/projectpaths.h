#pragma once

#include <QString>

namespace projectfile {

// The click-action kinds whose files travel with a package.
constexpr int ActionPlayVideo = 7;
constexpr int ActionPlayMusic = 8;
constexpr int ActionPlaySwf = 9;
constexpr int ActionPhotoGallery = 10;

// Path rules of project packages. Inside a package every reference is relative to the package root and
// written with "/"; packages made elsewhere may use "\", which is accepted wherever a package path is read.

// The path with every "\" made "/" (the program's own separator).
QString NormalizeProjectPath(const QString& path);
// True when the text names no web address: only "http://" and "https://" are addresses, so that a folder
// named like a scheme ("x:") cannot pass a path off as one.
bool IsLocalReference(const QString& text);
// A package path made absolute under the work folder: only relative local references are prefixed (after
// "\" became "/"); empty texts, addresses and paths with a root come back unchanged.
QString RestoreReference(const QString& text, const QString& workFolder);
// True when `path` lies inside `folder` (which ends with "/") once ".", ".." and the links of its existing
// part are resolved.
bool LiesInside(const QString& path, const QString& folder);
// A reference read from a project made by someone else, made absolute under the work folder through the one
// gate (core::ConfineResourcePath): empty texts and web addresses come back unchanged, a path that stays in
// the work folder or the program folder comes back absolute, and anything else (a drive, a way out by "..",
// by a link or by a folder named like an address) comes back empty with `refused` set, so that no file
// outside is ever read, packed or published on a stranger's word.
QString ConfineReference(const QString& text, const QString& workFolder, bool& refused);

// Whether a typed project name can become a file and folder name: not empty, no path separator, no "..",
// no control character and none of the characters other systems refuse in file names.
bool IsValidProjectName(const QString& name);
// The trimmed name without its extension ("my.book" gives "my").
QString ProjectBaseName(const QString& typedName);
// The project file for a typed name: <folder>/<N>/<N>.pw, where folder is the project manager's folder
// (toManager) or the chosen folder.
QString ProjectTargetPath(const QString& typedName, bool toManager, const QString& chosenFolder);

// The package a path names: the path with its extension replaced by ".pw"; when that file is missing, a file
// of the same name in any case in the same folder (packages written elsewhere may be "X.PW"); "" when
// neither exists.
QString ResolveProjectFile(const QString& path);

} // namespace projectfile
