/*
 * Walks the book's pages in order and brings each one's spread flag and picture width into line
 * with the landscape setting.
 */
#include "core/bookhelpers/landscapepages.h"

#include "core/book/baseelem.h"
#include "core/book/book.h"
#include "core/book/page.h"
#include "core/bookhelpers/projectbook.h"
#include "core/project/project.h"

namespace core {

namespace {

void makeSpread(Tpage& page, bool spread)
{
    // Keeps a repeated call from doubling or halving the picture again.
    if (page.landscape() == spread)
        return;
    if (TBaseElem* picture = page.Count() > 0 ? page.GetElement(0) : nullptr)
        picture->Setwidth(spread ? picture->width() * 2 : picture->width() / 2);
    page.Setlandscape(spread);
}

} // namespace

void ReshapePagesForLandscape(TProject& Project)
{
    // Comes before the state check, so the mixed state marks the project too.
    MarkProjectChanged(Project);
    const int state = Project.IsLandScape();
    if (state != 0 && state != 1)
        return;
    const int count = Project.GetPageCount();
    int index = 0;
    TBookEx* book = Project.book();
    for (int c = 0; c < book->Count(); ++c) {
        Tchapter* chapter = book->GetChapter(c);
        if (!chapter)
            continue;
        // index runs on across chapters and also counts null pages, to stay comparable with count.
        // With 4 pages, only 1 and 2 are inner.
        for (int p = 0; p < chapter->Count(); ++p, ++index) {
            Tpage* page = chapter->GetPage(p);
            if (!page)
                continue;
            const bool inner = index != 0 && index != count - 1;
            makeSpread(*page, state == 1 && inner);
        }
    }
}

} // namespace core
