#pragma once

#include <QString>

namespace core {
class TBaseProj;
}

namespace publish {

// File steps of the staging. A source that exists but cannot be copied, and a file that cannot be written,
// fail the publication (PublishError naming the file); a missing source is the caller's to judge.

// Copies a file over the target, making its folder. False, copying nothing, when the source is missing.
bool CopyFileOver(const QString& source, const QString& target);
// Copies a folder's content into the target folder (made when missing), overwriting. False when the source
// folder is missing.
bool CopyFolderContent(const QString& sourceFolder, const QString& targetFolder);
// Writes a model file, making its folder.
void WriteModelFile(core::TBaseProj& model, const QString& target);
// A relative path that stays inside the folder it is taken from: no root, no "..".
bool IsInsidePath(const QString& relativePath);

} // namespace publish
