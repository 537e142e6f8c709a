#include "core/bookhelpers/projectfiles.h"
#include "core/model/modelerror.h"
#include "core/orlutils.h"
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

// The file a name.dat entry names, "" when it is none to read. name.dat names the files it keeps in the work
// folder relative to it (the folder changes with every opening); they are read from the work folder, never
// from the program's current folder. Outside the work folder only the document the user picked for the quick
// import is read (the open keeps that one only inside the project), or, after a package was opened, its copy
// that the package carried.
QString keptFile(const PublishContext& context, const QString& file)
{
    bool refused = false;
    const QString inside = core::ConfineResourcePath(file, context.workFolder, core::ResourceTrust::Stranger, refused);
    if (!refused && !core::IsUrl(file))
        return QDir::cleanPath(inside);
    const QString picked = core::GetAbsoluteResourcePath(context.project->QuickFile(), context.workFolder);
    if (picked.isEmpty() || core::IsUrl(picked))
        return {};
    if (QDir::cleanPath(picked) == QDir::cleanPath(file))
        return picked;
    const bool carried = picked.startsWith(context.workFolder)
        && QFileInfo(picked).fileName().startsWith(QFileInfo(file).completeBaseName() + u'_');
    return carried ? picked : QString();
}

// A sheet whose file lies outside is skipped as missing, naming the file.
void resolveKeptFiles(PublishContext& context, import::TFileBook& job)
{
    for (int s = job.Count() - 1; s >= 0; --s) {
        import::TFileSheet* sheet = job.GetSheet(s);
        QString outside;
        for (int p = 0; sheet && p < sheet->Count(); ++p) {
            import::TFilePage* page = sheet->GetPage(p);
            const QString file = page->FileName();
            const QString kept = file.isEmpty() ? file : keptFile(context, file);
            if (!file.isEmpty() && kept.isEmpty())
                outside = file;
            else
                page->SetFileName(kept);
        }
        if (outside.isEmpty())
            continue;
        core::WriteLog(QStringLiteral("[Publish]: name.dat names a file outside the project: ") + outside);
        context.skipped.insert(
            context.skipped.begin(), { outside, core::GetLangConstant(QStringLiteral("LANG_BATCH_MISSING")) });
        if (s == 0)
            job.Clear();
        else
            job.Delete(s);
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
    resolveKeptFiles(context, job);
    if (job.Count() == 0)
        return;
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
