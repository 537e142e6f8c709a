/*
 * Does the file work behind the language dialogs: listing the rows, deleting a user language,
 * stamping a folder with its code and adding a language. AddLanguage makes its checks first,
 * builds and stamps the copy in a temporary folder, renames it into place and writes the flag
 * last, undoing earlier steps when a later one fails. Refusals travel back as message keys, so no
 * text for the user is made here. Codes are checked for validity before they are joined into a
 * path.
 */
#include "core/languages/languageedit.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/foldertree.h"
#include "core/gdiutils.h"
#include "core/orllog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// Canonical paths resolve links and "..", but are empty for a folder that does not exist. The
// check on root keeps two missing folders from comparing as equal. Only files directly in the
// folder count, not those in its subfolders.
bool isInside(const QString& File, const QString& Folder)
{
    if (Folder.isEmpty())
        return false;
    const QString dir = QFileInfo(File).absoluteDir().canonicalPath();
    const QString root = QDir(Folder).canonicalPath();
    return !root.isEmpty() && dir == root;
}

bool stampFile(const QString& Path, const QString& Code)
{
    QFile in(Path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    if (!doc.setContent(&in))
        return false;
    // Closed before the replacement below, since Windows does not let an open file be renamed
    // over.
    in.close();
    QDomElement root = doc.documentElement();
    root.setAttribute(QStringLiteral("id"), Code);
    if (QFileInfo(Path).fileName().compare(QStringLiteral("megazine.xml"), Qt::CaseInsensitive) == 0) {
        // Only the first element with this name gets the code; its old child nodes are removed so
        // that no earlier text stays beside it.
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.attribute(QStringLiteral("name")) != QStringLiteral("LNG_LANGUAGE_NAME"))
                continue;
            while (child.hasChildNodes())
                child.removeChild(child.firstChild());
            child.appendChild(doc.createTextNode(Code));
            break;
        }
    }
    QSaveFile out(Path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(doc.toByteArray(2));
    return out.commit();
}

bool writeFlag(const QString& Source, const QString& Target)
{
    QString error;
    const QImage picture = LoadImageFile(Source, &error);
    if (picture.isNull())
        return false;
    QDir().mkpath(QFileInfo(Target).absolutePath());
    QSaveFile out(Target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The proportions are given up for a fixed size: a 48 x 24 picture is squeezed to half its
    // width.
    const QImage flag = picture.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // When encoding fails the commit is skipped, and a flag already at the target stays as it was.
    return flag.save(&out, "PNG") && out.commit();
}

AddLanguageOutcome refused(const QString& Key, const QString& Detail = {})
{
    return { AddLanguageOutcome::Refused, Key, Detail };
}

} // namespace

QList<LanguageRow> PrepareLanguageRows(
    const LanguageRoots& Roots, const QStringList& Given, const QString& ProjectLangs)
{
    QList<LanguageRow> rows;
    for (const QString& raw : Given) {
        const QString code = raw.trimmed();
        // All rows so far are ticked, so the ticked codes are all the codes taken, and a repeated
        // one is dropped.
        if (!IsValidLanguageCode(code) || IndexOfLanguageCode(TickedLanguageCodes(rows), code) >= 0)
            continue;
        const QString project = ProjectLangs + code + u'/';
        if (LanguageFolder(Roots, code).isEmpty() && QFileInfo(project).isDir()) {
            QDir().mkpath(Roots.userLangs);
            // A failed copy is only logged; the language still gets its ticked row.
            if (!CopyFolderTree(project, Roots.userLangs + code))
                WriteLog(QStringLiteral("language %1 not copied from the project").arg(code));
        }
        rows.append({ code, true });
    }
    // Taken before unticked rows are added, so each available code is compared with the given ones
    // only.
    QStringList given = TickedLanguageCodes(rows);
    for (const QString& code : AvailableLanguageCodes(Roots)) {
        if (IndexOfLanguageCode(given, code) < 0)
            rows.append({ code, false });
    }
    return rows;
}

QStringList TickedLanguageCodes(const QList<LanguageRow>& Rows)
{
    QStringList codes;
    for (const LanguageRow& row : Rows) {
        if (row.ticked)
            codes << row.code;
    }
    return codes;
}

QString DeleteUserLanguage(const LanguageRoots& Roots, const QString& Code)
{
    // Comes first so that English gets its own message, whatever the later checks would say.
    if (SameLanguageCode(Code, QStringLiteral("en")))
        return QStringLiteral("LANG_DELENG_ERROR");
    if (!IsValidLanguageCode(Code))
        return QStringLiteral("LANG_CODE_INVALID");
    if (IsProgramLanguage(Roots, Code))
        return QStringLiteral("LANG_DELPROG_ERROR");
    const QString folder = LanguageFolder(Roots, Code);
    // A language without a folder counts as deleted, so repeating a deletion gives no error.
    if (folder.isEmpty())
        return {};
    return DeleteFolderTree(folder) ? QString() : QStringLiteral("LANG_DELLANG_FAIL");
}

bool StampLanguageFolder(const QString& Folder, const QString& Code)
{
    const QFileInfoList files = QDir(Folder).entryInfoList({ QStringLiteral("*.xml") }, QDir::Files);
    bool ok = true;
    // Goes on after a failure, so one bad file does not keep the others from being stamped.
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0 && !stampFile(file.filePath(), Code))
            ok = false;
    }
    return ok;
}

AddLanguageOutcome AddLanguage(const LanguageRoots& Roots, const AddLanguageRequest& Request)
{
    const QString code = Request.code.trimmed();
    if (!IsValidLanguageCode(code))
        return refused(QStringLiteral("LANG_CODE_INVALID"), code);
    if (!LanguageFolder(Roots, code).isEmpty())
        return refused(QStringLiteral("LANG_LANG_EXIST"), code);
    const QString source = LanguageFolder(Roots, Request.copyFrom);
    if (source.isEmpty())
        return refused(QStringLiteral("LANG_ADDLANG_FAIL"), Request.copyFrom);

    const QString flagTarget = Roots.userFlags + code.toLower() + QStringLiteral(".png");
    // A flag picked from either flag folder is not written again, and so never leads to the
    // question about replacing.
    const bool outsideFlag = !Request.flag.isEmpty() && !isInside(Request.flag, Roots.userFlags)
        && !isInside(Request.flag, Roots.programFlags);
    const bool flagExisted = QFileInfo::exists(flagTarget);
    // Asked before anything is written, so the caller can simply repeat the request with
    // replaceFlag set.
    if (outsideFlag && flagExisted && !Request.replaceFlag)
        return { AddLanguageOutcome::AskReplaceFlag, QStringLiteral("LANG_FLAG_EXIST"), flagTarget };

    // Built beside its final place, so a half-made copy never looks like a language.
    const QString target = Roots.userLangs + code;
    const QString building = Roots.userLangs + u'.' + code + QStringLiteral(".part");
    // Clears what an interrupted run may have left, or its files would mix with the new copy. For
    // code "pt" the folder is ".pt.part".
    DeleteFolderTree(building);
    // The order matters: the parent folder must exist before the copy, and the stamp must be done
    // before the rename makes the language visible.
    const bool copied
        = QDir().mkpath(Roots.userLangs) && CopyFolderTree(source, building) && StampLanguageFolder(building, code);
    if (!copied || !QDir().rename(building, target)) {
        DeleteFolderTree(building);
        return refused(QStringLiteral("LANG_ADDLANG_FAIL"), code);
    }
    if (outsideFlag && !writeFlag(Request.flag, flagTarget)) {
        DeleteFolderTree(target);
        // Only a flag that was not there before is removed; the user's earlier flag survives the
        // failed attempt.
        if (!flagExisted)
            QFile::remove(flagTarget);
        return refused(QStringLiteral("LANG_ADDLANG_FAIL"), code);
    }
    return { AddLanguageOutcome::Added, {}, {} };
}

} // namespace core
