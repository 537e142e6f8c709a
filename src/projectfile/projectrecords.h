#pragma once

#include <QString>

namespace core {
class TCatalogXml;
}

namespace projectfile {

// What a save through the dialog records besides the file.

// A project-manager entry: Sort "project", the category, the name, the project's folder (with its "/")
// and the thumbnail beside the project file; the catalogue is then saved to its file.
void AddProjectManagerEntry(
    core::TCatalogXml& catalogue, const QString& category, const QString& name, const QString& projectFile);

// The project-manager entry of a publication: Sort "published", the category, no name, the output's folder
// (with its "/") and its picture: the output path with ".jpg" for one book, the output path itself for a
// batch; the catalogue is then saved to its file.
void AddPublishedEntry(core::TCatalogXml& catalogue, const QString& catalogueName, const QString& outPath, bool batch);

// The project first in the recent-projects list (at most five entries), then the list cleaned of entries
// whose file is gone.
void AddRecentProject(const QString& projectFile);

// At start: the temporary files of saves a killed run left beside the recent projects and in the project
// manager's project folders go (RemoveSaveTemporaries).
void RemoveStaleSaveTemporaries();

} // namespace projectfile
