#pragma once

#include "preview/ui/showpreview.h"

#include <QString>

namespace core {
class TProject;
}
namespace core::ui {
class TProgressForm;
}

namespace previewtest {

// The work folder as the program leaves it after importing `pages` pictures: the viewer files, each page's
// picture under files/pages/ with its small picture under files/images/en/low/, and book.xml. Each page has
// a colour of its own. Returns the work folder.
QString MakePreviewBook(core::TProject& project, int pages);

// The preview's host over that work folder, the build's viewer archive and the given progress dialog; no
// interfaces, and the caller's warning list.
preview::ui::PreviewHost MakeTestHost(core::ui::TProgressForm& progress, QStringList& warnings);

} // namespace previewtest
