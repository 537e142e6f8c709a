#include "import/quickpdf.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/workermessages.h"
#include "import/pdfinfoparser.h"
#include "import/pdfoutline.h"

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

QString TQuickPDF::ToolPath(const QString& tool) const
{
    const QFileInfo local(QDir(m_toolFolder).filePath(tool));
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(tool);
}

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

bool TQuickPDF::OpenFile(const QString& path)
{
    m_fileName = path;
    return OpenWithPassword(m_password) == OpenOk;
}

quint8 TQuickPDF::OpenWithPassword(const QString& password)
{
    return runInfo(OpenCheckCall(m_fileName, password), password);
}

quint8 TQuickPDF::ReadPageSizes(const QString& password)
{
    return runInfo(PageSizesCall(m_fileName, password), password);
}

quint8 TQuickPDF::runInfo(const PdfToolCall& call, const QString& password)
{
    // A failed run never leaves the previous file's count and sizes behind.
    ParseInfo(QByteArray());
    const QString program = ToolPath(call.tool);
    if (m_fileName.isEmpty() || program.isEmpty())
        return OpenWrongPassword;
    const platform::ProcessOutcome outcome = run(call, program);
    if (outcome.output.contains("May not be a PDF file") || outcome.output.contains("PDF file is damaged"))
        return OpenNotPdf;
    if (outcome.output.contains("Incorrect password"))
        return OpenWrongPassword;
    // Only a clean run that printed the count opens; a tool that failed or hung never passes for success.
    if (!outcome.succeeded() || !(outcome.output.startsWith("Pages:") || outcome.output.contains("\r\nPages:")))
        return OpenNotPdf;
    if (ParsePdfInfo(outcome.output).unreadableSize)
        return OpenNotPdf;
    m_password = password;
    ParseInfo(outcome.output);
    return OpenOk;
}

void TQuickPDF::ParseInfo(const QByteArray& output)
{
    PdfInfo info = ParsePdfInfo(output);
    m_pageCount = info.pageCount;
    m_firstPageWidth = info.firstPageWidth;
    m_firstPageHeight = info.firstPageHeight;
    m_sizeList = std::move(info.sizeList);
}

void TQuickPDF::ExtractPageText(const QString& textFile, int page)
{
    const PdfToolCall call = PageTextCall(m_fileName, m_password, page, textFile);
    const QString program = ToolPath(call.tool);
    if (m_fileName.isEmpty() || program.isEmpty())
        return;
    QFile::remove(textFile);
    if (!run(call, program).succeeded())
        QFile::remove(textFile); // no half-written text
}

bool TQuickPDF::PageToSwf(const QString& swfFile, int page, int quality, bool internalLinks, int mode)
{
    QFile::remove(swfFile);
    const QString program = ToolPath(PdfToSwfTool);
    if (m_fileName.isEmpty() || program.isEmpty())
        return false;
    const SwfMode modes[] = { SwfMode(qBound(0, mode, 2)), SwfMode::Poly2Bitmap, SwfMode::Bitmap };
    for (const SwfMode attempt : modes) {
        const PdfToolCall call = PageToSwfCall(m_fileName, m_password, swfFile, page, quality, internalLinks, attempt);
        if (run(call, program).end == platform::ProcessOutcome::End::Cancelled)
            break;
        if (QFileInfo::exists(swfFile))
            return true;
    }
    return QFileInfo::exists(swfFile);
}

int TQuickPDF::ExportOutline(const QString& xmlFile)
{
    ForceFileFolder(xmlFile);
    const PdfToolCall call = OutlineCall(m_fileName, m_password);
    const QString program = ToolPath(call.tool);
    if (program.isEmpty())
        return 0;
    QFile::remove(xmlFile);
    if (m_fileName.isEmpty())
        return 1;
    const platform::ProcessOutcome outcome = run(call, program);
    if (outcome.succeeded())
        WriteOutlineXml(outcome.output, xmlFile);
    return 1;
}

void WriteOutlineXml(const QByteArray& outlineBlock, const QString& xmlFile)
{
    TQuickPDF::ForceFileFolder(xmlFile);
    QFile::remove(xmlFile);
    const QByteArray xml = PdfOutlineToContentsXml(outlineBlock, core::ProgramVersion());
    if (xml.isEmpty())
        return;
    QSaveFile file(xmlFile);
    if (file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size())
        file.commit();
}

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
    platform::SendMessage(form, core::CM_SNAPSHOT_BOX_SIZE, platform::WParam(width), platform::LParam(height));
    platform::SendMessage(form, core::CM_SNAPSHOT_SWF_IN_BOX, platform::WParam(&swfFile), platform::LParam(&imageFile));
}

void TQuickPDF::ForceFileFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
}

} // namespace import
