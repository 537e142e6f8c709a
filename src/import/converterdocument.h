#pragma once

#include "core/pagebatch.h"
#include "core/pagebatchinfo.h"
#include "import/pdfinfoparser.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace platform {
class LineChannel;
}

namespace import {

// A sheet's first converter, started before its pages are known: it opens the document and tells what
// pdfinfo and pdftohtml would (the page count, page 1's size, the outline), then serves as one of the sheet's
// page workers. So an import starts one program per worker and none for these facts.
//
// Made, asked and handed over on the import thread; Take() runs on the worker thread that takes it over.
class ConverterDocument {
public:
    ConverterDocument(const QString& program, const QString& workingFolder, const core::PageBatchDocument& document);
    ~ConverterDocument();
    ConverterDocument(const ConverterDocument&) = delete;
    ConverterDocument& operator=(const ConverterDocument&) = delete;

    // False when the converter could not be started or gave no answer within `timeLimitMs` (the caller then
    // asks the tools).
    bool AskInfo(bool withOutline, core::PageBatchInfo& info, int timeLimitMs);
    // Lets the converter go to whichever worker thread takes it.
    void HandOver();
    // The running converter, once; null afterwards or when there is none.
    std::unique_ptr<platform::LineChannel> Take();

private:
    std::mutex m_lock;
    std::unique_ptr<platform::LineChannel> m_channel;
    bool m_handedOver = false;
};

// The pdfinfo output the converter's answer stands for: its "Pages:", "Page size:" and "Page rot:" lines (or
// "Page N size:" and "Page N rot:" for every page when the answer lists them), the sizes printed as pdfinfo
// prints them (%g). Empty when the document did not open.
QByteArray PdfInfoText(const core::PageBatchInfo& info);

} // namespace import
