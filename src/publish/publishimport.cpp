/*
 * Runs page imports on a thread of their own while the publishing thread blocks, and tells whether
 * a PDF source can be read. RunPublishImport wraps the context in a sink that passes on texts and
 * steps, then starts the import through the context's ImportSlot if there is one. A stop from
 * another thread reaches the running import through that slot. Whether it comes before, during or
 * just after the import, it surfaces as PublishCancelled.
 */
#include "publish/publishimport.h"

#include "core/foldertree.h"
#include "core/jobsink.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "import/importthread.h"
#include "import/quickpdf.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {

// The publication's bar follows the import; its texts are named after the book in hand. The import's end,
// its thumbnails and its questions to the main window stay with it.
class ImportStepsSink : public core::JobSink {
public:
    explicit ImportStepsSink(const PublishContext& context)
        : m_context(context)
    {
    }
    void ProgressText(const QString& text) override
    {
        if (m_context.sink)
            m_context.sink->ProgressText(m_context.textPrefix + text);
    }
    void ProgressStep(int done, int total) override
    {
        if (m_context.sink)
            m_context.sink->ProgressStep(done, total);
    }

private:
    // Held by reference, so the context must outlive the sink and the import thread that uses it.
    const PublishContext& m_context;
};

QString langText(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

} // namespace

bool ImportSlot::Run(import::TImportThread& thread)
{
    {
        // Check, start and registration share one lock: Stop either comes first and nothing
        // starts, or it finds m_current set and terminates the import.
        std::lock_guard lock(m_lock);
        if (m_stopped)
            return false;
        thread.start();
        m_current = &thread;
    }
    // Waits without the lock, which Stop needs to reach the running import.
    thread.wait();
    std::lock_guard lock(m_lock);
    // Cleared before the caller destroys its thread object, so a later Stop cannot touch it.
    // m_stopped is never reset, so one stop ends the slot for good.
    m_current = nullptr;
    return !m_stopped;
}

void ImportSlot::Stop()
{
    std::lock_guard lock(m_lock);
    m_stopped = true;
    if (m_current)
        m_current->Terminate();
}

BatchFlag::BatchFlag() { core::BatchPublishing = true; }
BatchFlag::~BatchFlag() { core::BatchPublishing = false; }

QString MakeImportFolder()
{
    const QString folder = core::GetTempFolder() + QStringLiteral("pagewing_batch_") + core::NewGuidString() + u'/';
    if (!core::MakeWorkFolder(folder))
        throw PublishError(QStringLiteral("the import folder cannot be made: ") + folder);
    core::ClaimWorkFolder(folder);
    return folder;
}

void RunPublishImport(PublishContext& context, import::TFileBook& job, const QString& folder)
{
    context.CheckStop();
    ImportStepsSink sink(context);
    import::TImportThread thread(context.project, &job, QString(), sink, folder);
    thread.SetKeepsQuickJob(false);
    bool ran = false;
    if (context.imports) {
        ran = context.imports->Run(thread);
    } else {
        thread.start();
        thread.wait();
        ran = true;
    }
    if (!ran || thread.Cancelled())
        throw PublishCancelled();
    context.CheckStop();
}

QString PdfSourceProblem(const QString& file, const QString& password)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return langText("LANG_BATCH_MISSING");
    if (info.suffix().isEmpty())
        return langText("LANG_BATCH_NO_EXTENSION");
    QFile pdf(file);
    // The header may follow some bytes of junk, as readers allow.
    if (!pdf.open(QIODevice::ReadOnly) || !pdf.read(1024).contains("%PDF-"))
        return langText("LANG_BATCH_NOT_PDF");
    import::TQuickPDF reader;
    reader.SetFileName(file);
    // A PDF that opens but has no pages counts as damaged, like every open failure other than a
    // wrong password.
    switch (reader.OpenWithPassword(password)) {
    case import::TQuickPDF::OpenOk:
        return reader.PageCount() > 0 ? QString() : langText("LANG_BATCH_DAMAGED");
    case import::TQuickPDF::OpenWrongPassword:
        return langText("LANG_BATCH_PASSWORD");
    default:
        return langText("LANG_BATCH_DAMAGED");
    }
}

} // namespace publish
