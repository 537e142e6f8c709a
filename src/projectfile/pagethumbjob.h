#pragma once

#include <QString>

namespace projectfile {

// What an open draws for one page on a page worker: nothing, the thumbnail of a picture, or the snapshot of
// a page movie and the thumbnail of that snapshot.
struct PageThumbJob {
    enum class Kind { None, Picture, Movie };
    Kind kind = Kind::None;
    QString picture; // the picture, or the movie
    QString thumb; // the thumbnail written, and what the main window is told
    bool reported = false; // the main window hears of this page's thumbnail
    bool snapshotNewer = false; // the package's snapshot of the movie is at least as new as the movie
};

// Draws the job's files, decoding its picture once and no larger than they need. A snapshot the package
// brought along is kept when it is newer than its movie and of the movie's stage size. A failure is logged
// and leaves its file out. Any thread; jobs writing the same file write the same bytes, each atomically.
void DrawPageThumb(const PageThumbJob& job);

} // namespace projectfile
