#pragma once

#include <QString>

namespace pageeditor {

// The dialogs the element operations open, as one interface so that tests script them. Each returns 1 for
// OK, as the dialogs do; `mode` is 0 to add, 1 to edit. Paths and texts are in-out.
class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // layout 0: one text; layout 1: `text` and `text2` (the dynamic "Introduction" style).
    virtual int AddText(QString& text, QString& text2, int layout, int mode) = 0;
    // kind 0 picture, 4 video.
    virtual int AddMedia(int kind, QString& path, int mode) = 0;
    // Writes the gallery file at `path` (which it may change).
    virtual int AddGallery(QString& path, int mode) = 0;
    // kind 0 Flickr, 1 YouTube, 2 Vimeo.
    virtual int AddOnlineMedia(int kind, QString& value, int mode) = 0;
    virtual int AddSwf(QString& path, int mode) = 0;
    // Writes the playlist at `path` (which it may change).
    virtual int MusicList(QString& path, int mode) = 0;
    // A refusal the user must read (a missing style, an unreadable file).
    virtual void Warn(const QString& text) = 0;
};

} // namespace pageeditor
