#include "fuzz/fuzzentries.h"

#include "core/flashparams.h"

namespace fuzz {

// Whatever a movie sends: what it reads as builds a request that reads back the same.
QString Request(QByteArrayView input)
{
    const core::TFlashParamParser parsed(QString::fromUtf8(input));
    if (parsed.GetFunctionName().isEmpty())
        return {};
    core::TFlashParamMerger merger(parsed.GetFunctionName());
    for (const QString& argument : parsed.Arguments())
        merger.AddString(argument);
    const core::TFlashParamParser again(merger.GetXml());
    if (again.GetFunctionName() != parsed.GetFunctionName() || again.Arguments() != parsed.Arguments())
        return QStringLiteral("a rebuilt request reads differently: ") + merger.GetXml();
    return {};
}

} // namespace fuzz
