#pragma once

#include "core/project/project.h"
#include "support/recordingsink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace importtest {

// A project in the work folder with every kind of resource a package must carry: two PDF pages converted
// with their page texts (in two languages), picture pages, two outside pictures of the same name, a work
// folder picture whose name an outside file would take, web addresses in an element and in a "Play Video"
// action, a missing file, galleries, playlists, background music, a logo, a background picture and a
// bookcase. `outside` holds the files that do not lie in the work folder.
struct SampleProject {
    std::unique_ptr<core::TProject> project;
    QString work;
    QString outside;
    int pictures = 0; // pages whose first element is a picture
};
SampleProject BuildSampleProject(const QString& outsideFolder, const QString& target);

// A project of `pages` converted-looking pages (bitmap page movies with texts) and one outside picture each.
SampleProject BuildPlainProject(const QString& outsideFolder, const QString& target, int pages);

// Writes a JPEG of the given size (creating its folder) and returns its path.
QString WritePicture(const QString& path, int width, int height, Qt::GlobalColor colour = Qt::blue);
QByteArray ReadAll(const QString& path);
// The archive's entry names, "\" made "/".
QStringList ArchiveEntries(const QString& archive);
// The book's pages as `name` calls them, pages apart by spaces and chapters by " | ", so that a test states
// the whole arrangement in one line.
QString ChapterShape(const core::TProject& project, const std::function<QString(const core::Tpage&)>& name);

using testsupport::RecordingSink;

} // namespace importtest
