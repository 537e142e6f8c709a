#pragma once

#include <QSize>
#include <QString>

namespace import {

// The size of a page file: a PDF's first page (points, opened with Password), an SWF's stage, or a
// picture's pixels, chosen by the lower-case extension. An empty size when it cannot be read.
QSize GetPageFileSize(const QString& Path, const QString& Password);

// For an SWF that is not a page picture: has the progress dialog render it into OutFolder +
// mobile/content/images/<name>.jpg and returns "content/images/<name>.jpg"; any other Source is returned
// unchanged.
QString ConvertSwfPageToMobileImage(const QString& Source, const QString& OutFolder);

} // namespace import
