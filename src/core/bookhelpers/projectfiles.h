#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal characters.
QString Md5Hex(const QString& Text);

// The file name without folder and extension, cut before the first "_{"; empty when there is none.
QString GetSourceBaseName(const QString& Path);

// Whose word a reference is taken on. The open project's absolute paths outside the work folder are the user's
// own choices (imports and pickers keep them); a stranger's project (a package or an old project being
// opened) names nothing outside the work folder and the program folder.
enum class ResourceTrust { OpenProject, Stranger };

// The one gate of every file a save, a publication, the search index or the preview reads. Only "http://" and
// "https://" texts are addresses, returned unchanged; any other text is a path ("\" read as "/"), relative to
// the work folder (which ends with "/") unless it has a root. The path comes back when, with links resolved,
// it lies in the work folder or the program folder, or when it is the open project's own absolute path
// outside the work folder; anything else comes back empty with `Refused` set: a way out by "..", by a link
// planted in the work folder or by a folder named like an address ("x:" of "x://../").
QString ConfineResourcePath(const QString& Path, const QString& WorkFolder, ResourceTrust Trust, bool& Refused);
QString ConfineResourcePath(const QString& Path, const QString& WorkFolder, ResourceTrust Trust);

// A reference made absolute through the gate above, as the open project's: an empty path, an address and a
// refused path come back empty or unchanged as the gate says.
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
