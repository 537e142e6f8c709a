#pragma once

#include <vector>

namespace core {

class ClassInfo;

// The model classes the program registers at start-up (their ancestors come along), in registration order.
std::vector<const ClassInfo*> ProgramModelClasses();
// Registers them; part of InitCore, before any model is read.
void RegisterModelClasses();

} // namespace core
