/*
 * Passes the movie and its derived snapshot path straight on, in the calling thread.
 */
#include "core/jobsink.h"

#include "core/swfsnapshot.h"

namespace core {

void JobSink::SnapshotSwf(const QString& swfFile) { SnapshotSwfAtStage(swfFile, SnapshotPathOf(swfFile)); }

} // namespace core
