#pragma once

namespace preview {

// The work folder of the open project: a fresh one for every new project, gone when the project closes.

// Draws a new work folder (the old one is deleted) and creates its folders: pages, the viewer GUI (unpacked
// from the program's GUI archive when there is one), images, other, data, search texts, elements and the
// folder of toc.xml; then opens the contents helper on an empty toc.xml. False (logged) when a folder cannot
// be made or toc.xml cannot be written.
bool PrepareWorkFolder();

// Deletes the current work folder tree; links inside it are removed, never followed.
void DeleteWorkFolder();

} // namespace preview
