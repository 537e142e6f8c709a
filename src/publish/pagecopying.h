#pragma once

#include <QString>

namespace publish {

class PagePictures;
struct PublishContext;

// Copies each page's content (the sources of its element 0) to files/pages/<lang>/high/page<n>.<ext>, with
// a JPEG of frame 1 beside each SWF page. With a mobile version it also makes the mobile page pictures (on
// every core) and records (a page none of whose sources qualifies gives its first one) and the search texts.
// Sends a step per page (50 to 80) and stops within one page.
void CopyPublishPages(PublishContext& context);

// One page source; returns its path in the book in web form. `pageIndex` is book-wide from 0. `pictures` makes
// the page's small picture beside the copying (null: at once), and with a mobile version its mobile pictures
// and record when `mobilePage` is set.
QString CopyPublishPage(const PublishContext& context, const QString& source, const QString& lang, int pageIndex,
    PagePictures* pictures, double scale, bool mobilePage);

// The JPEG of frame 1 beside a staged movie: the work's snapshot when there is one, else drawn from the movie.
void StageSwfSnapshot(const QString& movie, const QString& stagedMovie);

} // namespace publish
