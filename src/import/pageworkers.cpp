#include "import/pageworkers.h"

#include "core/orllog.h"
#include "import/converterdocument.h"
#include "platform/processrunner.h"

namespace import {

namespace {

class ConverterWorker : public PageWorker {
public:
    ConverterWorker(const QString& program, const QString& workingFolder, const core::PageBatchDocument& document,
        const std::vector<core::PageBatchRequest>& requests, std::vector<core::PageBatchReply>& replies,
        ConverterDocument* started)
        : m_document(document)
        , m_requests(requests)
        , m_replies(replies)
        , m_channel(started ? started->Take() : nullptr)
    {
        m_run.program = program;
        m_run.arguments = QStringList { QStringLiteral("--batch") };
        m_run.workingFolder = workingFolder;
    }

    void Convert(int index) override
    {
        const core::PageBatchRequest& request = m_requests.at(size_t(index));
        core::PageBatchReply& reply = m_replies.at(size_t(index));
        reply = core::PageBatchReply { request.page, false, {}, {} };
        QString error;
        if (!m_channel && !start(error)) {
            reply.error = error;
            return;
        }
        QByteArray line;
        const bool asked = m_channel->WriteLine(core::EncodePageBatchRequest(request));
        const platform::LineChannel::Read read = asked ? m_channel->ReadLine(line) : platform::LineChannel::Read::Ended;
        if (read == platform::LineChannel::Read::Line && core::DecodePageBatchReply(line, reply)
            && reply.page == request.page)
            return;
        reply = core::PageBatchReply { request.page, false, {},
            read == platform::LineChannel::Read::Cancelled ? QStringLiteral("stopped")
                                                           : QStringLiteral("the converter ended on this page") };
        m_channel.reset(); // a new converter for the next page
    }

private:
    bool start(QString& error)
    {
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
    std::unique_ptr<platform::LineChannel> m_channel;
};

} // namespace

std::unique_ptr<PageWorker> MakeConverterWorker(const QString& program, const QString& workingFolder,
    const core::PageBatchDocument& document, const std::vector<core::PageBatchRequest>& requests,
    std::vector<core::PageBatchReply>& replies, ConverterDocument* started)
{
    return std::make_unique<ConverterWorker>(program, workingFolder, document, requests, replies, started);
}

} // namespace import
