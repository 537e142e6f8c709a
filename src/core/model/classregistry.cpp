/*
 * Maps ASCII-lowered class names to ClassInfo pointers behind a shared mutex: registration locks
 * it exclusively, lookups share it. The map stores addresses only, so a registered ClassInfo must
 * outlive its use, as the statics behind StaticClass() do.
 */
#include "core/model/classregistry.h"

#include "core/model/classinfo.h"
#include "core/model/modelerror.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace core {

namespace {

struct Registry {
    std::shared_mutex mutex;
    QHash<QString, const ClassInfo*> classes; // ASCII-lowered name -> class
};

// Created on first use, so registration works even from another file's static initialiser.
Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void RegisterModelClass(const ClassInfo& info)
{
    std::unique_lock lock(registry().mutex);
    for (const ClassInfo* c = &info; c; c = c->base) {
        const QString key = AsciiLower(c->name);
        // The first class registered under a name stays; a later one of the same name is ignored.
        if (!registry().classes.contains(key))
            registry().classes.insert(key, c);
    }
}

const ClassInfo* GetModelClass(QStringView name)
{
    std::shared_lock lock(registry().mutex);
    return registry().classes.value(AsciiLower(name), nullptr);
}

const ClassInfo& FindModelClass(QStringView name)
{
    const ClassInfo* info = GetModelClass(name);
    if (!info)
        throw ModelError(QStringLiteral("Class %1 not found").arg(name.toString()));
    return *info;
}

std::vector<const ClassInfo*> RegisteredModelClasses()
{
    std::shared_lock lock(registry().mutex);
    std::vector<const ClassInfo*> result(registry().classes.cbegin(), registry().classes.cend());
    // Hash order is arbitrary, hence the sort; it is case-sensitive, unlike the lookups.
    std::sort(result.begin(), result.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
    return result;
}

} // namespace core
