#pragma once

#include <QByteArray>

#include <vector>

namespace core {

// The batch talk's question about the document itself (see pagebatch.h; both are coded in pagebatch.cpp),
// asked before any page: what the driver would otherwise learn from pdfinfo and pdftohtml, read from the
// document the converter has open.
struct PageBatchInfoRequest {
    bool outline = false; // also the outline
    bool sizes = false; // also every page's size, as pdfinfo -f 0 -l 9999 lists them
};

// One page's crop box in points, before its rotation, and the rotation.
struct PageBatchPageBox {
    double width = 0;
    double height = 0;
    int rotation = 0;
};

struct PageBatchInfo {
    enum class Open { Ok, WrongPassword, Unreadable };
    Open open = Open::Unreadable;
    int pageCount = 0;
    // Page 1's crop box in points, before its rotation, and the rotation (0, 90, 180 or 270).
    double firstWidth = 0;
    double firstHeight = 0;
    int firstRotation = 0;
    // pdftohtml's <outline> block for the document; empty without an outline or when copying is not allowed.
    QByteArray outline;
    // With `sizes`: pages 1 to MaxListedPages (or the count); else empty.
    std::vector<PageBatchPageBox> pages;
};

inline constexpr int MaxListedPages = 9999;

QByteArray EncodePageBatchInfoRequest(const PageBatchInfoRequest& request);
QByteArray EncodePageBatchInfo(const PageBatchInfo& info);
// False when the line is no such object (a page request is not).
bool DecodePageBatchInfoRequest(const QByteArray& line, PageBatchInfoRequest& request);
bool DecodePageBatchInfo(const QByteArray& line, PageBatchInfo& info);

} // namespace core
