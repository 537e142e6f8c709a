#pragma once

namespace core {

// Explicit start-up of the foundation, in the fixed order: the heap kept for picture buffers, paths, log,
// model class registrations.
// Called once from the program body (and from test set-up); FinalizeCore undoes it in reverse order.
void InitCore();
void FinalizeCore();

} // namespace core
