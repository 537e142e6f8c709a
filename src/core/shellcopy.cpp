/*
 * Copies files and folder trees selected by a Windows-style mask. The source folder and mask are
 * joined and split again at the last slash, the names in that folder are matched, and the matching
 * entries are copied recursively. A failed entry does not stop the rest; it only turns the final
 * result to false.
 */
#include "core/shellcopy.h"

#include "core/orlutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// Compares name from n with mask from m. Plain characters and "?" advance both; "*" tries the
// possible lengths by recursion.
bool matchFrom(const QString& name, qsizetype n, const QString& mask, qsizetype m)
{
    while (m < mask.size()) {
        const QChar c = mask[m];
        if (c == u'*') {
            while (m < mask.size() && mask[m] == u'*')
                ++m;
            if (m == mask.size())
                return true;
            // k may equal the name's length, where the rest of the mask meets an empty rest of the
            // name.
            for (qsizetype k = n; k <= name.size(); ++k) {
                if (matchFrom(name, k, mask, m))
                    return true;
            }
            return false;
        }
        if (n >= name.size())
            return false;
        if (c != u'?' && c.toCaseFolded() != name[n].toCaseFolded())
            return false;
        ++n;
        ++m;
    }
    return n == name.size();
}

// Writes beside the target and renames over it, so a failed copy never leaves a half-written file.
bool copyOverwriting(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    // The target is replaced only here; an earlier return discards the temporary file.
    return out.commit();
}

bool copyEntry(const QFileInfo& entry, const QString& target, CopyDurability durability)
{
    if (!entry.isDir())
        return durability == CopyDurability::Scratch ? CopyScratchFile(entry.filePath(), target)
                                                     : copyOverwriting(entry.filePath(), target);
    // A link to a folder counts as done, not as a failure, which also keeps a link cycle from
    // recursing forever.
    if (entry.isSymLink())
        return true;
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    const QFileInfoList children
        = QDir(entry.filePath())
              .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The copy stands left of "&& ok", so it still runs after an earlier failure.
    for (const QFileInfo& child : children)
        ok = copyEntry(child, IncludeTrailingSeparator(target) + child.fileName(), durability) && ok;
    return ok;
}

} // namespace

bool WildcardMatch(const QString& name, const QString& mask)
{
    if (matchFrom(name, 0, mask, 0))
        return true;
    // For "L*.*" and the name "L", the mask is cut to "L*", which matches.
    return mask.endsWith(QLatin1String(".*")) && !name.contains(u'.') && matchFrom(name, 0, mask.chopped(2), 0);
}

bool ShellCopyFiles(
    const QString& sourceFolder, const QString& targetFolder, const QString& mask, CopyDurability durability)
{
    if (targetFolder.isEmpty() || !QDir().mkpath(targetFolder))
        return false;
    QString pattern = sourceFolder + mask;
    pattern.replace(u'\\', u'/');
    const qsizetype slash = pattern.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    const QString namePattern = pattern.mid(slash + 1);
    const QDir dir(folder);
    if (namePattern.isEmpty() || !dir.exists())
        return false;
    bool ok = true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (WildcardMatch(entry.fileName(), namePattern))
            ok = copyEntry(entry, IncludeTrailingSeparator(targetFolder) + entry.fileName(), durability) && ok;
    }
    return ok;
}

} // namespace core
