#include "core/model/modelclasses.h"

#include "core/model/basecdata.h"
#include "core/model/classregistry.h"

namespace core {

std::vector<const ClassInfo*> ProgramModelClasses()
{
    return {
        // BaseProj
        &TBaseCData::StaticClass(),
    };
}

void RegisterModelClasses()
{
    for (const ClassInfo* info : ProgramModelClasses())
        RegisterModelClass(*info);
}

} // namespace core
