#pragma once

namespace core {
class TProject;
}

namespace preview {

// Gives the work folder the viewer files a project needs before its book can be shown: the book movie (the
// project's preloader), the viewer movie, the page editor's movies at the project's page and cover sizes,
// the toolbar buttons, the viewer GUI, languages, sounds, flags, the HTML5 viewer, the mobile viewer and the
// book's sounds.xml. What the work folder already holds is kept, except the sounds, which are always copied
// anew. A file or folder the program folder lacks is skipped with a log line. The first chapter's
// background sound names sounds.xml only while background music is on. Main thread; the book's languages
// are filled by the caller first.
void PrepareWorkFiles(core::TProject& project);

} // namespace preview
