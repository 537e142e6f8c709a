#include "tools/orlswf/batchmode.h"

#include "core/pagebatch.h"
#include "core/pagebatchinfo.h"
#include "platform/imagework.h"
#include "tools/orlswf/pagewriter.h"
#include "tools/orlswf/pdfpagerenderer.h"

#include <cstdlib>

namespace tools::orlswf {

namespace {

bool readLine(std::FILE* in, QByteArray& line)
{
    char* buffer = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&buffer, &capacity, in);
    if (length >= 0)
        line = QByteArray(buffer, length);
    std::free(buffer);
    return length >= 0;
}

void answer(std::FILE* out, const core::PageBatchReply& reply)
{
    const QByteArray line = core::EncodePageBatchReply(reply);
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
    std::fflush(out);
}

QString openError(RenderedPage::Failure failure, const QString& pdf)
{
    switch (failure) {
    case RenderedPage::Failure::None:
        return {};
    case RenderedPage::Failure::WrongPassword:
        return QStringLiteral("wrong password for %1").arg(pdf);
    default:
        return QStringLiteral("cannot read %1").arg(pdf);
    }
}

// A request for the text alone (the driver's text run) is read without drawing the page.
core::PageBatchReply readText(
    const PdfDocument& document, const core::PageBatchDocument& settings, const core::PageBatchRequest& request)
{
    core::PageBatchReply reply;
    reply.page = request.page;
    const QString text = document.Text(request.page);
    if (text.isNull())
        reply.error = QStringLiteral("%1 has no page %2").arg(settings.pdf).arg(request.page);
    else
        reply.converted = WriteTextFile(request.text, text, reply.error);
    return reply;
}

core::PageBatchReply convert(
    const PdfDocument& document, const core::PageBatchDocument& settings, const core::PageBatchRequest& request)
{
    if (request.swf.isEmpty() && request.snapshot.isEmpty() && request.thumbnail.isEmpty() && !request.text.isEmpty())
        return readText(document, settings, request);
    core::PageBatchReply reply;
    reply.page = request.page;
    QString text;
    const RenderedPage page
        = document.Render(request.page, PixelsPerPoint, MaxSide, request.text.isEmpty() ? nullptr : &text, true);
    if (page.failure == RenderedPage::Failure::BadPage) {
        reply.error = QStringLiteral("%1 has no page %2").arg(settings.pdf).arg(request.page);
        return reply;
    }
    if (page.failure != RenderedPage::Failure::None) {
        reply.error = QStringLiteral("page %1 could not be rendered").arg(request.page);
        return reply;
    }
    reply.stage = StageOf(page);
    reply.converted = WritePageFiles(page, text, request, settings.quality, settings.version, reply.error);
    return reply;
}

} // namespace

int RunBatch(std::FILE* in, std::FILE* out)
{
    QByteArray line;
    core::PageBatchDocument settings;
    if (!readLine(in, line) || !core::DecodePageBatchDocument(line, settings))
        return 1;
    // Every page allocates buffers of the same few sizes.
    platform::KeepPictureBuffersInHeap(256 * 1024 * 1024, 512 * 1024 * 1024);
    PdfDocument document;
    const QString failure
        = openError(document.Open(settings.pdf, settings.password, PdfDocument::PasswordRole::UserOnly), settings.pdf);
    while (readLine(in, line)) {
        core::PageBatchRequest request;
        core::PageBatchReply reply;
        if (core::PageBatchInfoRequest question; core::DecodePageBatchInfoRequest(line, question)) {
            const QByteArray facts = core::EncodePageBatchInfo(document.Info(question.outline, question.sizes));
            std::fwrite(facts.constData(), 1, size_t(facts.size()), out);
            std::fflush(out);
            continue;
        }
        if (!core::DecodePageBatchRequest(line, request))
            reply.error = QStringLiteral("not a page request");
        else if (!failure.isEmpty())
            reply = core::PageBatchReply { request.page, false, {}, failure };
        else
            reply = convert(document, settings, request);
        answer(out, reply);
    }
    return 0;
}

} // namespace tools::orlswf
