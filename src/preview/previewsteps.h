#pragma once

#include <QString>

#include <atomic>

#include <functional>

namespace core {
class TBookEx;
class TProject;
class Tpage;
} // namespace core

namespace preview {

// Where the phone and tablet preview is made: the work folder (ending with "/"), whose mobile/ the preview
// server serves, and the mobile viewer's archive.
struct PreviewFolders {
    QString work;
    QString viewerArchive;
    QString mobile() const { return work + QStringLiteral("mobile/"); }
    QString data() const { return mobile() + QStringLiteral("data/"); }
};

// The path a data file gives for a file inside the work folder: its absolute path once (no "//", which a
// browser reads as a host name), which the preview server maps back to the file. It is not percent-encoded
// here: the mobile viewer encodes each segment when it makes the address, so braces, blanks and non-ASCII
// names reach the server encoded once.
QString PreviewAddressOf(const QString& absoluteFile);

// Raised by a step that saw the stop flag between two pages.
struct PreviewStopped { };

// Each page of the book with its number, counted from 1 in book order; raises PreviewStopped when the flag
// is set between two pages.
void ForEachPreviewPage(const core::TBookEx& book, const std::atomic<bool>& stop,
    const std::function<void(int number, const core::Tpage& page)>& visit);

// The steps of the mobile preview, each raising std::exception when a file cannot be written.
// The viewer unpacked into mobile/, then pages.xml and search.xml: a page picture per page, SWF pages by
// the picture beside them, and the text beside them for the search.
void WritePreviewPages(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>& stop);
// buttons.xml, videos.xml and texts.xml of the page elements; SWF pictures drawn into content/images/.
void WritePreviewElements(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>& stop);
// bookinfo.xml, bookmarks.xml (pages counted from 1), contents.xml and the check tokens of pages.xml and
// sounds.xml.
void WritePreviewData(const core::TProject& project, const PreviewFolders& folders, const std::atomic<bool>& stop);

} // namespace preview
