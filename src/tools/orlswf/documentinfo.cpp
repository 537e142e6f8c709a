// What the import used to ask pdfinfo and pdftohtml about a document, read from the document the converter
// has open. The rules are those tools' own, so that the answers cannot differ: pdfinfo's page 1 is its crop
// box and rotation, pdftohtml refuses documents that forbid copying, and its outline titles are filtered and
// encoded as below.
#include "core/pagebatchinfo.h"
#include "tools/orlswf/pdfpagerenderer_p.h"

#include <Catalog.h>
#include <GlobalParams.h>
#include <Link.h>
#include <Outline.h>
#include <UnicodeMap.h>

#include <algorithm>
#include <string>

namespace tools::orlswf {

namespace {

// pdftohtml's title filter in XML mode: control characters dropped, tabs made spaces, markup escaped, the
// rest in the text encoding (UTF-8).
std::string filteredTitle(const OutlineItem& item)
{
    std::string title;
    const UnicodeMap* map = globalParams->getTextEncoding();
    if (!map)
        return title;
    const Unicode* text = item.getTitle();
    for (int i = 0; i < item.getTitleLength(); ++i) {
        const Unicode u = text[i];
        if (u <= 31 && u != '\t')
            continue;
        switch (u) {
        case '"':
            title += "&#34;";
            break;
        case '&':
            title += "&amp;";
            break;
        case '<':
            title += "&lt;";
            break;
        case '>':
            title += "&gt;";
            break;
        case ' ':
        case '\t':
            title += ' ';
            break;
        default: {
            char bytes[8];
            const int n = map->mapUnicode(u, bytes, sizeof(bytes));
            if (n > 0)
                title.append(bytes, size_t(n));
        }
        }
    }
    return title;
}

// The page a go-to item leads to; -1 for any other item or one whose destination cannot be found.
int outlinePage(PDFDoc& document, const OutlineItem& item)
{
    const LinkAction* action = item.getAction();
    if (!action || action->getKind() != actionGoTo)
        return -1;
    const auto* link = static_cast<const LinkGoTo*>(action);
    if (!link->isOk())
        return -1;
    std::unique_ptr<LinkDest> destination;
    if (link->getDest())
        destination = std::make_unique<LinkDest>(*link->getDest());
    else if (link->getNamedDest())
        destination = document.getCatalog()->findDest(link->getNamedDest());
    if (!destination)
        return -1;
    return destination->isPageRef() ? document.getCatalog()->findPage(destination->getPageRef())
                                    : destination->getPageNum();
}

void writeLevel(PDFDoc& document, const std::vector<OutlineItem*>& items, std::string& xml)
{
    xml += "<outline>\n";
    for (OutlineItem* item : items) {
        const int page = outlinePage(document, *item);
        xml += page > 0 ? "<item page=\"" + std::to_string(page) + "\">" : std::string("<item>");
        xml += filteredTitle(*item) + "</item>\n";
        item->open();
        if (item->hasKids() && item->getKids())
            writeLevel(document, *item->getKids(), xml);
    }
    xml += "</outline>\n";
}

QByteArray outlineXml(PDFDoc& document)
{
    if (!document.okToCopy())
        return {};
    Outline* outline = document.getOutline();
    const std::vector<OutlineItem*>* items = outline ? outline->getItems() : nullptr;
    if (!items)
        return {};
    std::string xml;
    writeLevel(document, *items, xml);
    return QByteArray::fromStdString(xml);
}

} // namespace

core::PageBatchInfo PdfDocument::Info(bool outline, bool sizes) const
{
    core::PageBatchInfo info;
    switch (d->openFailure) {
    case RenderedPage::Failure::None:
        info.open = core::PageBatchInfo::Open::Ok;
        break;
    case RenderedPage::Failure::WrongPassword:
        info.open = core::PageBatchInfo::Open::WrongPassword;
        return info;
    default:
        info.open = core::PageBatchInfo::Open::Unreadable;
        return info;
    }
    PDFDoc& document = *d->document;
    info.pageCount = document.getNumPages();
    if (info.pageCount >= 1) {
        info.firstWidth = document.getPageCropWidth(1);
        info.firstHeight = document.getPageCropHeight(1);
        info.firstRotation = document.getPageRotate(1);
    }
    for (int page = 1; sizes && page <= std::min(info.pageCount, core::MaxListedPages); ++page)
        info.pages.push_back(
            { document.getPageCropWidth(page), document.getPageCropHeight(page), document.getPageRotate(page) });
    if (outline)
        info.outline = outlineXml(document);
    return info;
}

} // namespace tools::orlswf
