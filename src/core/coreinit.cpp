#include "core/coreinit.h"

#include "core/modelclasses.h"
#include "core/orllog.h"
#include "core/pathgetter.h"

namespace core {

void InitCore()
{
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
