/*
 * Publishes a list of source files as separate books, one after another. For each source,
 * publishOne imports the pages into a fresh project, builds the book in a staging folder and
 * copies it to the output only once it is complete. It returns a reason when a book is left out,
 * which the loop logs and collects while going on with the next source; an exception that leaves
 * it ends the batch. Folder guards remove the temporary folders, and an unfinished output folder,
 * on success, failure and stop alike.
 */
#include "publish/batchpublish.h"

#include "core/bookhelpers/projectbook.h"
#include "core/foldertree.h"
#include "core/jobsink.h"
#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "core/uilanguage.h"
#include "import/filemanager.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/publishimport.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"

#include <QDir>
#include <QFileInfo>

namespace publish {

namespace {

// Deletes its folder on every way out.
struct FolderGuard {
    // An empty name disarms the guard, which is how a finished output folder is kept.
    QString folder;
    ~FolderGuard()
    {
        // The work folder is released before the deletion is tried. A failed deletion is only
        // logged, since a destructor must not throw while another exception is passing.
        if (!folder.isEmpty())
            core::ReleaseWorkFolder(folder);
        if (!folder.isEmpty() && !core::DeleteFolderTree(folder))
            core::WriteLog(QStringLiteral("[Publish]: a folder could not be deleted: ") + folder);
    }
};

void fillJob(import::TFileBook& job, const PublishRequest& request, int i)
{
    job.Clear();
    import::TFilePage* page = job.AddSheet()->AddPage();
    job.GetSheet(0)->SetLanguage(QStringLiteral("en"));
    page->SetFileName(request.sourceFiles.at(i));
    page->SetPrivateName(request.sourceFiles.at(i));
    page->SetQuality(80);
    page->SetLowQuality(0);
    // value(i) gives an empty string when the list is shorter than the sources, so passwords and
    // page ranges may be left out; at(i) above needs a valid index.
    page->SetPassword(request.passwords.value(i));
    page->SetRange(request.pageRanges.value(i));
}

// <output>/<stem>/, or <output>/<stem>{GUID}/ when that is taken.
QString bookFolderFor(const PublishContext& context, const QString& source)
{
    // The output path is joined without a separator, so it has to end in one. Only the last
    // extension is dropped: "a.b.pdf" gives "a.b". Two sources called report.pdf from different
    // folders get report/ and then report{GUID}/, provided the first book was made.
    const QString base = context.OutputPath() + QFileInfo(source).completeBaseName();
    if (!QFileInfo::exists(base))
        return base + u'/';
    return base + core::NewGuidString() + u'/';
}

// Publishes one source's book; returns the reason it was left out, empty when it was made.
QString publishOne(PublishContext& batch, PublishRoutines& routines, const core::TProject& model, int i)
{
    const QString source = batch.request.sourceFiles.at(i);
    // Checked before any folder is made, so a source refused here has nothing to tidy up.
    const QString problem = PdfSourceProblem(source, batch.request.passwords.value(i));
    if (!problem.isEmpty())
        return problem;

    core::TProject project;
    project.AssignFrom(model);
    core::ApplyBookToProject(&project);
    project.book()->Clear();
    // The copy carries over the request, the sink and the text prefix, while the project, the
    // folders and the skipped list are replaced. What this book changes in those does not reach
    // the batch or the next book.
    PublishContext book = batch;
    book.project = &project;
    book.skipped.clear();
    book.scratchFolders.clear();
    book.stagingRoot = batch.stagingRoot + core::NewGuidString() + u'/';
    // Armed before the folder is made, so a partly made path is removed too.
    const FolderGuard staging { book.stagingRoot };
    book.importFolder = MakeImportFolder();
    const FolderGuard imported { book.importFolder };
    // Thrown rather than returned: this ends the whole batch instead of skipping one source.
    if (!QDir().mkpath(book.stagingRoot))
        throw PublishError(QStringLiteral("the staging folder cannot be made: ") + book.stagingRoot);

    import::TFileBook job;
    fillJob(job, batch.request, i);
    RunPublishImport(book, job, book.importFolder);
    if (project.GetPageCount() == 0)
        return core::GetLangConstant(QStringLiteral("LANG_BATCH_DAMAGED"));

    try {
        book.sink->ProgressStart();
        book.Step(5);
        PublishByFormat(book, routines);
        book.CheckStop();
    } catch (const PublishCancelled&) {
        // Passed on so that a stop ends the batch and is not recorded as the reason one book was
        // left out.
        throw;
    } catch (const PublishError& failure) {
        core::WriteLog(
            QStringLiteral("[Publish]: ") + source + QStringLiteral(": ") + QString::fromUtf8(failure.what()));
        // The log gets the technical text, the user the translated message with its subject.
        return core::GetLangConstant(failure.key()) + failure.subject();
    } catch (const std::exception& failure) {
        core::WriteLog(
            QStringLiteral("[Publish]: ") + source + QStringLiteral(": ") + QString::fromUtf8(failure.what()));
        return core::GetLangConstant(QStringLiteral("LANG_PUBLISH_FAILED"));
    }

    // Made only now, so that a book that failed leaves nothing behind.
    const QString output = bookFolderFor(batch, source);
    // Guards the output from before it is made until the clear below, so a failed copy or archive
    // takes the whole folder with it.
    FolderGuard unfinished { output };
    book.Text("LANG_PUBLISH_COPY");
    if (!QDir().mkpath(output) || !core::ShellCopyFiles(book.stagingRoot, output, QStringLiteral("*.*")))
        return core::GetLangConstant(QStringLiteral("LANG_PUBLISH_OUTPUT")) + output;
    book.Step(99);
    if (batch.request.zip) {
        book.Text("LANG_PUBLISH_COMPRESS");
        // The archive goes into the book's own folder, so books sharing one archive name do not
        // overwrite each other.
        const QString archive = output + ZipNameOf(batch.request.outputName);
        if (!core::ZipFolder(1, output, archive, 0))
            return core::GetLangConstant(QStringLiteral("LANG_PUBLISH_OUTPUT")) + archive;
    }
    // The book is complete. This must stay after the last failing return, or a broken book would
    // be left in the output.
    unfinished.folder.clear();
    core::WriteLog(QStringLiteral("CM_PUBLISH_FINISH"));
    return {};
}

} // namespace

void PublishBatchFiles(PublishContext& context, PublishRoutines& routines)
{
    const BatchFlag flag;
    // Each book takes its page size from its own file.
    core::TProject model;
    // The sizes are zeroed in a copy, so the open project keeps its own.
    model.AssignFrom(*context.project);
    model.SetPageWidth(0);
    model.SetPageHeight(0);
    model.SetCoverWidth(0);
    model.SetCoverHeight(0);

    const QStringList& sources = context.request.sourceFiles;
    // Each round builds its text from this saved prefix; appending to the current one would pile
    // up the earlier file names. The second of three sources adds "b.pdf (2/3): ".
    const QString prefix = context.textPrefix;
    int made = 0;
    for (int i = 0; i < sources.size(); ++i) {
        context.CheckStop();
        context.textPrefix = prefix
            + QStringLiteral("%1 (%2/%3): ").arg(QFileInfo(sources.at(i)).fileName()).arg(i + 1).arg(sources.size());
        const QString reason = publishOne(context, routines, model, i);
        if (reason.isEmpty()) {
            ++made;
        } else {
            core::WriteLog(
                QStringLiteral("[Publish]: not published: ") + sources.at(i) + QStringLiteral(": ") + reason);
            context.skipped.push_back({ sources.at(i), reason });
        }
    }
    context.textPrefix = prefix;
    // One finished book is enough for a normal return. An empty source list also ends here.
    if (made == 0)
        throw PublishError(QStringLiteral("no book of the batch was made"), "LANG_BATCH_NONE");
}

QString SkippedFilesText(const PublishContext& context)
{
    if (context.skipped.empty())
        return {};
    QString text = core::GetLangConstant(
        context.request.batch ? QStringLiteral("LANG_BATCH_SKIPPED") : QStringLiteral("LANG_QUICK_SKIPPED"));
    // Each file starts a new line under the heading, as in "a.pdf: reason", and the text ends
    // without a line break.
    for (const SkippedFile& file : context.skipped)
        text += u'\n' + file.file + QStringLiteral(": ") + file.reason;
    return text;
}

} // namespace publish
