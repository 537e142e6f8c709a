#pragma once

#include <QString>

namespace publish {

struct PublishContext;
class PublishRoutines;

// One book per source PDF of the request, each made from the project's settings with that file's pages and
// contents, published into <output>/<source stem>/ (<stem>{GUID}/ when that exists) with the batch's
// archive name. Each source imports into its own fresh folder, removed after its book; the open project's
// work folder is only read. A source that gives no page is left out and named in the context's `skipped`
// with its reason, and the others go on. Raises PublishError when no book was made, PublishCancelled on a
// stop (finished books stay).
void PublishBatchFiles(PublishContext& context, PublishRoutines& routines);

// Imports the rest of a quick import's files (pages 11 on) into the publication's project, from the job
// the quick import left in the work folder. A file that is missing or does not open is named in `skipped`
// and the project's own pages are published all the same.
void FinishQuickImport(PublishContext& context);

// What the user reads after a run that left files out: a heading, then each file with its reason. Empty
// when nothing was left out.
QString SkippedFilesText(const PublishContext& context);

} // namespace publish
