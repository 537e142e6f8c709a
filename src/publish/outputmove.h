#pragma once

#include <QString>

namespace publish {

// Moves everything under the staging folder into the output folder (made when missing), replacing files of
// the same names and keeping the output's other files. Where both folders lie on one file system entries
// are renamed (a folder the output lacks moves whole); elsewhere files are copied through a temporary file
// beside the target, so no target is ever half written. A symbolic link inside the output where a folder
// goes is not entered, and a file where a folder goes (or the reverse) is not replaced: both fail, naming the
// output's entry in `failed`. The staging folder is left with what was not moved; the caller deletes it.
bool MoveIntoOutput(const QString& stagingFolder, const QString& outputFolder, QString* failed);

} // namespace publish
