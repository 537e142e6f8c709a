#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace tools::orlswf {

// The one wrapper around poppler: renders pages of a PDF and reads their text.
struct RenderedPage {
    enum class Failure { None, Unreadable, WrongPassword, BadPage, RenderFailed };
    Failure failure = Failure::Unreadable;
    QSizeF points; // the page's size in points, after its rotation
    QImage image; // the page as shown, rotation applied
};

// A document opened once for any number of pages. One thread at a time.
class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    // None, Unreadable or WrongPassword.
    RenderedPage::Failure Open(const QString& pdf, const QString& password);
    // `scale` pixels per point; the longest side of the image is capped at `maxSide` pixels. The image is
    // valid until the next Render or the document's end.
    RenderedPage Render(int page, double scale, int maxSide) const;
    // The page's words in reading order, lines as pdftotext breaks them; null for a page that does not exist.
    QString Text(int page) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide);

} // namespace tools::orlswf
