#pragma once

#include <QString>

#include <vector>

namespace core {

class ClassInfo;

// The process-wide registry of model classes by name, filled at start-up before any model is read and only
// read afterwards (from any thread). Registering a class also registers its ancestors; registering again
// is harmless. Names are looked up without regard to ASCII case.
void RegisterModelClass(const ClassInfo& info);
// Null when no class of that name is registered.
const ClassInfo* GetModelClass(QStringView name);
// ModelError when no class of that name is registered.
const ClassInfo& FindModelClass(QStringView name);
// Sorted by name.
std::vector<const ClassInfo*> RegisteredModelClasses();

} // namespace core
