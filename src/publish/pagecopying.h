#pragma once

#include <QString>
#include <QStringList>

namespace publish {

class MobilePagePictures;
struct PublishContext;

// Copies each page's content (the sources of its element 0) to files/pages/<lang>/high/page<n>.<ext>, with
// a JPEG of frame 1 beside each SWF page. With a mobile version it also makes the mobile page pictures (on
// every core) and records (a page none of whose sources qualifies gives its first one) and the search texts.
// Sends a step per page (50 to 80) and stops within one page.
void CopyPublishPages(PublishContext& context);

// One page source; returns its path in the book in web form. `pageIndex` is book-wide from 0. `pictures` (null
// without a mobile version) makes the page's mobile pictures and record when `mobilePage` is set. The staged
// page whose small picture is still to be made goes to `smallPictures` when given, else it is made at once.
QString CopyPublishPage(const PublishContext& context, const QString& source, const QString& lang, int pageIndex,
    MobilePagePictures* pictures, double scale, bool mobilePage, QStringList* smallPictures = nullptr);

// The JPEG of frame 1 beside a staged movie: the work's snapshot when there is one, else drawn from the movie.
void StageSwfSnapshot(const QString& movie, const QString& stagedMovie);

} // namespace publish
