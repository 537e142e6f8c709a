#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace core {
struct PageBatchInfo;
}

namespace tools::orlswf {

// The one wrapper around poppler: renders pages of a PDF and reads their text.
struct RenderedPage {
    enum class Failure { None, Unreadable, WrongPassword, BadPage, RenderFailed };
    Failure failure = Failure::Unreadable;
    QSizeF points; // the page's size in points, after its rotation
    QImage image; // the page as shown, rotation applied
    // Set when the renderer left laying the page on its white paper to the reader of the image (see
    // PdfDocument::Render): row y's coverage, one byte a pixel, is at coverage + y * image.width().
    const unsigned char* coverage = nullptr;
};

// A document opened once for any number of pages. One thread at a time.
class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    // How the password is tried: as either password, or as the user password alone, as poppler's tools take
    // their -upw (a document then opens exactly when they open it, with the same rights).
    enum class PasswordRole { OwnerOrUser, UserOnly };
    // None, Unreadable or WrongPassword.
    RenderedPage::Failure Open(
        const QString& pdf, const QString& password, PasswordRole role = PasswordRole::OwnerOrUser);
    // `scale` pixels per point; the longest side of the image is capped at `maxSide` pixels. The image is
    // valid until the next Render or the document's end. With `text`, the page's text as Text gives it.
    // With `paperLater`, the pixels may be left off the paper, `coverage` set: a writer that lays each row
    // just before it reads it touches the page's memory once instead of twice.
    RenderedPage Render(int page, double scale, int maxSide, QString* text = nullptr, bool paperLater = false) const;
    // The page's words in reading order, lines as pdftotext breaks them; null for a page that does not exist.
    QString Text(int page) const;
    // The page count, page 1's size and rotation as pdfinfo reads them, with `sizes` every page's, and with
    // `outline` the outline as pdftohtml -xml writes it (documentinfo.cpp). Only the open state is set when
    // the document is not open.
    core::PageBatchInfo Info(bool outline, bool sizes = false) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide);

} // namespace tools::orlswf
