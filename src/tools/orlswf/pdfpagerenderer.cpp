#include "tools/orlswf/pdfpagerenderer.h"

#include <poppler-qt6.h>

#include <algorithm>

namespace tools::orlswf {

struct PdfDocument::Private {
    std::unique_ptr<Poppler::Document> document;

    std::unique_ptr<Poppler::Page> page(int number) const
    {
        if (!document || number < 1 || number > document->numPages())
            return nullptr;
        return document->page(number - 1);
    }
};

PdfDocument::PdfDocument()
    : d(std::make_unique<Private>())
{
}

PdfDocument::~PdfDocument() = default;

RenderedPage::Failure PdfDocument::Open(const QString& pdf, const QString& password)
{
    const QByteArray secret = password.toUtf8();
    d->document = Poppler::Document::load(pdf, secret, secret);
    if (!d->document)
        return RenderedPage::Failure::Unreadable;
    if (d->document->isLocked()) {
        d->document.reset();
        return RenderedPage::Failure::WrongPassword;
    }
    d->document->setRenderHint(Poppler::Document::Antialiasing);
    d->document->setRenderHint(Poppler::Document::TextAntialiasing);
    d->document->setPaperColor(Qt::white);
    return RenderedPage::Failure::None;
}

RenderedPage PdfDocument::Render(int page, double scale, int maxSide) const
{
    RenderedPage result;
    const std::unique_ptr<Poppler::Page> pdfPage = d->page(page);
    if (!pdfPage) {
        result.failure = d->document ? RenderedPage::Failure::BadPage : RenderedPage::Failure::Unreadable;
        return result;
    }
    result.points = pdfPage->pageSizeF();
    const double longest = std::max(result.points.width(), result.points.height());
    if (longest <= 0) {
        result.failure = RenderedPage::Failure::RenderFailed;
        return result;
    }
    const double pixelsPerPoint = std::min(scale, maxSide / longest);
    result.image = pdfPage->renderToImage(72.0 * pixelsPerPoint, 72.0 * pixelsPerPoint);
    result.failure = result.image.isNull() ? RenderedPage::Failure::RenderFailed : RenderedPage::Failure::None;
    return result;
}

QString PdfDocument::Text(int page) const
{
    const std::unique_ptr<Poppler::Page> pdfPage = d->page(page);
    return pdfPage ? pdfPage->text(QRectF()) : QString();
}

RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide)
{
    PdfDocument document;
    RenderedPage result;
    result.failure = document.Open(pdf, password);
    return result.failure == RenderedPage::Failure::None ? document.Render(page, scale, maxSide) : result;
}

} // namespace tools::orlswf
