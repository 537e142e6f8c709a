#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal characters.
QString Md5Hex(const QString& Text);

// The file name without folder and extension, cut before the first "_{"; empty when there is none.
QString GetSourceBaseName(const QString& Path);

// A path with a root or an address stays as it is; any other is taken relative to the work folder (the given
// one, which ends with "/"). An empty path stays empty.
QString GetAbsoluteResourcePath(const QString& Path);
QString GetAbsoluteResourcePath(const QString& Path, const QString& WorkFolder);

// The names of the files (not folders) in Folder that match the wildcard Mask, sorted by name. Never changes
// the current folder. Raises std::runtime_error for a missing Folder.
QStringList ListFiles(const QString& Folder, const QString& Mask);

// The double-click guard of commands: false when the last allowed command is less than 1000 ms ago;
// otherwise the time stamp (LastActionTime) is renewed. Main thread only.
bool IsClickAllowed();
// The same with the clock given (milliseconds since the epoch), for tests.
bool IsClickAllowed(const std::function<qint64()>& NowMs);

} // namespace core

namespace core {

// Drops the entries of recentpro.xml whose file is gone and the later repeats of the first entry's path, and
// saves the list (an empty one when the file was missing or damaged). False when it cannot be saved.
bool CleanRecentProjects();

// Whether a language code may become part of a path: 1 to 16 ASCII letters, digits, "-" and "_".
bool IsValidLanguageCode(const QString& Code);

} // namespace core
