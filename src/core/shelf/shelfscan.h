#pragma once

#include <QString>

namespace core {

class TCatalogXml;

// Fills the project manager's catalogue from the user data folder when promanager.xml is missing: for each
// folder S of it and each folder B of S that holds B.jpg, an entry with ID counting from 0, Sort S, the given
// category, Path <user>/S/B/, the picture as ImagePath and B as Text. Folders are taken by name, so the IDs do
// not depend on the disk's order, and links are not followed, since entries name folders a user may delete.
// Returns the number of entries added.
int ScanUserProjects(TCatalogXml& catalog, const QString& userFolder, const QString& category);

} // namespace core
