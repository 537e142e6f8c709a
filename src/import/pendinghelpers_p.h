#pragma once

// TEMPORARY: stand-ins for project helpers that are being written elsewhere. Delete this file and its .cpp
// once the shared project helpers are on the main branch, and include theirs instead.

#include <QString>

namespace core {
class TProject;
}

namespace import::pending {

// The book's viewer attributes from the project's settings (only the title so far).
void ApplyProjectToBook(core::TProject& Project);
// Drops recent-project entries whose file is gone and later duplicates of the first entry.
void CleanRecentProjects();

} // namespace import::pending
