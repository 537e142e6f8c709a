#pragma once

#include <cstdio>

namespace tools::orlswf {

// The converter's batch mode: reads the document line and then page requests from `in` (see
// core/pagebatch.h), opens the document once, and answers each request on `out` when the page's files are
// written. Returns the exit code when `in` ends. A document that does not open fails every page it is asked.
// Asked about the document itself (core/pagebatchinfo.h), it answers with what pdfinfo and pdftohtml would
// say; the password counts as the user password only, as it does for them.
int RunBatch(std::FILE* in, std::FILE* out);

} // namespace tools::orlswf
