#include "tools/orlswf/pdfpagerenderer.h"

#include <poppler-qt6.h>

#include <algorithm>

namespace tools::orlswf {

RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide)
{
    RenderedPage result;
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf, secret, secret);
    if (!document)
        return result;
    if (document->isLocked()) {
        result.failure = RenderedPage::Failure::WrongPassword;
        return result;
    }
    if (page < 1 || page > document->numPages()) {
        result.failure = RenderedPage::Failure::BadPage;
        return result;
    }
    std::unique_ptr<Poppler::Page> pdfPage = document->page(page - 1);
    if (!pdfPage) {
        result.failure = RenderedPage::Failure::BadPage;
        return result;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    document->setPaperColor(Qt::white);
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

} // namespace tools::orlswf
