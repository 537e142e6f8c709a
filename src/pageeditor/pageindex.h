#pragma once

#include <QSize>
#include <QString>

namespace core {
class TBookEx;
}

namespace pageeditor {

// Pages of all chapters counted in book order.
int GlobalPageIndex(const core::TBookEx& book, int chapter, int page);
// False (results unchanged) for an index beyond the last page.
bool SplitGlobalPageIndex(const core::TBookEx& book, int globalIndex, int& chapter, int& page);
int TotalPageCount(const core::TBookEx& book);
// The page thumbnail of a page image source, relative to the work folder; empty when the source has too
// few folders to name one.
QString GetPageThumbnailPath(const QString& pageImageSource);

// The work-folder movie and stage for a page. The first and the last chapter hold the covers.
struct PageMovieChoice {
    QString movie;
    QSize stage;
};
PageMovieChoice ChoosePageMovie(const core::TBookEx& book, int chapter, int page, const QString& workFolder);

} // namespace pageeditor
