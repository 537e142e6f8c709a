#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace projectfile {

// A book the program published, as an HTML folder or its ZIP unpacked: book.xml beside files/data/.
bool IsPublishedBook(const QString& folder);

// Gives a new project (its work folder made) the settings of a published book, from what the book itself
// carries: the viewer attributes of book.xml (title, languages, page colour, flipping, password), the template,
// title font, logo and background of its layout.xml, its toolbar (buttoncfg.xml), music and bookcase, with the
// pictures, sounds, skin and language texts copied into the work folder. The book stays without pages.
// Every file is taken from inside the book's folder and no link is followed out of it: a reference that
// leads elsewhere is dropped. False (logged) when book.xml cannot be read; the project is then unchanged.
bool TakePublishedBookSettings(const QString& folder, core::TProject& project, const QString& workFolder);

} // namespace projectfile
