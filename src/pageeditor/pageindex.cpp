/*
 * Converts between a chapter and page pair and one running page number by summing chapter page
 * counts, and derives a page's thumbnail path and editor movie. Nothing is cached, so a running
 * number holds only until pages or chapters are added, removed or moved.
 */
#include "pageeditor/pageindex.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"

#include <QRegularExpression>

namespace pageeditor {

int GlobalPageIndex(const core::TBookEx& book, int chapter, int page)
{
    // With chapters of 2, 10 and 2 pages, page 3 of chapter 1 gives 3 + 2 = 5. The page is not
    // checked against its chapter.
    int index = page;
    for (int c = 0; c < chapter && c < book.Count(); ++c)
        index += book.GetChapter(c)->Count();
    return index;
}

bool SplitGlobalPageIndex(const core::TBookEx& book, int globalIndex, int& chapter, int& page)
{
    if (globalIndex < 0)
        return false;
    int first = 0;
    for (int c = 0; c < book.Count(); ++c) {
        const int count = book.GetChapter(c)->Count();
        // Index 5 in chapters of 2, 10 and 2 pages: 5 < 2 fails, first becomes 2, then 5 < 12
        // holds, giving chapter 1, page 3. An empty chapter cannot match.
        if (globalIndex < first + count) {
            chapter = c;
            page = globalIndex - first;
            return true;
        }
        first += count;
    }
    return false;
}

int TotalPageCount(const core::TBookEx& book) { return GlobalPageIndex(book, book.Count(), 0); }

QString GetPageThumbnailPath(const QString& pageImageSource)
{
    const QStringList parts = pageImageSource.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    if (parts.size() < 3)
        return QString();
    // The folder two levels above the file counts: "img/5/high/p1.png" gives
    // "files/images/5/low/p1.jpg".
    const QString folder = parts.at(parts.size() - 3);
    QString name = parts.last();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    name = (dot < 0 ? name : name.left(dot)) + QStringLiteral(".jpg");
    return QStringLiteral("files/images/") + folder + QStringLiteral("/low/") + name;
}

PageMovieChoice ChoosePageMovie(const core::TBookEx& book, int chapter, int page, const QString& workFolder)
{
    // Indexes out of range leave the pointers null, which selects the book's own page size and the
    // portrait movie.
    const core::Tchapter* ch = chapter >= 0 && chapter < book.Count() ? book.GetChapter(chapter) : nullptr;
    const core::Tpage* pg = ch && page >= 0 && page < ch->Count() ? ch->GetPage(page) : nullptr;
    const bool landscape = pg && pg->landscape();
    const bool cover = chapter == 0 || chapter == book.Count() - 1;
    int width = ch && ch->pagewidth() > 0 ? ch->pagewidth() : book.pagewidth();
    const int height = ch && ch->pageheight() > 0 ? ch->pageheight() : book.pageheight();
    if (landscape)
        width *= 2;
    QString name = cover ? QStringLiteral("PageEditorCover.swf") : QStringLiteral("PageEditor.swf");
    if (landscape)
        name.prepend(QStringLiteral("LS"));
    return { workFolder + name, QSize(width, height) };
}

} // namespace pageeditor
