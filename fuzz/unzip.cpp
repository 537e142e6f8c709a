#include "fuzz/fuzzentries.h"

#include "core/folderzip.h"

#include <QDirIterator>

namespace fuzz {

// Unpacks into a folder of a sandbox: nothing may appear beside it, no link anywhere, and no more than the
// bound in all, whatever the entries declare.
QString Unzip(QByteArrayView input)
{
    Prepare();
    const QString sandbox = Scratch(QStringLiteral("unzip"));
    const QString archive = sandbox + QStringLiteral("input.zip");
    if (const QString problem = WriteInput(archive, input); !problem.isEmpty())
        return problem;
    const QString target = sandbox + QStringLiteral("target/");
    constexpr qint64 bound = qint64(4) * 1024 * 1024;
    core::UnzipToFolder(archive, target, bound);
    QStringList stray = StrayPaths(sandbox, target);
    stray.removeOne(sandbox + QStringLiteral("input.zip"));
    if (!stray.isEmpty())
        return QStringLiteral("written outside the target or as a link: ") + stray.join(QStringLiteral(", "));
    qint64 written = 0;
    for (QDirIterator it(target, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        written += it.fileInfo().size();
    }
    if (written > bound)
        return QStringLiteral("unpacked %1 bytes, beyond the bound").arg(written);
    return {};
}

} // namespace fuzz
