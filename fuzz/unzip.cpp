#include "fuzz/fuzzentries.h"

#include "core/folderzip.h"

namespace fuzz {

// Unpacks into a folder of a sandbox: nothing may appear beside it, and no link anywhere.
QString Unzip(QByteArrayView input)
{
    Prepare();
    const QString sandbox = Scratch(QStringLiteral("unzip"));
    const QString archive = sandbox + QStringLiteral("input.zip");
    if (const QString problem = WriteInput(archive, input); !problem.isEmpty())
        return problem;
    const QString target = sandbox + QStringLiteral("target/");
    core::UnzipToFolder(archive, target, qint64(64) * 1024 * 1024);
    QStringList stray = StrayPaths(sandbox, target);
    stray.removeOne(sandbox + QStringLiteral("input.zip"));
    if (!stray.isEmpty())
        return QStringLiteral("written outside the target or as a link: ") + stray.join(QStringLiteral(", "));
    return {};
}

} // namespace fuzz
