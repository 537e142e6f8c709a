/*
 * Edits small XML files by loading the whole document, changing it in memory and writing it back
 * in one go. Both public functions return before saving when a load fails, so a target that cannot
 * be parsed is left as it was. A missing target is no error: one function starts an empty
 * document, the other saves the source document in its place.
 */
#include "core/bookhelpers/tocfiles.h"

#include "core/orllog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

bool loadDocument(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString error;
    if (!document.setContent(file.readAll(), &error) || document.documentElement().isNull()) {
        WriteLog(QStringLiteral("%1 is no XML document: %2").arg(path, error));
        return false;
    }
    return true;
}

bool saveDocument(const QString& path, const QDomDocument& document)
{
    // QSaveFile does not create folders, so a missing parent folder would make the open below
    // fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    QByteArray text = document.toByteArray(2);
    // A loaded document keeps its declaration as a node and writes it out again; one built here
    // from createElement has none and gets it now.
    if (!text.startsWith("<?xml"))
        text.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // The target is replaced only by commit, which a failed open or a short write never reaches.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    WriteLog(QStringLiteral("%1 not written: %2").arg(path, file.errorString()));
    return false;
}

} // namespace

bool AddContentsEntry(const QString& TocPath, const QString& Title, int Page)
{
    QDomDocument document;
    if (QFileInfo::exists(TocPath)) {
        if (!loadDocument(TocPath, document))
            return false;
    } else {
        document.appendChild(document.createElement(QStringLiteral("contents")));
    }
    QDomElement entry = document.createElement(QStringLiteral("content"));
    entry.setAttribute(QStringLiteral("page"), QString::number(Page));
    entry.setAttribute(QStringLiteral("title"), Title);
    document.documentElement().appendChild(entry);
    return saveDocument(TocPath, document);
}

bool AppendXmlChildren(const QString& TargetPath, const QString& SourcePath)
{
    QDomDocument source;
    if (!loadDocument(SourcePath, source))
        return false;
    if (!QFileInfo::exists(TargetPath))
        return saveDocument(TargetPath, source);
    QDomDocument target;
    if (!loadDocument(TargetPath, target))
        return false;
    QDomElement root = target.documentElement();
    // importNode makes a copy owned by target; the source node stays in its tree, so nextSibling
    // still leads on.
    for (QDomNode child = source.documentElement().firstChild(); !child.isNull(); child = child.nextSibling())
        root.appendChild(target.importNode(child, true));
    return saveDocument(TargetPath, target);
}

} // namespace core
