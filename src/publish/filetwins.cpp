/*
 * Writes a script beside each .xml and .txt file under the staging root, outside the excluded
 * folders, that passes the file's path and text to pagewingFile. WriteFileTwins first collects and
 * sorts the paths, then reads each file once and uses the text for its twin and, for a start file,
 * also for files/start.js. appendEscaped quotes the strings of both kinds of script, and writeTwin
 * saves them. The start script grows during the loop and is written last.
 */
#include "publish/filetwins.h"

#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "platform/viewerstartfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace publish {

namespace {

void appendEscaped(QString& out, const QString& text)
{
    out += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            // "<" could start "</script>" or "<!--"; everything outside printable ASCII (U+2028 and U+2029
            // among it) is written as a code unit, so the twin reads the same in any script encoding.
            if (u < 0x20 || u == u'<' || u >= 0x7f)
                out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

bool isDataFile(const QString& name)
{
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

bool isExcluded(const QString& bookPath)
{
    // Paths are relative to the staging root, without a leading slash, so "js/a.xml" is excluded
    // but "files/js/a.xml" is not.
    return bookPath.startsWith(QLatin1String("js/")) || bookPath.startsWith(QLatin1String("files/other/"));
}

QString readText(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw PublishError(QStringLiteral("cannot read ") + file, "LANG_PUBLISH_FAILED", file);
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1); // as the browser drops it when it reads the file itself
    return text;
}

void writeTwin(const QString& target, const QString& script)
{
    // QSaveFile puts the new content in place only at commit, so a failed write leaves an earlier
    // twin as it was.
    QSaveFile out(target);
    // The escaped strings are pure ASCII, so Latin-1 gives one byte for each character and loses
    // nothing in them.
    const QByteArray bytes = script.toLatin1();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw PublishError(QStringLiteral("cannot write ") + target, "LANG_PUBLISH_FAILED", target);
}

} // namespace

QString TwinScript(const QString& bookPath, const QString& text)
{
    QString script = QStringLiteral("pagewingFile(");
    appendEscaped(script, bookPath);
    script += QLatin1String(", ");
    appendEscaped(script, text);
    script += QLatin1String(");\n");
    return script;
}

void WriteFileTwins(const PublishContext& context)
{
    const QDir root(context.stagingRoot);
    QStringList files;
    QDirIterator it(context.stagingRoot, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // The list is complete before the first twin is written, so the walk never meets a folder that
    // is being changed. Twins left by an earlier run end in .js and are not taken for data files.
    while (it.hasNext()) {
        const QString file = it.next();
        const QString bookPath = root.relativeFilePath(file);
        if (isDataFile(file) && !isExcluded(bookPath))
            files << file;
    }
    const bool desktopBook = QFileInfo(root.filePath(platform::ViewerStartBook())).isFile();
    QString start = platform::ViewerStartScriptHead() + QStringLiteral("[\n");
    files.sort(); // the same book gives the same script
    for (const QString& file : files) {
        context.CheckStop();
        const QString bookPath = root.relativeFilePath(file);
        const QString text = readText(file);
        writeTwin(file + QStringLiteral(".js"), TwinScript(bookPath, text));
        if (desktopBook && platform::IsViewerStartFile(bookPath)) {
            start += u'[';
            appendEscaped(start, bookPath);
            // The comma after the last entry is harmless, as a script array may end with one.
            start += QLatin1String(", ");
            appendEscaped(start, text);
            start += QLatin1String("],\n");
        }
    }
    if (desktopBook) {
        // QSaveFile does not create folders, and a book may have no files/ yet; mkpath also
        // succeeds when the folder exists.
        QDir().mkpath(root.filePath(QStringLiteral("files")));
        writeTwin(root.filePath(QStringLiteral("files/start.js")), start + QStringLiteral("];\n"));
    }
}

} // namespace publish
