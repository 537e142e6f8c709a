/*
 * Copies, writes, deletes and lists files and folders. The two scratch writers fill a ".part~"
 * file beside the target and share one helper that renames it into place or removes it.
 * CopyFolderTree recurses and picks the kind of copy by durability. Deletion goes depth first,
 * ignores single errors on the way and judges the outcome at the end. Both listings share one sort
 * order.
 */
#include "core/foldertree.h"

#include "core/orlutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace core {

namespace {

// The trailing separator has to go: with it, symlink_status would look at the folder behind a link
// instead of the link.
fs::path toFsPath(const QString& path)
{
    return fs::path(QFile::encodeName(ExcludeTrailingSeparator(path)).toStdString());
}

bool isLink(const QFileInfo& info) { return info.isSymLink(); }

// Removes one entry without following links. Folders get owner write access first, the Linux form of a
// read-only attribute that would otherwise stop the deletion of their entries.
void removeEntry(const fs::path& path)
{
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (ec)
        return;
    if (status.type() == fs::file_type::directory) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        // Collected before the first removal, because deleting while a folder is being read may
        // disturb the iteration.
        std::vector<fs::path> children;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            children.push_back(it->path());
        for (const fs::path& child : children)
            removeEntry(child);
    }
    // A folder that still holds an entry stays, since remove takes only empty ones; the caller
    // finds out by looking again.
    fs::remove(path, ec);
}

// Names that differ only in case fall back to an exact comparison, which keeps the order fixed:
// "B", "a", "A" become "A", "a", "B".
QStringList sortedByName(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// A scratch file written in full takes the target's place; one that failed is removed.
bool putScratchPartInPlace(const QString& part, const QString& target, bool written)
{
    std::error_code ec;
    // The part lies in the target's own folder, so the rename stays on one file system and
    // replaces an existing file in one step.
    if (written)
        fs::rename(toFsPath(part), toFsPath(target), ec);
    if (!written || ec) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

bool CopyScratchFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString part = target + QStringLiteral(".part~");
    QFile::remove(part); // a link left there is removed, never written through
    QFile out(part);
    // NewOnly makes the open fail if something has appeared under that name since the removal.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n <= 0) {
            // 0 is the end of the file, a negative count a read error.
            ok = n == 0;
            break;
        }
        if (out.write(buffer, n) != n) {
            ok = false;
            break;
        }
    }
    out.close();
    // The error is read after close, which may write the last buffered bytes. Permissions are set
    // before the rename, so the target appears with them.
    ok = ok && out.error() == QFileDevice::NoError && out.setPermissions(in.permissions());
    return putScratchPartInPlace(part, target, ok);
}

bool WriteScratchFile(const QString& target, const QByteArray& bytes)
{
    const QString part = target + QStringLiteral(".part~");
    QFile::remove(part); // a link left there is removed, never written through
    QFile out(part);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::NewOnly) && out.write(bytes) == bytes.size();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    return putScratchPartInPlace(part, target, ok);
}

bool CopyFolderTree(const QString& source, const QString& target, CopyDurability durability)
{
    const QDir src(source);
    // An empty path is tested by itself, because QDir would take it for the current folder.
    if (source.isEmpty() || !src.exists() || !src.isReadable())
        return false;
    if (!QDir().mkpath(target))
        return false;
    const QString from = IncludeTrailingSeparator(source);
    const QString to = IncludeTrailingSeparator(target);
    bool ok = true;
    // QDir::System also lists dangling links; copying one fails and makes the result false.
    const QFileInfoList entries
        = src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // The recursive call stands before "&& ok", so one failure does not stop the remaining
            // copies.
            if (!isLink(entry))
                ok = CopyFolderTree(from + name, to + name, durability) && ok;
            continue;
        }
        // exists() looks through links, so a dangling link in the target needs the second test to
        // be kept.
        if (QFileInfo::exists(to + name) || QFileInfo(to + name).isSymLink())
            continue;
        const bool copied = durability == CopyDurability::Scratch ? CopyScratchFile(from + name, to + name)
                                                                  : QFile::copy(from + name, to + name);
        ok = copied && ok;
    }
    return ok;
}

bool MakeWorkFolder(const QString& folder)
{
    // With "/tmp/w/", info.path() below would give "/tmp/w" itself instead of its parent "/tmp".
    const QString path = ExcludeTrailingSeparator(folder);
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return false;
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Created with the narrow permissions at once, so the folder is never open to others in
    // between.
    if (!info.exists() && (!QDir().mkpath(info.path()) || !QDir().mkdir(path, ownerOnly)))
        return false;
    // Narrows a folder that already existed; this fails when it belongs to another user.
    return QFile::setPermissions(path, ownerOnly);
}

bool DeleteFolderTree(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const fs::path p = toFsPath(folder);
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found)
        return true;
    removeEntry(p);
    return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
}

void ListFilesByExtensions(const QString& folder, const QString& extensions, QStringList& list, bool FullPaths)
{
    const QString base = IncludeTrailingSeparator(folder);
    const QDir dir(folder);
    const QStringList names
        = sortedByName(dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    const QStringList pieces = extensions.split(QRegularExpression(QStringLiteral("[,;]")));
    // From "jpg; .PNG" come ".jpg" and ".PNG", so b.png and a.JPG are listed as a.JPG, b.png. An
    // extension given twice lists its files twice.
    for (QString ext : pieces) {
        while (ext.startsWith(u' '))
            ext.remove(0, 1);
        if (ext.isEmpty())
            continue;
        if (!ext.startsWith(u'.'))
            ext.prepend(u'.');
        for (const QString& name : names) {
            if (name.startsWith(u'.') || !name.endsWith(ext, Qt::CaseInsensitive) || name.size() == ext.size())
                continue;
            list << (FullPaths ? base + name : name);
        }
    }
}

void ListSubfolders(const QString& folder, QStringList& list)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    list.clear();
    QStringList names = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral(".svn"));
    list = sortedByName(names);
}

} // namespace core
