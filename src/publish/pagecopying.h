#pragma once

#include <QString>

namespace core {
class TMpages;
}

namespace publish {

struct PublishContext;

// Copies each page's content (the sources of its element 0) to files/pages/<lang>/high/page<n>.<ext>, with
// a JPEG of frame 1 beside each SWF page. With a mobile version it also makes the mobile page pictures and
// records (a page none of whose sources qualifies gives its first one) and the search texts. Sends a step
// per page (50 to 80) and stops within one page.
void CopyPublishPages(PublishContext& context);

// One page source; returns its path in the book in web form. `pageIndex` is book-wide from 0. `pages` (may be
// null without a mobile version) gets the page's mobile record when `mobilePage` is set.
QString CopyPublishPage(const PublishContext& context, const QString& source, const QString& lang, int pageIndex,
    core::TMpages* pages, double scale, bool mobilePage);

// The mobile pictures of a page source (an SWF is drawn first, in the staging root at the 1600 box) under
// mobile/content/{pages,medium,thumbs}/<name stem>.jpg, fitted into 1600, 800 and 200. False when there is
// no picture to make them from.
bool MakeMobilePageImages(const PublishContext& context, const QString& source, const QString& name);

// The JPEG of frame 1 beside a staged movie: the work's snapshot when there is one, else drawn from the movie.
void StageSwfSnapshot(const QString& movie, const QString& stagedMovie);

} // namespace publish
