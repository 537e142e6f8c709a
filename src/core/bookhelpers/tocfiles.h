#pragma once

#include <QString>

namespace core {

// Small edits of table-of-contents files at the XML level. Both write the whole file anew (never half)
// and return false when a file cannot be read or written; the target is then unchanged.

// Appends <content page="Page" title="Title"/> to the root, creating a "contents" document when missing.
bool AddContentsEntry(const QString& TocPath, const QString& Title, int Page);

// Appends deep copies of the children of Source's root to Target's root; a missing Target becomes a copy.
bool AppendXmlChildren(const QString& TargetPath, const QString& SourcePath);

} // namespace core
