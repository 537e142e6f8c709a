#include "core/coreinit.h"

#include "core/orllog.h"
#include "core/pathgetter.h"

namespace core {

void InitCore()
{
    InitPathGetter();
    InitLog();
}

void FinalizeCore()
{
    FinalizeLog();
    FinalizePathGetter();
}

} // namespace core
