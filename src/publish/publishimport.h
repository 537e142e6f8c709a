#pragma once

#include <QString>

#include <memory>
#include <mutex>

namespace import {
class TFileBook;
class TImportThread;
}

namespace publish {

struct PublishContext;

// The import thread a publication is waiting for, so that a stop of the publication reaches it.
class ImportSlot {
public:
    // Starts the import and waits for its end. After Stop it starts nothing and returns false.
    bool Run(import::TImportThread& thread);
    // Stops the import in hand, and every later one before it starts. Any thread.
    void Stop();

private:
    std::mutex m_lock;
    import::TImportThread* m_current = nullptr;
    bool m_stopped = false;
};

// Sets the process-wide BatchPublishing flag for its lifetime and clears it on every way out.
class BatchFlag {
public:
    BatchFlag();
    ~BatchFlag();
    BatchFlag(const BatchFlag&) = delete;
    BatchFlag& operator=(const BatchFlag&) = delete;
};

// A fresh <temp>/pagewing_batch_<GUID>/ for one import; raises PublishError when it cannot be made.
QString MakeImportFolder();

// Imports the job's pages into the context's project, writing the page files into `folder`, while the
// publication waits; the import's steps reach the publication's bar and nothing else does. Raises
// PublishCancelled when the publication was stopped.
void RunPublishImport(PublishContext& context, import::TFileBook& job, const QString& folder);

// Why a PDF source cannot give pages, as a translated text; empty when it opens with the password.
QString PdfSourceProblem(const QString& file, const QString& password);

} // namespace publish
