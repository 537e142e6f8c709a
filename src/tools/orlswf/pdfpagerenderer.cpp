/*
 * Turns PDF pages into RGB images and text through poppler. A successful open builds one Splash
 * renderer and one text reader, which later pages share; without it a render reports a failure and
 * a text read gives a null string. During a render the reader can be lent to the renderer, whose
 * drawing callbacks pass it the characters, and the end of the page either blends the pixels with
 * white or leaves that to the caller. The returned image and coverage point into the renderer's
 * bitmap, so they last only until the next render.
 */
#include "tools/orlswf/pdfpagerenderer.h"

#include "tools/orlswf/glyphcache.h"
#include "tools/orlswf/pdfpagerenderer_p.h"
#include "tools/orlswf/whitepaper.h"

#include <GlobalParams.h>
#include <goo/GooString.h>
#include <splash/SplashBitmap.h>

#include <QFile>

#include <algorithm>
#include <mutex>

namespace tools::orlswf {

namespace {

void quietPoppler(ErrorCategory, Goffset, const char*) { }

void initPoppler()
{
    // Poppler's parameters and error callback are global to the process, so documents opened on
    // several threads can meet here: one sets them up while the others wait.
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        setErrorCallback(quietPoppler);
    });
}

SplashColor paperWhite = { 255, 255, 255, 255 };

// The words the reader took from the last page drawn, over the whole page of `width` by `height` device units.
QString textRead(TextOutputDev& reader, double width, double height)
{
    const std::unique_ptr<GooString> text(reader.getText(0, 0, width, height));
    return text ? QString::fromUtf8(text->c_str()) : QString();
}

} // namespace

// Rows are padded to 4 bytes, so 5 pixels take 16 bytes, not 15, and run top down; code that walks
// the bitmap must step by its row size.
WhitePaperRenderer::WhitePaperRenderer()
    : SplashOutputDev(splashModeRGB8, 4, false, paperWhite, true)
{
}

void WhitePaperRenderer::startPage(int pageNum, GfxState* state, XRef* xref)
{
    SplashOutputDev::startPage(pageNum, state, xref);
    sawType3 = false;
    if (reader)
        reader->startPage(pageNum, state, xref);
}

void WhitePaperRenderer::endPage()
{
    // A request to leave the blend for later is honoured only for a bitmap the row blend can take;
    // otherwise the page is laid on paper at once.
    leftOffPaper = paperLater && canLayLater();
    if (!leftOffPaper)
        layOnPaper();
    if (reader)
        reader->endPage();
}

bool WhitePaperRenderer::canLayLater()
{
    SplashBitmap* bitmap = getBitmap();
    return bitmap && bitmap->getMode() == splashModeRGB8 && bitmap->getAlphaPtr() && bitmap->getRowSize() > 0;
}

void WhitePaperRenderer::layOnPaper()
{
    // Exactly one blend may run, the base class's or ours: a second would lighten partly covered
    // pixels again.
    if (!canLayLater()) {
        SplashOutputDev::endPage();
        return;
    }
    SplashBitmap* bitmap = getBitmap();
    LayOnWhitePaper(
        bitmap->getDataPtr(), bitmap->getAlphaPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize());
}

void WhitePaperRenderer::restoreState(GfxState* state)
{
    SplashOutputDev::restoreState(state);
    if (reader)
        reader->restoreState(state);
}

void WhitePaperRenderer::updateFont(GfxState* state)
{
    SplashOutputDev::updateFont(state);
    if (reader)
        reader->updateFont(state);
}

void WhitePaperRenderer::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
    double originY, CharCode code, int nBytes, const Unicode* u, int uLen)
{
    SplashOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
    // The font is current only once a character has been drawn with it; the glyph just drawn is all that
    // its first, small cache held.
    WidenGlyphCache(getCurrentFont());
    if (reader)
        reader->drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
}

bool WhitePaperRenderer::beginType3Char(
    GfxState* state, double x, double y, double dx, double dy, CharCode code, const Unicode* u, int uLen)
{
    // One such glyph is enough for Render to drop the words gathered so far and read the page
    // again with Text.
    sawType3 = true;
    return SplashOutputDev::beginType3Char(state, x, y, dx, dy, code, u, uLen);
}

void WhitePaperRenderer::incCharCount(int nChars)
{
    if (reader)
        reader->incCharCount(nChars);
}

// ActualText replaces the text of the glyphs it encloses, not their drawing, so only the reader is
// told.
void WhitePaperRenderer::beginActualText(GfxState* state, const GooString* text)
{
    if (reader)
        reader->beginActualText(state, text);
}

void WhitePaperRenderer::endActualText(GfxState* state)
{
    if (reader)
        reader->endActualText(state);
}

PdfDocument::PdfDocument()
    : d(std::make_unique<Private>())
{
}

PdfDocument::~PdfDocument() = default;

RenderedPage::Failure PdfDocument::Open(const QString& pdf, const QString& password, PasswordRole role)
{
    initPoppler();
    // startDoc gave the renderer the old document, so the devices go before that document is
    // replaced.
    d->renderer.reset();
    d->reader.reset();
    const std::string secret = password.toUtf8().toStdString();
    const std::optional<GooString> user(std::in_place, secret);
    const std::optional<GooString> owner
        = role == PasswordRole::OwnerOrUser ? std::optional<GooString>(std::in_place, secret) : std::nullopt;
    d->document
        = std::make_unique<PDFDoc>(std::make_unique<GooString>(QFile::encodeName(pdf).toStdString()), owner, user);
    // Dropping the document makes `has` false for every page number, which keeps Render and Text
    // away from the devices reset above.
    if (!d->document->isOk()) {
        const bool locked = d->document->getErrorCode() == errEncrypted;
        d->document.reset();
        d->openFailure = locked ? RenderedPage::Failure::WrongPassword : RenderedPage::Failure::Unreadable;
        return d->openFailure;
    }
    d->openFailure = RenderedPage::Failure::None;
    // Three bytes a pixel, as pdftoppm renders for JPEG: a quarter less memory to clear, blend and encode
    // than a 32-bit bitmap, and libjpeg takes the rows as they are.
    d->renderer = std::make_unique<WhitePaperRenderer>();
    d->renderer->setFontAntialias(true);
    d->renderer->setVectorAntialias(true);
    d->renderer->setFreeTypeHinting(false, false);
    d->renderer->startDoc(d->document.get());
    // Without a file name the words stay in memory for getText.
    d->reader = std::make_unique<TextOutputDev>(nullptr, false, 0, false, false);
    return RenderedPage::Failure::None;
}

RenderedPage PdfDocument::Render(int page, double scale, int maxSide, QString* text, bool paperLater) const
{
    RenderedPage result;
    if (!d->has(page)) {
        result.failure = d->document ? RenderedPage::Failure::BadPage : RenderedPage::Failure::Unreadable;
        return result;
    }
    PDFDoc& document = *d->document;
    const int rotation = document.getPageRotate(page);
    const QSizeF crop(document.getPageCropWidth(page), document.getPageCropHeight(page));
    result.points = rotation == 90 || rotation == 270 ? crop.transposed() : crop;
    const double longest = std::max(result.points.width(), result.points.height());
    // The division below needs a positive length; written this way, the test also stops a NaN.
    if (!(longest > 0)) {
        result.failure = RenderedPage::Failure::RenderFailed;
        return result;
    }
    // With scale 2 and a cap of 4000, an 842-point side gives min(2, 4.75) and so 144 dpi; a
    // 4000-point side gives min(2, 1), 72 dpi.
    const double dpi = 72.0 * std::min(scale, maxSide / longest);
    d->renderer->reader = text ? d->reader.get() : nullptr;
    d->renderer->paperLater = paperLater;
    // Cleared here because a page whose drawing never reaches endPage would otherwise keep the
    // previous page's answer.
    d->renderer->leftOffPaper = false;
    // The 0 is a turn added to the page's own rotation, and the negative slice means the whole
    // page.
    document.displayPageSlice(d->renderer.get(), page, dpi, dpi, 0, false, true, false, -1, -1, -1, -1);
    d->renderer->reader = nullptr;
    d->renderer->paperLater = false;
    // The image shows the renderer's own bitmap, which the next page of the same size renders into again:
    // a fresh one per page would cost more in clearing and faulting in its memory than the copy saved.
    SplashBitmap* bitmap = d->renderer->getBitmap();
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0 || !bitmap->getDataPtr()) {
        result.failure = RenderedPage::Failure::RenderFailed;
        return result;
    }
    result.image = QImage(
        bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize(), QImage::Format_RGB888);
    result.failure = RenderedPage::Failure::None;
    if (d->renderer->leftOffPaper)
        result.coverage = bitmap->getAlphaPtr();
    // The words lie in the bitmap's pixels, hence its size as the area. Text draws into the reader
    // alone, so the image stays valid.
    if (text)
        *text = d->renderer->sawType3 ? Text(page) : textRead(*d->reader, bitmap->getWidth(), bitmap->getHeight());
    return result;
}

QString PdfDocument::Text(int page) const
{
    if (!d->has(page))
        return {};
    PDFDoc& document = *d->document;
    // At 72 dpi a device unit is a point, so the crop size serves as the area to read, its sides
    // swapped for a quarter turn.
    document.displayPageSlice(d->reader.get(), page, 72, 72, 0, false, true, false, -1, -1, -1, -1);
    const bool turned = document.getPageRotate(page) % 180 != 0;
    const double width = document.getPageCropWidth(page), height = document.getPageCropHeight(page);
    return textRead(*d->reader, turned ? height : width, turned ? width : height);
}

RenderedPage RenderPdfPage(const QString& pdf, const QString& password, int page, double scale, int maxSide)
{
    PdfDocument document;
    RenderedPage result;
    result.failure = document.Open(pdf, password);
    if (result.failure != RenderedPage::Failure::None)
        return result;
    // The blend is not deferred here, so `coverage` stays null and the image is the one thing to
    // detach from the document.
    result = document.Render(page, scale, maxSide);
    result.image = result.image.copy(); // outlives the document
    return result;
}

} // namespace tools::orlswf
