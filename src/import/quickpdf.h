#pragma once

#include "import/pdftoolcalls.h"
#include "platform/processrunner.h"

#include <QString>
#include <QStringList>

namespace import {

// The program's way into PDF files: runs the PDF tools (page count and sizes, password check, page text,
// outline) and the PDF-to-SWF converter, and reads back what they print or write. One instance belongs to
// one thread; every run blocks that thread and ends early when the thread is asked to stop.
// A password never stands on a command line, where every local account could read it: with a password every
// run goes to the converter in batch mode, which reads it on its standard input.
class TQuickPDF {
public:
    // The tools are looked up in `toolFolder` first (the program folder when empty), then on the PATH.
    explicit TQuickPDF(const QString& toolFolder = QString());

    void SetFileName(const QString& path) { m_fileName = path; }
    void SetPassword(const QString& password) { m_password = password; }
    // The most a page count and sizes may take (InfoTimeLimitMs unless set).
    void SetInfoTimeLimit(int ms) { m_infoTimeLimitMs = ms; }
    QString FileName() const { return m_fileName; }
    QString Password() const { return m_password; }
    int PageCount() const { return m_pageCount; }
    int FirstPageWidth() const { return m_firstPageWidth; }
    int FirstPageHeight() const { return m_firstPageHeight; }
    const QStringList& SizeList() const { return m_sizeList; }

    // Result codes of the information runs: 1 opens; 0 wrong password, no file name or no tool;
    // 255 not a PDF, damaged or any other failure.
    static constexpr quint8 OpenOk = 1;
    static constexpr quint8 OpenWrongPassword = 0;
    static constexpr quint8 OpenNotPdf = 255;

    bool OpenFile(const QString& path);
    quint8 OpenWithPassword(const QString& password);
    quint8 ReadPageSizes(const QString& password);
    void ParseInfo(const QByteArray& output);
    void ExtractPageText(const QString& textFile, int page);
    // True when the SWF exists afterwards; a file left from an earlier run never counts.
    bool PageToSwf(const QString& swfFile, int page, int quality, bool internalLinks, int mode);
    // 0 when the tool is missing, else 1; the XML is written only when the PDF has an outline.
    int ExportOutline(const QString& xmlFile);

    // Requests to the progress dialog to render an SWF page into a JPEG; nothing when there is no dialog.
    static void SnapshotSwf(const QString& swfFile);
    static void SnapshotSwfTo(const QString& swfFile, const QString& imageFile);
    static void SnapshotSwfInBox(const QString& swfFile, const QString& imageFile, int width, int height);
    static void ForceFileFolder(const QString& path);

    // The full path of a tool, empty when it is nowhere to be found.
    QString ToolPath(const QString& tool) const;

private:
    quint8 runInfo(bool allSizes, const QString& password);
    // The pdfinfo text of the file, and the open answer when the run tells it is not 1.
    QByteArray toolInfo(bool allSizes, quint8& failed) const;
    QByteArray converterInfo(bool allSizes, const QString& password, quint8& failed) const;
    platform::ProcessOutcome run(const PdfToolCall& call, const QString& program) const;
    // The converter in batch mode on the file: the document line with `password`, then `requests`, on its
    // standard input; its answers, one a line, on the outcome's output.
    platform::ProcessOutcome talkToConverter(
        const QString& password, int quality, const QByteArray& requests, int timeLimitMs) const;

    QString m_toolFolder;
    QString m_fileName;
    QString m_password;
    int m_pageCount = 0;
    int m_firstPageWidth = 0;
    int m_firstPageHeight = 0;
    QStringList m_sizeList;
    int m_infoTimeLimitMs = InfoTimeLimitMs;
};

// The contents file for the <outline> block in `outlineBlock` (pdftohtml's XML or the converter's answer),
// replacing `xmlFile`; no file when there is no outline.
void WriteOutlineXml(const QByteArray& outlineBlock, const QString& xmlFile);

} // namespace import
