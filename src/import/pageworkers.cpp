/*
 * Converts pages by exchanging single lines with a converter process that stays up between pages.
 * Convert starts one if none is running, writes a request, waits for the answer and stores it in
 * the reply slot of the same index. After a failed exchange the channel is dropped, so that a late
 * answer cannot be taken for the next page's.
 */
#include "import/pageworkers.h"

#include "core/orllog.h"
#include "import/converterdocument.h"
#include "platform/processrunner.h"

namespace import {

namespace {

class ConverterWorker : public PageWorker {
public:
    // The document is copied, but both vectors are held by reference and must outlive the worker.
    // A channel taken from `started` already has its document, so start(), which would send it
    // again, is skipped; if Take() gives null, the first Convert starts a converter.
    ConverterWorker(const QString& program, const QString& workingFolder, const core::PageBatchDocument& document,
        const std::vector<core::PageBatchRequest>& requests, std::vector<core::PageBatchReply>& replies,
        ConverterDocument* started, int pageTimeLimitMs)
        : m_document(document)
        , m_requests(requests)
        , m_replies(replies)
        , m_channel(started ? started->Take() : nullptr)
        , m_pageTimeLimitMs(pageTimeLimitMs)
    {
        m_run.program = program;
        m_run.arguments = QStringList { QStringLiteral("--batch") };
        m_run.workingFolder = workingFolder;
    }

    void Convert(int index) override
    {
        const core::PageBatchRequest& request = m_requests.at(size_t(index));
        core::PageBatchReply& reply = m_replies.at(size_t(index));
        // Filled in first, so that the slot names its page even when no converter starts.
        reply = core::PageBatchReply { request.page, false, {}, {} };
        QString error;
        if (!m_channel && !start(error)) {
            reply.error = error;
            return;
        }
        QByteArray line;
        // A failed write counts as Ended: there is no answer to wait for.
        const bool asked = m_channel->WriteLine(core::EncodePageBatchRequest(request));
        using Read = platform::LineChannel::Read;
        const Read read = asked ? m_channel->ReadLine(line, m_pageTimeLimitMs) : Read::Ended;
        // An answer for another page means the talk is out of step, so it is refused like one that
        // does not decode. Decoding writes into the slot, hence the full reset below.
        if (read == Read::Line && core::DecodePageBatchReply(line, reply) && reply.page == request.page)
            return;
        reply = core::PageBatchReply { request.page, false, {}, failure(read) };
        reply.overTime = read == Read::TimedOut;
        m_channel.reset(); // a new converter for the next page
    }

private:
    // The default case covers a converter that ended as well as a line that was refused.
    QString failure(platform::LineChannel::Read read) const
    {
        switch (read) {
        case platform::LineChannel::Read::Cancelled:
            return QStringLiteral("stopped");
        case platform::LineChannel::Read::TimedOut:
            // Dividing by 1000.0 keeps fractions: 1500 ms reads as 1.5 s.
            return QStringLiteral("the page took longer than %1 s and was stopped").arg(m_pageTimeLimitMs / 1000.0);
        default:
            return QStringLiteral("the converter ended on this page");
        }
    }

    bool start(QString& error)
    {
        // Each new converter gets the document line once, before any page request.
        m_channel = std::make_unique<platform::LineChannel>(m_run);
        if (m_channel->Start(&error) && m_channel->WriteLine(core::EncodePageBatchDocument(m_document)))
            return true;
        core::WriteLog(QStringLiteral("%1 could not be started: %2").arg(m_run.program, error));
        m_channel.reset();
        return false;
    }

    platform::ProcessRun m_run;
    core::PageBatchDocument m_document;
    const std::vector<core::PageBatchRequest>& m_requests;
    std::vector<core::PageBatchReply>& m_replies;
    // Null means that no converter is running and the next Convert has to start one.
    std::unique_ptr<platform::LineChannel> m_channel;
    int m_pageTimeLimitMs;
};

} // namespace

std::unique_ptr<PageWorker> MakeConverterWorker(const QString& program, const QString& workingFolder,
    const core::PageBatchDocument& document, const std::vector<core::PageBatchRequest>& requests,
    std::vector<core::PageBatchReply>& replies, ConverterDocument* started, int pageTimeLimitMs)
{
    return std::make_unique<ConverterWorker>(
        program, workingFolder, document, requests, replies, started, pageTimeLimitMs);
}

} // namespace import
