#pragma once

#include <QString>

namespace publish {

struct PublishContext;

// The output routines and pre-steps a publication dispatches to, each working in the context's staging
// root. This base fails every output with a message that it cannot be made yet (its pre-steps are real);
// the outputs that exist override theirs, and tests put stand-ins in their place. A routine reports a
// failure by raising PublishError and a stop by raising PublishCancelled.
class PublishRoutines {
public:
    virtual ~PublishRoutines() = default;

    virtual void HtmlPublishFiles(PublishContext& context);
    virtual void MobilePublishFiles(PublishContext& context);
    virtual void SWFPublishFiles(PublishContext& context);
    // The embedding snippet for the output dialog.
    virtual void WriteCopyHtml(PublishContext& context, bool swf);
    // The stand-alone program (".exe") or screen saver (".scr").
    virtual void EXEPublishFiles(PublishContext& context, const QString& extension);
    virtual void APPPublishFiles(PublishContext& context);
    virtual void VideoPublishFiles(PublishContext& context);

    // Pre-steps: a quick import is finished before the output is made; a batch publishes on its own
    // (batchpublish.h).
    virtual void FinishQuickImport(PublishContext& context);
    virtual void PublishBatchFiles(PublishContext& context);
};

// Sends the format's text, logs its line and runs its routine(s); an output that leaves a book folder (HTML,
// mobile) ends with the script twins of its data files.
void PublishByFormat(PublishContext& context, PublishRoutines& routines);

} // namespace publish
