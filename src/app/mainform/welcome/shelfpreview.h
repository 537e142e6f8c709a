#pragma once

#include <QString>

namespace app {

class TMainForm;

// Makes a shelf book playable inside the welcome page and returns the movie to play, "" when there is none:
// a project package is opened into the work folder as the open project (safely unpacked, under the progress
// dialog; it does not become a recent project) and given the viewer's files and its template; a published
// folder plays its own book.swf. A web address plays nothing here. Asks to save the open project first.
QString OpenShelfBook(TMainForm& form, const QString& path);

} // namespace app
