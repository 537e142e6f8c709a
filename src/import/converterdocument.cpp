/*
 * Runs one converter program in batch mode and talks to it over a line channel. The constructor
 * starts it and sends the document, AskInfo sends a request and decodes the one-line answer, and
 * HandOver and Take pass the channel from one thread to another. The channel pointer doubles as
 * the state: it is null after a failed start, a failed answer or a finished Take. PdfInfoText
 * turns a decoded answer into pdfinfo's text layout.
 */
#include "import/converterdocument.h"

#include "core/orllog.h"
#include "platform/processrunner.h"

#include <charconv>

namespace import {

namespace {

// printf's %g: six significant digits, trailing zeros dropped, whatever the locale.
QByteArray printedLikePdfinfo(double value)
{
    // Six digits fit easily: 841.8898 becomes 841.89 and 612.0 becomes 612. No terminating zero is
    // written, so the length comes from end.ptr.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    return end.ec == std::errc() ? QByteArray(text, end.ptr - text) : QByteArray("0");
}

} // namespace

ConverterDocument::ConverterDocument(
    const QString& program, const QString& workingFolder, const core::PageBatchDocument& document)
{
    platform::ProcessRun run;
    run.program = program;
    run.arguments = QStringList { QStringLiteral("--batch") };
    run.workingFolder = workingFolder;
    auto channel = std::make_unique<platform::LineChannel>(run);
    QString error;
    // The channel becomes a member only once the document is sent; otherwise it is destroyed here
    // and every later call finds null.
    if (channel->Start(&error) && channel->WriteLine(core::EncodePageBatchDocument(document)))
        m_channel = std::move(channel);
    else
        core::WriteLog(QStringLiteral("%1 could not be started: %2").arg(program, error));
}

ConverterDocument::~ConverterDocument()
{
    // Never taken: it ends on this thread.
    if (m_channel && m_handedOver)
        m_channel->Adopt();
}

bool ConverterDocument::AskInfo(bool withOutline, core::PageBatchInfo& info, int timeLimitMs)
{
    if (!m_channel || !m_channel->WriteLine(core::EncodePageBatchInfoRequest({ withOutline })))
        return false;
    QByteArray line;
    if (m_channel->ReadLine(line, timeLimitMs) == platform::LineChannel::Read::Line
        && core::DecodePageBatchInfo(line, info))
        return true;
    m_channel.reset(); // no converter that cannot answer this serves pages
    return false;
}

void ConverterDocument::HandOver()
{
    // HandOver and Take run on different threads, so the lock guards both the flag and the
    // pointer.
    std::lock_guard lock(m_lock);
    if (m_channel && !m_handedOver)
        m_channel->Release();
    m_handedOver = true;
}

std::unique_ptr<platform::LineChannel> ConverterDocument::Take()
{
    std::lock_guard lock(m_lock);
    // Before HandOver this leaves the channel where it is.
    if (!m_handedOver || !m_channel)
        return nullptr;
    m_channel->Adopt();
    return std::move(m_channel);
}

QByteArray PdfInfoText(const core::PageBatchInfo& info)
{
    if (info.open != core::PageBatchInfo::Open::Ok)
        return {};
    QByteArray text = "Pages:          " + QByteArray::number(info.pageCount) + '\n';
    // Every page listed, as pdfinfo -f 0 -l 9999 lists them.
    for (size_t i = 0; i < info.pages.size(); ++i) {
        const QByteArray number = QByteArray::number(qulonglong(i + 1)).rightJustified(4, ' ');
        const core::PageBatchPageBox& box = info.pages[i];
        text += "Page " + number + " size: " + printedLikePdfinfo(box.width) + " x " + printedLikePdfinfo(box.height)
            + " pts\n";
        text += "Page " + number + " rot:  " + QByteArray::number(box.rotation) + '\n';
    }
    // Page 1's size stands in only when no pages are listed.
    if (info.pageCount >= 1 && info.pages.empty()) {
        text += "Page size:      " + printedLikePdfinfo(info.firstWidth) + " x " + printedLikePdfinfo(info.firstHeight)
            + " pts\n";
        text += "Page rot:       " + QByteArray::number(info.firstRotation) + '\n';
    }
    return text;
}

} // namespace import
