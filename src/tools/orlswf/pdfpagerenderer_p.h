#pragma once

#include "tools/orlswf/pdfpagerenderer.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <TextOutputDev.h>

#include <memory>

namespace tools::orlswf {

// Splash's RGB renderer on white paper. At the page's end the base class blends every pixel with the paper
// by its coverage, a tenth of the converter's time; this gives the same bytes but passes over the runs of
// pixels that are wholly drawn or wholly blank, which are nearly all of a page.
class WhitePaperRenderer : public SplashOutputDev {
public:
    WhitePaperRenderer();
    void endPage() override;
};

// Lays the rows of an RGB bitmap drawn with coverage `alpha` (one byte a pixel) on white paper, in place.
void LayOnWhitePaper(unsigned char* data, const unsigned char* alpha, int width, int height, int rowSize);

// The renderer and the text reader live as long as the document: a page then costs what pdftoppm's does,
// with the fonts and their glyphs loaded once instead of for every page.
struct PdfDocument::Private {
    std::unique_ptr<PDFDoc> document;
    std::unique_ptr<WhitePaperRenderer> renderer;
    std::unique_ptr<TextOutputDev> reader;
    RenderedPage::Failure openFailure = RenderedPage::Failure::Unreadable;

    bool has(int number) const { return document && number >= 1 && number <= document->getNumPages(); }
};

} // namespace tools::orlswf
