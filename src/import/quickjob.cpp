/*
 * Puts the files of a quick import where they will be kept and writes the job file. For each sheet
 * movePdf first moves a generated PDF, then page paths inside the work folder are made relative.
 * They are relative just for the save; the full paths are put back after it, whether or not it
 * succeeded.
 */
#include "import/quickjob.h"

#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "import/filemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace import {

namespace {

bool movePdf(TFilePage& first)
{
    const QString made = first.FileName();
    if (!made.startsWith(core::GetWorkPagesFolder()))
        return true; // the user's own PDF stays where it is
    // The new GUID keeps documents with the same base name apart, as QFile::rename refuses to
    // overwrite an existing file.
    const QString kept = core::GetOtherFolder(true) + QFileInfo(first.PrivateName()).completeBaseName()
        + QLatin1Char('_') + core::NewGuidString() + QStringLiteral(".pdf");
    if (!QFile::rename(made, kept)) {
        core::WriteLog(QStringLiteral("quick import: %1 cannot be moved to %2").arg(made, kept));
        return false;
    }
    // Changed only after the rename, so a failed move leaves the page naming the file that exists.
    first.SetFileName(kept);
    return true;
}

} // namespace

bool KeepQuickJob(TFileBook& job)
{
    const QDir work(core::GetWorkFolder(true));
    // Renaming does not create folders, so the target has to exist before the first move.
    if (!QDir().mkpath(core::GetOtherFolder(true))) {
        core::WriteLog(QStringLiteral("quick import: no folder ") + core::GetOtherFolder(true));
        return false;
    }
    std::vector<std::pair<TFilePage*, QString>> absolute;
    for (int i = 0; i < job.Count(); ++i) {
        TFileSheet* sheet = job.GetSheet(i);
        if (sheet->Count() > 0 && !movePdf(*sheet->GetPage(0)))
            return false;
        for (int j = 0; j < sheet->Count(); ++j) {
            TFilePage* page = sheet->GetPage(j);
            const QString file = page->FileName();
            // The added slash keeps a sibling such as /work2 from matching /work.
            // /work/files/other/a.pdf is saved as files/other/a.pdf.
            if (file.startsWith(work.absolutePath() + QLatin1Char('/'))) {
                absolute.emplace_back(page, file);
                page->SetFileName(work.relativeFilePath(file));
            }
        }
    }
    bool written = true;
    // Caught here and not passed on, so that the loop below still restores the full paths.
    try {
        job.SaveToFile(core::GetQuickImportDatPath());
    } catch (const core::ModelError& error) {
        core::WriteLog(QStringLiteral("quick import: name.dat not written: %1").arg(error.message()));
        written = false;
    }
    for (const auto& [page, file] : absolute)
        page->SetFileName(file);
    return written;
}

} // namespace import
