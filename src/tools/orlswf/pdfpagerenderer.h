#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace tools::orlswf {

// The one wrapper around poppler-qt6: renders one page of a PDF.
struct RenderedPage {
    enum class Failure { None, Unreadable, WrongPassword, BadPage, RenderFailed };
    Failure failure = Failure::Unreadable;
    QSizeF points; // the page's size in points, after its rotation
    QImage image; // the page as shown, rotation applied
};

// `scale` pixels per point; the longest side of the image is capped at `maxSide` pixels.
RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide);

} // namespace tools::orlswf
