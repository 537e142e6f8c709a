#pragma once

#include <QString>
#include <QStringList>

namespace import {

// The PDF driver's logical runs, each mapped to the real options of the tool that does it: Debian's
// poppler-utils for information, text and outline, our own converter for pages. Pure; no process is started.
struct PdfToolCall {
    QString tool; // program file name, looked up in the program folder first, then on the PATH
    QStringList arguments;
    bool captureStderr = false;
    int timeLimitMs = 0; // 0: no limit
};

inline constexpr int InfoTimeLimitMs = 3000;
inline const QString PdfInfoTool = QStringLiteral("pdfinfo");
inline const QString PdfToTextTool = QStringLiteral("pdftotext");
inline const QString PdfToHtmlTool = QStringLiteral("pdftohtml");
inline const QString PdfToSwfTool = QStringLiteral("Orlswf.dll");

// The open check and the page-size run both capture standard error: that is where the tool says
// "Incorrect password" or "May not be a PDF file".
PdfToolCall OpenCheckCall(const QString& pdf, const QString& password);
PdfToolCall PageSizesCall(const QString& pdf, const QString& password);
PdfToolCall PageTextCall(const QString& pdf, const QString& password, int page, const QString& textFile);
// The outline comes on standard output inside the XML of page 1 (see PdfOutlineToContentsXml).
PdfToolCall OutlineCall(const QString& pdf, const QString& password);

// Rasterise modes of the converter run.
enum class SwfMode { Plain = 0, Poly2Bitmap = 1, Bitmap = 2 };
PdfToolCall PageToSwfCall(const QString& pdf, const QString& password, const QString& swf, int page, int quality,
    bool internalLinks, SwfMode mode);

} // namespace import
