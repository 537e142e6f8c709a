#pragma once

#include <QString>

namespace platform {

// Marks a folder as owned by this process for as long as it runs: a lock file in the folder held with
// flock(), which the kernel releases when the process ends, however it ends. Claiming a claimed folder again
// keeps the one claim.
bool ClaimFolder(const QString& folder);
// Gives up the claim (before the folder is deleted); a folder without a claim is left alone.
void ReleaseFolder(const QString& folder);

enum class FolderOwnerState {
    Unknown, // no owner mark (a folder of an older copy, or of another kind) or none that can be read
    Alive, // a running process holds the mark, this one included
    Gone, // the process that marked the folder has ended
};
FolderOwnerState FolderOwner(const QString& folder);

} // namespace platform
