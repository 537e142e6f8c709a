#pragma once

#include "core/oldformat/oldobject.h"

#include <QByteArray>

namespace core {

// The settings document of an old single-file project (root "project", every property a child element):
// a new object with the old defaults, its reading from a block and its writing.
std::unique_ptr<OldObject> NewPWProject();
// Reads the document element of any name; ModelError when the block is no XML or a value does not fit.
void LoadPWProject(OldObject& project, const QByteArray& xml);
void SavePWProject(const OldObject& project, const QString& path);

} // namespace core
