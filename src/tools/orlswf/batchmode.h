#pragma once

#include <cstdio>

namespace tools::orlswf {

// The converter's batch mode: reads the document line and then page requests from `in` (see
// core/pagebatch.h), opens the document once, and answers each request on `out` when the page's files are
// written. Returns the exit code when `in` ends. A document that does not open fails every page it is asked.
int RunBatch(std::FILE* in, std::FILE* out);

} // namespace tools::orlswf
