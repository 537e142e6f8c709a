#include "fuzz/fuzzentries.h"

#include "core/ziparchive.h"

#include <QBuffer>

namespace fuzz {

// Every entry is listed and extracted within a bound; the bound holds.
QString ZipReader(QByteArrayView input)
{
    Prepare();
    // Emptied once: the input is written over the last one in place; the reader writes nothing.
    static const QString archive = Scratch(QStringLiteral("zipreader")) + QStringLiteral("input.zip");
    if (const QString problem = WriteInput(archive, input); !problem.isEmpty())
        return problem;
    const auto zip = core::ZipArchive::openForReading(archive, nullptr);
    if (!zip)
        return {};
    constexpr qint64 bound = 1024 * 1024;
    for (int i = 0; i < zip->count(); ++i) {
        if (zip->entry(i).name.isNull())
            return QStringLiteral("entry %1 of %2 has no name").arg(i).arg(zip->count());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (zip->extractTo(i, out, bound, nullptr) && out.size() > bound)
            return QStringLiteral("%1 bytes extracted past a bound of %2").arg(out.size()).arg(bound);
    }
    return {};
}

} // namespace fuzz
