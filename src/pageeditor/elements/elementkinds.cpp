/*
 * Sorts elements and pages for the editor. An element's class, and for images its file type, gives
 * a frame kind, which in turn gives the sheet to show; an element of no known class ends at the
 * Insert sheet. Separate from this, a position in the book is tested for being a cover, and a
 * playlist file is read as text once it has proved to parse. Nothing here changes a book or keeps
 * state between calls.
 */
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "pageeditor/elements/elementoperations.h"

#include <QFile>

namespace pageeditor {

FrameKind FrameKindOf(const core::TBaseElem& element)
{
    // Subclasses before their bases.
    if (element.Is<core::Tbutxt>())
        return FrameKind::Bubble;
    if (element.Is<core::Tdytxt>())
        return FrameKind::DynamicText;
    if (element.Is<core::Ttxt>())
        return FrameKind::Text;
    if (const auto* image = dynamic_cast<const core::Timg*>(&element)) {
        switch (image->filetype()) {
        case 1:
            return FrameKind::Swf;
        case 2:
            return FrameKind::YouTube;
        // Plain pictures, GIFs and Flickr images, as well as file types unknown here, share one
        // frame.
        default:
            return FrameKind::Image;
        }
    }
    if (element.Is<core::Tgif>())
        return FrameKind::Image;
    if (element.Is<core::Tgal>())
        return FrameKind::Gallery;
    if (element.Is<core::Tsnds>())
        return FrameKind::Music;
    if (element.Is<core::Tvim>())
        return FrameKind::Vimeo;
    if (element.Is<core::Tvid>())
        return FrameKind::Video;
    if (element.Is<core::Tarea>())
        return FrameKind::Shape;
    return FrameKind::None;
}

EditorSheet SheetOf(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Text:
        return EditorSheet::TXT;
    case FrameKind::DynamicText:
        return EditorSheet::DynamicTXT;
    case FrameKind::Bubble:
        return EditorSheet::Bubbles;
    case FrameKind::Image:
        return EditorSheet::Image;
    case FrameKind::Gallery:
        return EditorSheet::Gallery;
    case FrameKind::Video:
        return EditorSheet::Video;
    case FrameKind::Music:
        return EditorSheet::Sound;
    case FrameKind::YouTube:
        return EditorSheet::YouTube;
    case FrameKind::Vimeo:
        return EditorSheet::Vimeo;
    case FrameKind::Swf:
        return EditorSheet::SWF;
    case FrameKind::Shape:
        return EditorSheet::Shape;
    case FrameKind::None:
        break;
    }
    return EditorSheet::Insert;
}

bool IsCoverPage(const core::TBookEx& book, int chapter, int page)
{
    if (chapter == 0 && page == 0)
        return true;
    // The back cover is the last page of the last chapter: with three chapters, the last of four
    // pages, that is chapter 2, page 3. An empty book gives last = -1 and no chapter, so only 0, 0
    // counts.
    const int last = book.Count() - 1;
    const core::Tchapter* lastChapter = last >= 0 ? book.GetChapter(last) : nullptr;
    return lastChapter && chapter == last && page == lastChapter->Count() - 1;
}

QString ReadPlaylistXmlText(const QString& playlistFile)
{
    // The text as it is on disk, so that writing it back restores the file; only a readable playlist counts.
    QFile file(playlistFile);
    if (playlistFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    try {
        core::Tplaylist playlist;
        // Parsed only as a test; the playlist object is thrown away and the bytes read are what is
        // returned.
        playlist.LoadXmlText(data);
    } catch (const core::ModelError& e) {
        core::WriteLog(QStringLiteral("Page editor: %1 is no playlist: %2").arg(playlistFile, e.message()));
        return QString();
    }
    return QString::fromUtf8(data);
}

} // namespace pageeditor
