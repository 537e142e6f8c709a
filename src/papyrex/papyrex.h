#pragma once

#include <QString>

// The Office converter: Word documents straight to PDF through LibreOffice. Everything else is declined
// (-1), and the caller prints it through the virtual printer instead.
namespace papyrex {

// 1 Word (doc, docx), 2 Excel (xls, xlsx), 3 PowerPoint (ppt, pptx), -1 anything else. The extension is the
// text after the last "." among the path's last 62 characters; ASCII case is ignored.
int GetOfficeFileType(const QString& path);
// -1, 0 or 1 like strcmp after ASCII upper-casing; -1 when either is null or their lengths differ.
int CompareExtensionNoCase(const QString& a, const QString& b);

// Both answer 0: there is nothing to set up.
int SaveAsToPDFInit();
int SaveAsToPDFUnInit();

// Blocks the calling thread. 0: the PDF is at `output`. -1: declined (not a Word document, LibreOffice
// missing, or the document could not be loaded): print it instead. -2: the conversion failed after loading,
// timed out or was stopped (QThread::requestInterruption): no fall-back. -3: null source. A failure leaves
// an earlier file at `output` as it was.
int SaveAsToPDF(const QString& source, const QString& output);

} // namespace papyrex
