#pragma once

#include <QString>
#include <QStringList>

namespace import {

// The PDF driver's logical runs, each mapped to the real options of the tool that does it: Debian's
// poppler-utils for information, text and outline, our own converter for pages. Pure; no process is started.
// No run takes a password: a command line is readable by every local account, so a document that needs one
// is read by the converter, which is handed the password on its standard input (TQuickPDF).
struct PdfToolCall {
    QString tool; // program file name, looked up in the program folder first, then on the PATH
    QStringList arguments;
    bool captureStderr = false;
    int timeLimitMs = 0; // 0: no limit
};

// The most a page count and sizes may take, by pdfinfo or by the converter (a document with a password).
// Real files take well under a second; a machine busy with other work can take seconds just to start a tool,
// and a run stopped early says the file is no PDF. Only a hung tool meets the limit.
inline constexpr int InfoTimeLimitMs = 30000;
// The most one page may take to convert (or to give its text): a page over it is stopped and gets a
// placeholder, and the import goes on. Far above what any real page takes; a page of forms that draw forms
// can take years.
inline constexpr int PageTimeLimitMs = 60000;
inline const QString PdfInfoTool = QStringLiteral("pdfinfo");
inline const QString PdfToTextTool = QStringLiteral("pdftotext");
inline const QString PdfToHtmlTool = QStringLiteral("pdftohtml");
inline const QString PdfToSwfTool = QStringLiteral("Orlswf.dll");

// The open check and the page-size run both capture standard error: that is where the tool says
// "Incorrect password" or "May not be a PDF file".
PdfToolCall OpenCheckCall(const QString& pdf);
PdfToolCall PageSizesCall(const QString& pdf);
PdfToolCall PageTextCall(const QString& pdf, int page, const QString& textFile);
// The outline comes on standard output inside the XML of page 1 (see PdfOutlineToContentsXml).
PdfToolCall OutlineCall(const QString& pdf);

// Rasterise modes of the converter run.
enum class SwfMode { Plain = 0, Poly2Bitmap = 1, Bitmap = 2 };
PdfToolCall PageToSwfCall(
    const QString& pdf, const QString& swf, int page, int quality, bool internalLinks, SwfMode mode);

} // namespace import
