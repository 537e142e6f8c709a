#include "import/pageworkers.h"

#include "core/orllog.h"
#include "platform/processrunner.h"

#include <QThread>

#include <sched.h>

namespace import {

int UsableCoreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) != 0)
        return std::max(1, QThread::idealThreadCount());
    return std::max(1, CPU_COUNT(&set));
}

PageWorkers::PageWorkers(int count, int workers, Factory factory)
    : m_count(std::max(0, count))
    , m_done(size_t(m_count), false)
{
    const int threads = std::min(workers > 0 ? workers : UsableCoreCount(), m_count);
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back(QThread::create([this, factory] { work(factory); }));
        m_threads.back()->start();
    }
}

PageWorkers::~PageWorkers() { Stop(); }

void PageWorkers::work(const Factory& factory)
{
    const std::unique_ptr<PageWorker> worker = factory();
    for (;;) {
        int index = 0;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stopping || m_next >= m_count)
                return;
            index = m_next++;
        }
        worker->Convert(index);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_done[size_t(index)] = true;
        }
        m_doneChanged.notify_all();
    }
}

bool PageWorkers::WaitFor(int index, const std::function<bool()>& stop)
{
    std::unique_lock<std::mutex> guard(m_lock);
    while (!m_done.at(size_t(index))) {
        if (stop && stop())
            return false;
        m_doneChanged.wait_for(guard, std::chrono::milliseconds(20));
    }
    return true;
}

void PageWorkers::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    for (const auto& thread : m_threads)
        thread->requestInterruption();
    for (const auto& thread : m_threads)
        thread->wait();
}

namespace {

class ConverterWorker : public PageWorker {
public:
    ConverterWorker(const QString& program, const QString& workingFolder, const core::PageBatchDocument& document,
        const std::vector<core::PageBatchRequest>& requests, std::vector<core::PageBatchReply>& replies)
        : m_document(document)
        , m_requests(requests)
        , m_replies(replies)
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
    std::vector<core::PageBatchReply>& replies)
{
    return std::make_unique<ConverterWorker>(program, workingFolder, document, requests, replies);
}

} // namespace import
