#pragma once

#include "tools/orlswf/pdfpagerenderer.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <TextOutputDev.h>

#include <memory>

namespace tools::orlswf {

// Splash's RGB renderer on white paper. At the page's end the base class blends every pixel with the paper
// by its coverage, a tenth of the converter's time; this gives the same bytes but passes over the runs of
// pixels that are wholly drawn or wholly blank, which are nearly all of a page. With `paperLater` it leaves
// that blend to the writer of the page's JPEG, row by row.
//
// While `reader` is set, the characters drawn go to it as well: the page's text then costs no second pass
// over its content and fonts. Splash draws Type 3 glyphs from their own procedures, which the reader cannot
// follow, so `sawType3` tells that the page must be read on its own.
//
// Each text font's glyph cache is widened at its first character (glyphcache.h).
class WhitePaperRenderer : public SplashOutputDev {
public:
    WhitePaperRenderer();
    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void endPage() override;
    void restoreState(GfxState* state) override;
    void updateFont(GfxState* state) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
        CharCode code, int nBytes, const Unicode* u, int uLen) override;
    bool beginType3Char(
        GfxState* state, double x, double y, double dx, double dy, CharCode code, const Unicode* u, int uLen) override;
    void incCharCount(int nChars) override;
    void beginActualText(GfxState* state, const GooString* text) override;
    void endActualText(GfxState* state) override;

    TextOutputDev* reader = nullptr;
    bool sawType3 = false;
    // Set before a page: its end leaves the pixels off the paper, and `leftOffPaper` tells when it did.
    bool paperLater = false;
    bool leftOffPaper = false;

private:
    bool canLayLater();
    void layOnPaper();
};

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
