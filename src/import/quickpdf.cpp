/*
 * Reads and converts one PDF by running external tools, and forwards snapshot requests to the
 * progress window. The password decides the route: without one, a job runs its command-line tool
 * through run(); with one, the converter gets the document and the request on standard input
 * through talkToConverter(). Open the document first, because a successful open stores the
 * password, page count and sizes that later calls rely on. Text, SWF and outline jobs leave their
 * result in a file, whose absence means there was none.
 */
#include "import/quickpdf.h"

#include "core/orllog.h"
#include "core/pagebatch.h"
#include "core/pagebatchinfo.h"
#include "core/pathgetter.h"
#include "core/workermessages.h"
#include "import/converterdocument.h"
#include "import/pdfinfoparser.h"
#include "import/pdfoutline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace import {

TQuickPDF::TQuickPDF(const QString& toolFolder)
    : m_toolFolder(toolFolder.isEmpty() ? core::ExeFolder() : toolFolder)
{
}

// Empty when neither the tool folder nor the PATH has the tool; callers test for that before they
// run anything.
QString TQuickPDF::ToolPath(const QString& tool) const
{
    const QFileInfo local(QDir(m_toolFolder).filePath(tool));
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(tool);
}

// Logs a tool that did not start or ran out of time. A tool that ran but failed is not logged; the
// caller judges it by succeeded() and the output. Merging standard error puts the tool's messages
// into that same output, where toolInfo searches for them.
platform::ProcessOutcome TQuickPDF::run(const PdfToolCall& call, const QString& program) const
{
    platform::ProcessRun tool;
    tool.program = program;
    tool.arguments = call.arguments;
    tool.workingFolder = m_toolFolder;
    tool.standardError
        = call.captureStderr ? platform::ProcessRun::Stderr::Merged : platform::ProcessRun::Stderr::Discarded;
    tool.timeLimitMs = call.timeLimitMs;
    platform::ProcessOutcome outcome = platform::RunAndCapture(tool);
    if (outcome.end == platform::ProcessOutcome::End::NotStarted)
        core::WriteLog(QStringLiteral("%1 could not be started: %2").arg(program, outcome.error));
    else if (outcome.end == platform::ProcessOutcome::End::TimedOut)
        core::WriteLog(QStringLiteral("%1 did not finish in time and was stopped").arg(program));
    return outcome;
}

// Tries the password already held in m_password. The path has to be set first, since runInfo reads
// it from the member.
bool TQuickPDF::OpenFile(const QString& path)
{
    m_fileName = path;
    return OpenWithPassword(m_password) == OpenOk;
}

quint8 TQuickPDF::OpenWithPassword(const QString& password) { return runInfo(false, password); }

quint8 TQuickPDF::ReadPageSizes(const QString& password) { return runInfo(true, password); }

// Gets the information text by one of two routes and parses it twice: once to refuse an unusable
// first page size, then through ParseInfo to store the numbers. m_password changes only on
// success, so a wrong attempt does not replace one that worked.
quint8 TQuickPDF::runInfo(bool allSizes, const QString& password)
{
    // A failed run never leaves the previous file's count and sizes behind.
    ParseInfo(QByteArray());
    if (m_fileName.isEmpty())
        return OpenWrongPassword;
    quint8 failed = OpenOk;
    const QByteArray text = password.isEmpty() ? toolInfo(allSizes, failed) : converterInfo(allSizes, password, failed);
    if (failed != OpenOk)
        return failed;
    if (ParsePdfInfo(text).unreadableSize)
        return OpenNotPdf;
    m_password = password;
    ParseInfo(text);
    return OpenOk;
}

QByteArray TQuickPDF::toolInfo(bool allSizes, quint8& failed) const
{
    PdfToolCall call = allSizes ? PageSizesCall(m_fileName) : OpenCheckCall(m_fileName);
    // The limit held by this object replaces the one built into the call.
    call.timeLimitMs = m_infoTimeLimitMs;
    const QString program = ToolPath(call.tool);
    if (program.isEmpty()) {
        failed = OpenWrongPassword;
        return {};
    }
    const platform::ProcessOutcome outcome = run(call, program);
    // Messages are examined before the exit status: a run that failed with "Incorrect password"
    // must give OpenWrongPassword, and the status test below would make it OpenNotPdf.
    if (outcome.output.contains("May not be a PDF file") || outcome.output.contains("PDF file is damaged"))
        failed = OpenNotPdf;
    else if (outcome.output.contains("Incorrect password"))
        failed = OpenWrongPassword;
    // Only a clean run that printed the count opens; a tool that failed or hung never passes for success.
    else if (!outcome.succeeded() || !(outcome.output.startsWith("Pages:") || outcome.output.contains("\r\nPages:")))
        failed = OpenNotPdf;
    return outcome.output;
}

// Asks the converter what toolInfo asks pdfinfo. The answer is the first line of output, and
// PdfInfoText turns it into text that ParsePdfInfo reads, so runInfo treats both routes alike.
QByteArray TQuickPDF::converterInfo(bool allSizes, const QString& password, quint8& failed) const
{
    core::PageBatchInfoRequest question;
    question.sizes = allSizes;
    const platform::ProcessOutcome outcome
        = talkToConverter(password, 80, core::EncodePageBatchInfoRequest(question), m_infoTimeLimitMs);
    core::PageBatchInfo info;
    if (outcome.end == platform::ProcessOutcome::End::NotStarted) {
        failed = OpenWrongPassword; // as for a missing tool
        return {};
    }
    if (!outcome.succeeded() || !core::DecodePageBatchInfo(outcome.output.split('\n').value(0), info)) {
        failed = OpenNotPdf;
        return {};
    }
    // The text is still returned when the open failed; runInfo looks at `failed` first and drops
    // it.
    if (info.open != core::PageBatchInfo::Open::Ok)
        failed = info.open == core::PageBatchInfo::Open::WrongPassword ? OpenWrongPassword : OpenNotPdf;
    return PdfInfoText(info);
}

platform::ProcessOutcome TQuickPDF::talkToConverter(
    const QString& password, int quality, const QByteArray& requests, int timeLimitMs) const
{
    platform::ProcessRun converter;
    converter.program = ToolPath(PdfToSwfTool);
    if (converter.program.isEmpty())
        return {};
    converter.arguments = QStringList { QStringLiteral("--batch") };
    converter.workingFolder = m_toolFolder;
    converter.plainLineEnds = true;
    converter.timeLimitMs = timeLimitMs;
    // The document line, which carries file name and password, has to come before the requests.
    // The buffer reads `talk` in place, so the array must live until RunFeeding returns.
    QByteArray talk = core::EncodePageBatchDocument({ m_fileName, password, quality, 9 }) + requests;
    QBuffer input(&talk);
    input.open(QIODevice::ReadOnly);
    platform::ProcessOutcome outcome = platform::RunFeeding(converter, input, {});
    if (outcome.end == platform::ProcessOutcome::End::TimedOut)
        core::WriteLog(QStringLiteral("%1 did not finish in time and was stopped").arg(converter.program));
    return outcome;
}

// Replaces all the stored numbers at once. Empty output therefore works as a reset: count and
// sides become 0 and the size list holds just "Custom".
void TQuickPDF::ParseInfo(const QByteArray& output)
{
    PdfInfo info = ParsePdfInfo(output);
    m_pageCount = info.pageCount;
    m_firstPageWidth = info.firstPageWidth;
    m_firstPageHeight = info.firstPageHeight;
    m_sizeList = std::move(info.sizeList);
}

// Reports nothing back: the caller learns the outcome from whether textFile exists. An older file
// is removed before either run so that it cannot pass for this page's text.
void TQuickPDF::ExtractPageText(const QString& textFile, int page)
{
    if (m_fileName.isEmpty())
        return;
    if (!m_password.isEmpty()) {
        QFile::remove(textFile);
        core::PageBatchRequest request;
        request.page = page;
        request.text = textFile;
        talkToConverter(m_password, 80, core::EncodePageBatchRequest(request), PageTimeLimitMs);
        QFile::remove(textFile + core::PartSuffix); // left by a converter that was stopped
        return;
    }
    const PdfToolCall call = PageTextCall(m_fileName, page, textFile);
    const QString program = ToolPath(call.tool);
    if (program.isEmpty())
        return;
    QFile::remove(textFile);
    if (!run(call, program).succeeded())
        QFile::remove(textFile); // no half-written text
}

bool TQuickPDF::PageToSwf(const QString& swfFile, int page, int quality, bool internalLinks, int mode)
{
    // From here on the existence of the file is the sign of success, so one from an earlier run
    // must not remain.
    QFile::remove(swfFile);
    const QString program = ToolPath(PdfToSwfTool);
    if (m_fileName.isEmpty() || program.isEmpty())
        return false;
    if (!m_password.isEmpty()) {
        // The batch mode draws every page as a bitmap already: there is no other mode to try.
        core::PageBatchRequest request;
        request.page = page;
        request.swf = swfFile;
        talkToConverter(m_password, quality, core::EncodePageBatchRequest(request), PageTimeLimitMs);
        QFile::remove(swfFile + core::PartSuffix);
        return QFileInfo::exists(swfFile);
    }
    // The requested mode is tried first, then the two that rasterise more. Mode 0 gives Plain,
    // Poly2Bitmap, Bitmap; a mode of 7 is cut to 2, which is Bitmap. Each attempt has its own time
    // limit, so a page that fails slowly can take longer than one limit in all.
    const SwfMode modes[] = { SwfMode(qBound(0, mode, 2)), SwfMode::Poly2Bitmap, SwfMode::Bitmap };
    for (const SwfMode attempt : modes) {
        const PdfToolCall call = PageToSwfCall(m_fileName, swfFile, page, quality, internalLinks, attempt);
        const platform::ProcessOutcome::End end = run(call, program).end;
        // A page that ran out of time would only do so again.
        if (end == platform::ProcessOutcome::End::Cancelled || end == platform::ProcessOutcome::End::TimedOut)
            break;
        // The file decides, not the exit status: a run that ends without writing one leads to the
        // next mode.
        if (QFileInfo::exists(swfFile))
            return true;
    }
    return QFileInfo::exists(swfFile);
}

// Returns 0 only when the program needed is missing, otherwise 1, even for a document without an
// outline or a run that failed. Whether there is an outline shows in the existence of xmlFile.
int TQuickPDF::ExportOutline(const QString& xmlFile)
{
    ForceFileFolder(xmlFile);
    const PdfToolCall call = OutlineCall(m_fileName);
    // Looked up before the old file is removed, so a missing tool leaves an earlier outline in
    // place.
    const QString program = ToolPath(m_password.isEmpty() ? call.tool : PdfToSwfTool);
    if (program.isEmpty())
        return 0;
    QFile::remove(xmlFile);
    if (m_fileName.isEmpty())
        return 1;
    if (!m_password.isEmpty()) {
        core::PageBatchInfoRequest question;
        question.outline = true;
        const platform::ProcessOutcome outcome
            = talkToConverter(m_password, 80, core::EncodePageBatchInfoRequest(question), PageTimeLimitMs);
        core::PageBatchInfo info;
        if (outcome.succeeded() && core::DecodePageBatchInfo(outcome.output.split('\n').value(0), info))
            WriteOutlineXml(info.outline, xmlFile);
        return 1;
    }
    const platform::ProcessOutcome outcome = run(call, program);
    if (outcome.succeeded())
        WriteOutlineXml(outcome.output, xmlFile);
    return 1;
}

// Removes the old file even when the block holds no outline, so that a previous document's
// contents are not taken for this one's.
void WriteOutlineXml(const QByteArray& outlineBlock, const QString& xmlFile)
{
    TQuickPDF::ForceFileFolder(xmlFile);
    QFile::remove(xmlFile);
    const QByteArray xml = PdfOutlineToContentsXml(outlineBlock, core::ProgramVersion());
    if (xml.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place on commit. After a short write
    // there is no commit, and no partial file appears under the final name.
    QSaveFile file(xmlFile);
    if (file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size())
        file.commit();
}

// Does nothing without a progress window. The message carries a pointer to the caller's string, so
// it is sent and not posted; SnapshotSwfTo passes the picture's path the same way in the second
// parameter.
void TQuickPDF::SnapshotSwf(const QString& swfFile)
{
    if (const platform::WindowHandle form = core::ProgressFormHandle())
        platform::SendMessage(form, core::CM_SNAPSHOT_SWF, platform::WParam(&swfFile), 0);
}

void TQuickPDF::SnapshotSwfTo(const QString& swfFile, const QString& imageFile)
{
    if (const platform::WindowHandle form = core::ProgressFormHandle())
        platform::SendMessage(form, core::CM_SNAPSHOT_SWF, platform::WParam(&swfFile), platform::LParam(&imageFile));
}

void TQuickPDF::SnapshotSwfInBox(const QString& swfFile, const QString& imageFile, int width, int height)
{
    const platform::WindowHandle form = core::ProgressFormHandle();
    if (!form)
        return;
    // A message has room for two values and the paths use both, so the box size goes ahead in a
    // message of its own. It must come first, for the form to know the size when it draws.
    platform::SendMessage(form, core::CM_SNAPSHOT_BOX_SIZE, platform::WParam(width), platform::LParam(height));
    platform::SendMessage(form, core::CM_SNAPSHOT_SWF_IN_BOX, platform::WParam(&swfFile), platform::LParam(&imageFile));
}

// A relative path is resolved against the current folder. mkpath also creates missing parents; a
// failure is not reported here and shows when the file is written.
void TQuickPDF::ForceFileFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
}

} // namespace import
