/*
 * Logs each model warning and passes it to a single shared sink, if one is set.
 */
#include "core/model/modelwarnings.h"

#include "core/orllog.h"

#include <mutex>

namespace core {

namespace {

struct SinkHolder {
    std::mutex mutex;
    ModelWarningSink sink;
};

SinkHolder& holder()
{
    static SinkHolder instance;
    return instance;
}

} // namespace

void SetModelWarningSink(ModelWarningSink sink)
{
    std::lock_guard lock(holder().mutex);
    holder().sink = std::move(sink);
}

void ReportModelWarning(const QString& text)
{
    WriteLog(text);
    ModelWarningSink sink;
    {
        std::lock_guard lock(holder().mutex);
        // The sink is copied under the lock and called after its release, so it may itself report
        // a warning or set another sink without a deadlock.
        sink = holder().sink;
    }
    if (sink)
        sink(text);
}

} // namespace core
