#pragma once

namespace import {

class TFileBook;

// Keeps a quick import's job in the work folder for publishing to complete: each PDF made from an Office
// document moves from the work folder's pages/ (which no project package holds) into files/other/ under a
// name of its own, and name.dat is written with the paths inside the work folder relative to it. Call
// before the import thread starts; the job then names the moved PDFs by their full paths. False, with a log
// line, when a PDF cannot be moved or name.dat cannot be written.
bool KeepQuickJob(TFileBook& job);

} // namespace import
