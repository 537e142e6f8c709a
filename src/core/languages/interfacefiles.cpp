/*
 * Reads and edits the texts in the viewer's XML files, and fills a work folder with the languages
 * and flags of a book. ReadInterfaceTexts and WriteInterfaceTexts depend on each other through
 * order: the list must come back in the order it was read, because repeated labels are told apart
 * by position. The two functions that fill the work folder check each code before it becomes part
 * of a path, and one failing code does not stop the others.
 */
#include "core/languages/interfacefiles.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/uilanguage.h"

#include <QDir>
#include <QDomDocument>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// Malformed XML gives false just as an unreadable file does, so callers treat both alike.
bool readDocument(const QString& Path, QDomDocument& Doc)
{
    QFile in(Path);
    return in.open(QIODevice::ReadOnly) && Doc.setContent(in.readAll());
}

// Goes through QSaveFile because QFile::copy refuses to overwrite an existing target. The whole
// source is held in memory.
bool copyReplacing(const QString& Source, const QString& Target)
{
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(Target);
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.commit();
}

} // namespace

const QList<LanguageFileView>& LanguageFileMap()
{
    static const QList<LanguageFileView> map = {
        { QStringLiteral("navigationbar.xml"), QStringLiteral("rlv_navigationbar"), QStringLiteral("Navigationbar") },
        { QStringLiteral("megazine.xml"), QStringLiteral("rlv_magazine"), QStringLiteral("Magazine") },
        { QStringLiteral("bookcase.xml"), QStringLiteral("rlv_bookcase"), QStringLiteral("Bookcase") },
        { QStringLiteral("bookmarks.xml"), QStringLiteral("rlv_bookmarks"), QStringLiteral("Bookmarks") },
        { QStringLiteral("thumbnails.xml"), QStringLiteral("rlv_thumbnails"), QStringLiteral("Thumbnail") },
        { QStringLiteral("draw.xml"), QStringLiteral("rlv_draw"), QStringLiteral("Draw") },
        { QStringLiteral("toc.xml"), QStringLiteral("rlv_content"), QStringLiteral("Table of contents") },
        { QStringLiteral("printpdf.xml"), QStringLiteral("rlv_printpdf"), QStringLiteral("Print PDF") },
        { QStringLiteral("search.xml"), QStringLiteral("rlv_search"), QStringLiteral("Search") },
        { QStringLiteral("print.xml"), QStringLiteral("rlv_print"), QStringLiteral("Print") },
        { QStringLiteral("zoom.xml"), QStringLiteral("rlv_zoom"), QStringLiteral("Zoom") },
        { QStringLiteral("slideshow.xml"), QStringLiteral("rlv_slideshow"), QStringLiteral("SlideShow") },
        { QStringLiteral("password.xml"), QStringLiteral("rlv_password"), QStringLiteral("Password") },
        { QStringLiteral("select.xml"), QStringLiteral("rlv_select"), QStringLiteral("Select") },
    };
    return map;
}

// Compares the names itself, so the result does not depend on whether the file system minds case.
// A missing folder lists no files and gives "".
QString FindFileNoCase(const QString& Folder, const QString& Name)
{
    const QFileInfoList files = QDir(Folder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        if (file.fileName().compare(Name, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return {};
}

QList<InterfaceText> ReadInterfaceTexts(const QString& Path)
{
    QList<InterfaceText> texts;
    QDomDocument doc;
    if (Path.isEmpty() || !readDocument(Path, doc))
        return texts;
    const QDomElement root = doc.documentElement();
    // Takes only the direct children of the root. A missing attribute reads as an empty string, so
    // the entry still keeps its place in the order.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        texts.append({ e.attribute(QStringLiteral("label")), e.attribute(QStringLiteral("name")), e.text() });
    return texts;
}

bool WriteInterfaceTexts(const QString& Path, const QList<InterfaceText>& Texts)
{
    QDomDocument doc;
    if (!readDocument(Path, doc))
        return false;
    const QDomElement root = doc.documentElement();
    // Texts come in the file's order: the n-th text of a label goes to the n-th element of that label, so
    // that a file naming one label twice keeps both edits.
    QHash<QString, QList<QDomElement>> byLabel;
    // QDomElement is a handle to a shared node, so changing an element from these lists changes
    // the document itself.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        byLabel[e.attribute(QStringLiteral("label")).toLower()].append(e);
    QHash<QString, int> taken;
    for (const InterfaceText& text : Texts) {
        const QString label = text.label.toLower();
        // Counts the texts seen for this label so far. With labels "Close" and "close" in the
        // file, both elements are under "close": the first text goes to element 0, the second to
        // element 1, and a third would be skipped.
        const int n = taken[label]++;
        const auto found = byLabel.constFind(label);
        if (found == byLabel.cend() || n >= found->size())
            continue;
        QDomElement e = found->at(n);
        // The old text may be spread over several nodes, so all of them go before the new one is
        // added.
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(doc.createTextNode(text.text));
    }
    DropUnreadableInstructions(doc);
    QSaveFile out(Path);
    return out.open(QIODevice::WriteOnly) && out.write(doc.toByteArray(2)) >= 0 && out.commit();
}

QString SelectedLanguageAfter(const QStringList& Codes, const QString& Previous)
{
    // Gives back the list's own entry, not the wanted string. With "de" and "en" in the list and
    // "fr" as the previous code, the result is "en"; an empty previous code goes straight to that
    // step.
    for (const QString& wanted : { Previous, QStringLiteral("en") }) {
        const int i = wanted.isEmpty() ? -1 : IndexOfLanguageCode(Codes, wanted);
        if (i >= 0)
            return Codes[i];
    }
    return Codes.isEmpty() ? QString() : Codes.first();
}

QStringList PrepareBookLanguages(const LanguageRoots& Roots, const QStringList& Codes, const QString& WorkLangs)
{
    QStringList ready;
    for (const QString& raw : Codes) {
        const QString code = raw.trimmed();
        // Duplicates are checked against the finished codes only, so a code whose copy failed is
        // tried again if it is listed twice.
        if (!IsValidLanguageCode(code) || IndexOfLanguageCode(ready, code) >= 0)
            continue;
        // The code is appended directly, so WorkLangs must end with a separator.
        const QString target = WorkLangs + code;
        // A folder already there is left alone, which keeps texts edited in the work folder.
        if (!QFileInfo(target).isDir()) {
            QString source = LanguageFolder(Roots, code);
            // The English files then stand under the requested code's name. When English has no
            // folder either, the code is left out of the result.
            if (source.isEmpty())
                source = LanguageFolder(Roots, QStringLiteral("en"));
            if (source.isEmpty())
                continue;
            if (!QDir().mkpath(WorkLangs) || !CopyFolderTree(source, target, CopyDurability::Scratch)) {
                WriteLog(QStringLiteral("language %1 not copied into the work folder").arg(code));
                continue;
            }
        }
        ready << code;
    }
    return ready;
}

bool CopyLanguageFlags(const LanguageRoots& Roots, const QStringList& Codes, const QString& WorkFlags)
{
    bool ok = QDir().mkpath(WorkFlags);
    for (const QString& raw : Codes) {
        const QString code = raw.trimmed();
        if (!IsValidLanguageCode(code))
            continue;
        // A failed flag only turns the result false; the remaining flags are still copied.
        if (!copyReplacing(FlagFile(Roots, code), WorkFlags + code.toLower() + QStringLiteral(".png")))
            ok = false;
    }
    return ok;
}

} // namespace core
