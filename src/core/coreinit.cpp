#include "core/coreinit.h"

#include "core/modelclasses.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "platform/imagework.h"

namespace core {

void InitCore()
{
    // Page pictures (thumbnails, snapshots, covers) are worked on one after another, each a few megabytes.
    platform::KeepPictureBuffersInHeap(32 * 1024 * 1024, 64 * 1024 * 1024);
    InitPathGetter();
    InitLog();
    RegisterModelClasses();
}

void FinalizeCore()
{
    FinalizeLog();
    FinalizePathGetter();
}

} // namespace core
