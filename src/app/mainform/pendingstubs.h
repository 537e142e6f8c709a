#pragma once

// TEMPORARY: declarations of routines that are being written on another branch.
// Deleted, with pendingstubs.cpp, when those branches are merged; the includes then name the real headers.

#include <QString>

namespace core {
class TProject;
void MarkProjectChanged(TProject& project);
}
namespace core::config {
class TCatalogXml;
}

namespace preview {
bool PrepareWorkFolder();
void DeleteWorkFolder();
void PrepareWorkFiles(core::TProject& project);
void RebuildLayoutXml(core::TProject& project);
}

namespace projectfile {
QString ResolveProjectFile(const QString& path);
void AddPublishedEntry(
    core::config::TCatalogXml& catalogue, const QString& catalogueName, const QString& outPath, bool batch);
}
