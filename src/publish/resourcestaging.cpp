/*
 * Fills the staging root with a book's supporting files: interface, sounds, flags, languages, data
 * files and bookcase. The open project's copy in the work folder usually wins, and the program
 * folder's is the fallback. Missing items are mostly logged and left out, while a folder that
 * cannot be made or an archive that cannot be unpacked raises PublishError. CopyBookcaseFolder and
 * CopyPublishOtherFiles change the context's project, so it must be the publication's own copy.
 * The bookcase goes after CopyDataFolder, whose copy of the work folder could otherwise replace
 * bookcase.xml.
 */
#include "publish/resourcestaging.h"

#include "core/book/bookcase.h"
#include "core/book/window.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/bookhelpers/searchtext.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "core/toc/content.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {

void logMissing(const QString& what) { core::WriteLog(QStringLiteral("[Publish]: left out, missing: ") + what); }

// The work folder's copy of a folder, else the program folder's; logged when neither exists.
void copyWorkOrProgram(
    const PublishContext& context, const QString& workPath, const QString& programPath, const QString& target)
{
    // The second copy runs only if the first reports failure, so the folders are not merged: a
    // project with its own sounds gets those and none of the program's.
    if (!CopyFolderContent(context.workFolder + workPath, context.stagingRoot + target)
        && !CopyFolderContent(context.programFolder + programPath, context.stagingRoot + target))
        logMissing(programPath);
}

void copyGui(const PublishContext& context)
{
    const QString target = context.stagingRoot + QStringLiteral("files/gui/");
    if (CopyFolderContent(context.workFolder + QStringLiteral("files/gui/"), target))
        return;
    const QString archive = context.programFolder + QStringLiteral("Brindo.dll");
    // A missing archive is only logged and the book goes without it; one that exists but does not
    // unpack fails the publication.
    if (!QFileInfo::exists(archive))
        return logMissing(archive);
    if (!core::UnzipToFolder(archive, target))
        throw PublishError(QStringLiteral("cannot unpack ") + archive, "LANG_PUBLISH_FAILED", archive);
}

} // namespace

void CreateFolders(const PublishContext& context)
{
    static const char* const folders[] = { "files/", "files/images/", "files/assets/", "files/gui/", "files/langs/",
        "js/", "files/snd/", "files/flags/", "files/plugins/", "files/elements/", "files/search_index/" };
    for (const char* folder : folders) {
        const QString path = context.stagingRoot + QLatin1String(folder);
        // mkpath also succeeds for a folder that already exists, so calling this twice does no
        // harm.
        if (!QDir().mkpath(path))
            throw PublishError(QStringLiteral("cannot make ") + path, "LANG_PUBLISH_FAILED", path);
    }
}

void CopyStaticFolder(const PublishContext& context)
{
    // The results are ignored on purpose of the fallback rule: these two have no program copy, and
    // their absence is not logged.
    for (const QString& folder : { QStringLiteral("files/plugins/"), QStringLiteral("files/assets/") })
        CopyFolderContent(context.workFolder + folder, context.stagingRoot + folder);
    copyGui(context);
    copyWorkOrProgram(context, QStringLiteral("files/snd/"), QStringLiteral("snd/"), QStringLiteral("files/snd/"));
    copyWorkOrProgram(
        context, QStringLiteral("files/flags/"), QStringLiteral("flags/"), QStringLiteral("files/flags/"));
    // Runs after the flags are copied, because it looks at which flags are already staged.
    CopyBookLanguages(context);
}

void CopyBookLanguages(const PublishContext& context)
{
    // Empty parts are dropped, so "en,,de" gives two codes; an empty code would address the whole
    // langs folder.
    const QStringList codes = context.project->BookLangs().split(u',', Qt::SkipEmptyParts);
    for (const QString& code : codes) {
        // The code becomes part of source and target paths, so it is checked before any is built.
        // A refused code is skipped and the others go on.
        if (!core::IsValidLanguageCode(code)) {
            core::WriteLog(QStringLiteral("[Publish]: language code refused: ") + code);
            continue;
        }
        const QString target = context.stagingRoot + QStringLiteral("files/langs/") + code + u'/';
        // A language folder that is already staged is kept as it is, so a repeated call copies
        // only what is new.
        if (!QFileInfo(target).isDir()
            && !CopyFolderContent(context.workFolder + QStringLiteral("files/langs/") + code, target)
            && !CopyFolderContent(context.programFolder + QStringLiteral("langs/") + code, target))
            logMissing(QStringLiteral("langs/") + code);
        const QString flag = context.stagingRoot + QStringLiteral("files/flags/") + code + QStringLiteral(".png");
        const QString flags = context.programFolder + QStringLiteral("flags/");
        // The program's flag is tried first, even when one is staged; then a staged flag will do;
        // last, none.png is copied under the code's name, so "xx" without a flag still has an
        // xx.png.
        if (!CopyFileOver(flags + code + QStringLiteral(".png"), flag) && !QFileInfo::exists(flag)
            && !CopyFileOver(flags + QStringLiteral("none.png"), flag))
            logMissing(flags + QStringLiteral("none.png"));
    }
}

void CopyDataFolder(const PublishContext& context)
{
    const QString data = context.stagingRoot + QStringLiteral("files/data/");
    // The project's data files go in first; the blocks below then fill only the gaps, so a
    // buttoncfg.xml or about.xml of the project is never replaced by a default.
    CopyFolderContent(context.workFolder + QStringLiteral("files/data/"), data);
    if (!context.importFolder.isEmpty()) {
        // The contents belong to the imported book: the open project's must not stand in for a missing one.
        QFile::remove(data + QStringLiteral("toc.xml"));
        // With an import, TocFile points into the import folder. If no file is there, the copy
        // leaves a gap and the next block writes empty contents.
        CopyFileOver(context.TocFile(), data + QStringLiteral("toc.xml"));
    }
    // book.xml always names the contents file: without one the reader's browser meets a missing file.
    if (!QFileInfo::exists(data + QStringLiteral("toc.xml"))) {
        core::Tcontent contents;
        WriteModelFile(contents, data + QStringLiteral("toc.xml"));
    }
    if (!QFileInfo::exists(data + QStringLiteral("buttoncfg.xml"))
        && !CopyFileOver(
            context.programFolder + QStringLiteral("other/buttoncfg.xml"), data + QStringLiteral("buttoncfg.xml")))
        logMissing(QStringLiteral("other/buttoncfg.xml"));
    if (!QFileInfo::exists(data + QStringLiteral("about.xml"))) {
        core::TKwindow about;
        WriteModelFile(about, data + QStringLiteral("about.xml"));
    }
}

void CopyBookcaseFolder(PublishContext& context)
{
    core::TBookcase* bookcase = context.project->BookCase();
    if (!bookcase)
        return;
    for (int n = 0; n < bookcase->Count(); ++n) {
        core::Titem* item = bookcase->GetItem(n);
        if (!item)
            continue;
        const QString file = core::GetAbsoluteResourcePath(item->thumbnail(), context.workFolder);
        // Numbered by position, so an empty slot leaves a gap: items 0 and 2 become bc0.jpg and
        // bc2.jpg.
        const QString name = QStringLiteral("files/elements/bc%1.jpg").arg(n);
        // A picture that names no file would put the author's path into the book.
        item->Setthumbnail(CopyFileOver(file, context.stagingRoot + name) ? name : QString());
    }
    // Saved after the loop, so the file carries the names relative to the book and not the
    // original picture paths.
    WriteModelFile(*bookcase, context.stagingRoot + QStringLiteral("files/data/bookcase.xml"));
}

// files/other/ stays out of the publication: no reader of a published book opens it, and it holds the
// author's side of the project (project.xml with the project's own path and folders, a quick import's PDF
// passwords and documents).
void CopyPublishOtherFiles(PublishContext& context)
{
    // A failure here does not stop the publication: it is logged, and the search index path below
    // is still put right.
    try {
        core::WriteSearchTextFiles(context.project, context.workFolder, context.stagingRoot);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("[Publish]: search texts: ") + QString::fromUtf8(error.what()));
    }
    core::TBookEx* book = context.project->book();
    // Turns "a\b" into "a/b" in the project copy, so only files written from it afterwards carry
    // the change.
    book->Setsearchindex(QString(book->searchindex()).replace(u'\\', u'/'));
}

} // namespace publish
