#include "fuzz/fuzzentries.h"

#include "core/modelclasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace fuzz {

const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets {
        { "swffile", SwfFile },
        { "swfbitmap", SwfBitmap },
        { "swfshape", SwfShape },
        { "inflate", Inflate },
        { "modelxml", ModelXml },
        { "unzip", Unzip },
        { "zipreader", ZipReader },
        { "pdfinfo", PdfInfo },
        { "inifile", IniFile },
        { "request", Request },
        { "oldproject", OldProject },
        { "ftpaccount", FtpAccount },
        { "languagefile", LanguageFile },
        { "uilanguage", UILanguage },
    };
    return targets;
}

namespace {

// In memory where the system offers it: the readers write and sync their files on every input, and a
// disk's sync costs more than the reading.
QTemporaryDir& ScratchRoot()
{
    static QTemporaryDir root([] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return (shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath())
            + QStringLiteral("/pagewing-fuzz-XXXXXX");
    }());
    return root;
}

// Removes what a folder holds, links themselves and never what they point to.
int removeBelow(const char* path, const struct stat*, int type, FTW* at)
{
    if (at->level == 0)
        return 0;
    return (type == FTW_DP ? rmdir(path) : unlink(path)) == 0 ? 0 : 1;
}

// What one walk of StrayPaths collects; the C library's walk takes no state of its own.
struct StrayWalk {
    QByteArray inside;
    QStringList stray;
    bool empty = false;
    bool emptied = true;
};
thread_local StrayWalk* t_walk = nullptr;

int noteStray(const char* path, const struct stat*, int type, FTW* at)
{
    if (at->level == 0)
        return 0;
    const QByteArrayView name(path);
    const QByteArray& inside = t_walk->inside;
    const bool below = name.startsWith(inside);
    const bool within = below || (name.size() + 1 == inside.size() && inside.startsWith(name));
    if (!within || type == FTW_SL || type == FTW_SLN)
        t_walk->stray << QFile::decodeName(path);
    // Depth first: a folder's contents are gone before the folder comes.
    if (below && t_walk->empty && (type == FTW_DP ? rmdir(path) : unlink(path)) != 0)
        t_walk->emptied = false;
    return 0;
}

} // namespace

void Prepare()
{
    static const bool prepared = [] {
        const QString tmp = ScratchRoot().path() + QStringLiteral("/tmp");
        QDir().mkpath(tmp);
        qputenv("TMPDIR", QFile::encodeName(tmp));
        core::RegisterModelClasses();
        return true;
    }();
    (void)prepared;
}

// Emptied by the C library on every input: Qt's folder walk costs more, under the sanitizers, than most readers.
QString Scratch(const QString& name)
{
    const QString folder = ScratchRoot().path() + u'/' + name + u'/';
    Empty(folder);
    return folder;
}

void Empty(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const bool emptied = nftw(path.constData(), removeBelow, 16, FTW_DEPTH | FTW_PHYS) == 0;
    if (!emptied) {
        // Missing, or holding what the library could not remove (a folder without permissions).
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

namespace {

QStringList walkStrays(const QString& root, StrayWalk& walk)
{
    t_walk = &walk;
    QByteArray start = QFile::encodeName(root);
    while (start.size() > 1 && start.endsWith('/'))
        start.chop(1);
    nftw(start.constData(), noteStray, 16, FTW_PHYS | (walk.empty ? FTW_DEPTH : 0));
    t_walk = nullptr;
    return walk.stray;
}

} // namespace

QStringList StrayPaths(const QString& root, const QString& inside)
{
    StrayWalk walk { QFile::encodeName(inside), {} };
    return walkStrays(root, walk);
}

QStringList StrayPathsEmptying(const QString& root, const QString& inside, bool& emptied)
{
    StrayWalk walk { QFile::encodeName(inside), {}, true };
    QStringList stray = walkStrays(root, walk);
    emptied = walk.emptied;
    return stray;
}

QString WriteInput(const QString& path, QByteArrayView input)
{
    const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    qsizetype written = 0;
    while (file >= 0 && written < input.size()) {
        const ssize_t n = write(file, input.data() + written, size_t(input.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    if (file < 0 || close(file) != 0 || written != input.size())
        return QStringLiteral("cannot write the input to ") + path;
    return {};
}

} // namespace fuzz
