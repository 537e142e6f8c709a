#include "fuzz/fuzzentries.h"

#include "core/modelclasses.h"

#include <QDir>
#include <QDirIterator>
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
    const QByteArray path = QFile::encodeName(folder);
    const bool emptied = nftw(path.constData(), removeBelow, 16, FTW_DEPTH | FTW_PHYS) == 0;
    if (!emptied) {
        // Missing, or holding what the library could not remove (a folder without permissions).
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    return folder;
}

QStringList StrayPaths(const QString& root, const QString& inside)
{
    QStringList stray;
    for (QDirIterator it(
             root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const bool within = path + u'/' == inside || path.startsWith(inside);
        if (!within || it.fileInfo().isSymLink())
            stray << path;
    }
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
