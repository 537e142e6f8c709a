/*
 * Marks folders as in use by holding a lock on a small file inside them. ClaimFolder takes an
 * exclusive lock and keeps its descriptor in a table guarded by a mutex; ReleaseFolder drops both.
 * FolderOwner tests the lock from outside that table, so it works for folders of other processes
 * too.
 */
#include "platform/folderowner.h"

#include <QDir>
#include <QFile>

#include <map>
#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const kOwnerMarkName = ".pagewing-owner";

QByteArray ownerMarkPath(const QString& folder)
{
    return QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kOwnerMarkName)));
}

struct FolderClaims {
    std::mutex mutex;
    // Open descriptors by cleaned path; closing one would give up its lock.
    std::map<QString, int> descriptors;
};

FolderClaims& folderClaims()
{
    static FolderClaims claims;
    return claims;
}

// Cleaning is textual: "/tmp/a/" and "/tmp/b/../a" share a key, but a symbolic link keeps its own.
QString claimKey(const QString& folder) { return QDir::cleanPath(folder); }

} // namespace

bool ClaimFolder(const QString& folder)
{
    FolderClaims& claims = folderClaims();
    std::lock_guard lock(claims.mutex);
    const QString key = claimKey(folder);
    // Must come before the open: a second descriptor would conflict with our own lock and the
    // claim would seem to fail.
    if (claims.descriptors.count(key))
        return true;
    // Not inherited by the tools this program starts: a child outliving the program must not keep the mark.
    const int fd = ::open(ownerMarkPath(folder).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    claims.descriptors[key] = fd;
    return true;
}

void ReleaseFolder(const QString& folder)
{
    FolderClaims& claims = folderClaims();
    std::lock_guard lock(claims.mutex);
    const auto found = claims.descriptors.find(claimKey(folder));
    if (found == claims.descriptors.end())
        return;
    ::flock(found->second, LOCK_UN);
    ::close(found->second);
    // The mark file itself stays, so FolderOwner then answers Gone until the folder is claimed
    // again.
    claims.descriptors.erase(found);
}

FolderOwnerState FolderOwner(const QString& folder)
{
    const int fd = ::open(ownerMarkPath(folder).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return FolderOwnerState::Unknown;
    // A lock of another open file conflicts even within this process, so our own folders count as alive.
    FolderOwnerState state = FolderOwnerState::Unknown;
    // A shared lock is refused while an owner holds the exclusive one, yet lets several probes run
    // at once.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        state = FolderOwnerState::Gone;
        ::flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
        state = FolderOwnerState::Alive;
    }
    ::close(fd);
    return state;
}

} // namespace platform
