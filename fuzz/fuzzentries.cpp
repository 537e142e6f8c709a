#include "fuzz/fuzzentries.h"

#include "core/modelclasses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    static QTemporaryDir root(base + QStringLiteral("/pagewing-fuzz-XXXXXX"));
    return root;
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

QString Scratch(const QString& name)
{
    const QString folder = ScratchRoot().path() + u'/' + name + u'/';
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input.data(), input.size()) != input.size())
        return QStringLiteral("cannot write the input to ") + path;
    return {};
}

} // namespace fuzz
