#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/uilanguage.h"
#include "import/filemanager.h"
#include "publish/batchpublish.h"
#include "publish/publishcontext.h"
#include "publish/publishimport.h"
#include "publish/stagingfiles.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

namespace {

// Drops the sheets whose PDF cannot give pages, naming them. Without the first sheet's file there are no
// new pages for the other languages to join, so nothing is left.
void dropUnreadableSheets(PublishContext& context, import::TFileBook& job)
{
    for (int s = job.Count() - 1; s >= 0; --s) {
        import::TFilePage* first = job.GetSheet(s) ? job.GetSheet(s)->GetPage(0) : nullptr;
        if (!first)
            continue;
        const QString problem = PdfSourceProblem(first->FileName(), first->Password());
        if (problem.isEmpty())
            continue;
        core::WriteLog(QStringLiteral("[Publish]: quick import skipped: ") + first->FileName() + u' ' + problem);
        context.skipped.insert(context.skipped.begin(), { first->FileName(), problem });
        if (s == 0)
            job.Clear();
        else
            job.Delete(s);
    }
}

// name.dat names the files it keeps in the work folder relative to it (the folder changes with every
// opening); they are read from the work folder, never from the program's current folder. A name that
// climbs out of the work folder is left as it is and then reported missing.
void resolveKeptFiles(const QString& workFolder, import::TFileBook& job)
{
    const QDir work(workFolder);
    const QString root = QDir::cleanPath(work.absolutePath()) + u'/';
    for (int s = 0; s < job.Count(); ++s) {
        import::TFileSheet* sheet = job.GetSheet(s);
        for (int p = 0; sheet && p < sheet->Count(); ++p) {
            import::TFilePage* page = sheet->GetPage(p);
            const QString file = page->FileName();
            if (file.isEmpty() || QDir::isAbsolutePath(file))
                continue;
            const QString resolved = QDir::cleanPath(work.absoluteFilePath(file));
            if (resolved.startsWith(root))
                page->SetFileName(resolved);
        }
    }
}

} // namespace

void FinishQuickImport(PublishContext& context)
{
    const QString jobFile = context.workFolder + QStringLiteral("files/other/name.dat");
    if (!QFileInfo::exists(jobFile))
        return;
    import::TFileBook job;
    try {
        job.LoadFromFile(jobFile);
    } catch (const core::ModelError& error) {
        core::WriteLog(QStringLiteral("[Publish]: name.dat not read: ") + error.message());
        context.skipped.push_back({ jobFile, core::GetLangConstant(QStringLiteral("LANG_BATCH_DAMAGED")) });
        return;
    }
    resolveKeptFiles(context.workFolder, job);
    for (int s = 0; s < job.Count(); ++s) {
        if (import::TFilePage* first = job.GetSheet(s) ? job.GetSheet(s)->GetPage(0) : nullptr)
            first->SetRange(QStringLiteral("11-65535"));
    }
    dropUnreadableSheets(context, job);
    if (job.Count() == 0)
        return;

    context.importFolder = MakeImportFolder();
    context.scratchFolders << context.importFolder;
    // The outline of the rest joins the contents the project has.
    CopyFileOver(context.workFolder + QStringLiteral("files/data/toc.xml"), context.TocFile());
    const BatchFlag flag;
    RunPublishImport(context, job, context.importFolder);
}

} // namespace publish
