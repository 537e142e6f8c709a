#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace previewtest {

// The work folder as the program leaves it after importing `pages` pictures: the viewer files, each page's
// picture under files/pages/ with its small picture under files/images/en/low/, and book.xml. Each page has
// a colour of its own. Returns the work folder.
QString MakePreviewBook(core::TProject& project, int pages);

} // namespace previewtest
