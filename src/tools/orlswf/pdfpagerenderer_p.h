#pragma once

#include "tools/orlswf/pdfpagerenderer.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <TextOutputDev.h>

#include <memory>

namespace tools::orlswf {

// The renderer and the text reader live as long as the document: a page then costs what pdftoppm's does,
// with the fonts and their glyphs loaded once instead of for every page.
struct PdfDocument::Private {
    std::unique_ptr<PDFDoc> document;
    std::unique_ptr<SplashOutputDev> renderer;
    std::unique_ptr<TextOutputDev> reader;
    RenderedPage::Failure openFailure = RenderedPage::Failure::Unreadable;

    bool has(int number) const { return document && number >= 1 && number <= document->getNumPages(); }
};

} // namespace tools::orlswf
