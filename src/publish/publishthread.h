#pragma once

#include "platform/messages.h"
#include "publish/publishcontext.h"
#include "publish/publishimport.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace core {
class JobSink;
class TProject;
}

namespace publish {

class PublishRoutines;

enum class PublishResult { Done, Failed, Cancelled };

// The worker of a publication: makes the requested output from its own copy of the project in a staging
// folder under the temp folder, and only when that succeeded whole copies it into <folder>/<name>/ and packs
// the optional ZIP. The staging folder is deleted on every way out, and every run ends with JobFinished
// (CM_PUBLISH_FINISH), after a failure or a stop too.
//
// The caller holds it in a std::shared_ptr and reads the outcome once the thread has ended; it never deletes
// itself.
class TPublishThread : public QThread {
public:
    // Reports to the progress dialog's run `progress`. Call on the thread that owns the project. Without
    // `routines`, the program's outputs run.
    static std::shared_ptr<TPublishThread> CreateSingle(const core::TProject& project, const PublishRequest& request,
        platform::WindowHandle progress, std::unique_ptr<PublishRoutines> routines = nullptr);
    // Reports to `sink`, which must outlive the thread. Without `routines`, the program's outputs run.
    TPublishThread(const core::TProject& project, const PublishRequest& request, core::JobSink& sink,
        std::unique_ptr<PublishRoutines> routines = nullptr);
    ~TPublishThread() override;

    // Asks the worker and the import it waits for to stop; it does so within one page, leaving the output
    // folder as it was (a batch keeps the books it finished).
    void Stop();

    PublishResult Result() const { return m_result; }
    // The language key of a failure, and the text the user sees (the key's text and what it names).
    QString ErrorKey() const { return m_errorKey; }
    QString ErrorText() const;
    QString StagingRoot() const { return m_context.stagingRoot; }
    const PublishContext& Context() const { return m_context; }

protected:
    void run() override;

private:
    TPublishThread(
        const core::TProject& project, const PublishRequest& request, std::unique_ptr<PublishRoutines> routines);
    void publish();
    void copyToOutput();
    void zipOutput();

    std::atomic<bool> m_stop { false };
    ImportSlot m_imports;
    std::unique_ptr<core::TProject> m_project;
    std::unique_ptr<core::JobSink> m_ownSink;
    std::unique_ptr<PublishRoutines> m_routines;
    PublishContext m_context;
    PublishResult m_result = PublishResult::Failed;
    QString m_errorKey;
    QString m_errorSubject;
};

// The name of the output's archive: the output name with its extension changed to ".zip" (my.book: my.zip).
QString ZipNameOf(const QString& outputName);

} // namespace publish
