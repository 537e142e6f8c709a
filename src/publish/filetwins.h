#pragma once

#include <QString>

namespace publish {

struct PublishContext;

// Script twins of a published book's data files. Browsers refuse to read files from a page opened from
// disk, but they run scripts beside it; so beside each data file goes "<file>.js", which hands the file's
// text to the viewer, and the viewer reads the twins when its start page lies on disk.

// The twin's text: pagewingFile("<path>", "<text>"); with both strings escaped so that nothing in them can
// end the string or the script element around it (ASCII only, "<" escaped, line separators escaped).
QString TwinScript(const QString& bookPath, const QString& text);

// Writes the twin of every .xml and .txt file under the staging root, except those of js/ (the viewer's
// own) and files/other/ (kept for the program, never read by a viewer). Symbolic links are not followed.
// Raises PublishError naming a file that cannot be read or a twin that cannot be written.
// With a book.xml in the staging root, also writes files/start.js: the texts of book.xml and of the files
// under files/data/ and files/langs/ (what the viewer reads before its first spread) as
// self.pagewingStartFiles = [["<path>", "<text>"], ...]; which the start page runs before the viewer.
void WriteFileTwins(const PublishContext& context);

} // namespace publish
