#pragma once

#include <QString>
#include <QtGlobal>

namespace pageeditor {

// What a property frame shows and the user edits. The frames hold no model objects: a loader turns the
// selected element (or the open page) into one of these records, the frame shows it, and an applier stores
// the record the frame gives back. Colours are in window order (0x00BBGGRR), as the colour boxes show them;
// the appliers store them red-green-blue.

struct FrameGeometry {
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class TextMode { Plain = 0, Dynamic = 1, Bubble = 2 };

// Plain, dynamic and bubble text. The enter and leave effects live in the text frame's working copy.
struct TextFrameValues {
    FrameGeometry geometry;
    QString content;
    qint32 leading = 0;
    qint32 letterspacing = 0;
    QString font;
    int size = 12;
    quint32 color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool selectable = false;
    // "left", "center", "right" or "justify"; empty when no alignment button is down.
    QString align;
    // Dynamic and bubble text: the style movie and its picture.
    QString stylePath;
    QString stylePicture;
    bool hasAction = false;
    int actionType = 0; // the click action's kind, named on the frame
};

// Picture, GIF and Flickr elements (the style is the mask) and SWF elements (no style).
struct ImageFrameValues {
    FrameGeometry geometry;
    bool keepAspectRatio = false;
    int alpha = 100; // 0..100, the slider
    QString stylePath;
    QString stylePicture;
    bool hasAction = false;
    int actionType = 0; // the click action's kind, named on the frame
};

struct GalleryFrameValues {
    FrameGeometry geometry;
    QString stylePath;
    QString stylePicture;
};

enum class MediaKind { Video = 0, Music = 1, YouTube = 2, Vimeo = 3 };

// Video and music elements.
struct MediaFrameValues {
    FrameGeometry geometry;
    bool playEnter = false;
    bool playLastStop = false; // video
    bool loop = false; // video
    bool keepAspectRatio = false; // video
    bool playRandom = false; // music
    int loopMode
        = 0; // music, the playlist's loopmode: 1 "Loop playlist" (rball), 2 "Single loop" (rbsingle), 0 neither
    QString stylePath;
    QString stylePicture;
};

// YouTube and Vimeo elements.
struct OnlineMediaFrameValues {
    FrameGeometry geometry;
    bool playEnter = false; // Vimeo
    bool playLastStop = false; // Vimeo
    QString videoParam; // YouTube: its parameters; Vimeo: its address
};

struct ShapeFrameValues {
    FrameGeometry geometry;
    quint32 color = 0;
    int transparence = 0; // percent, 0 opaque: round((1 - alpha) x 100)
    quint32 borderColor = 0;
    int borderTransparence = 0; // percent, as `transparence` for borderalpha
    int borderWidth = 20;
    QString stylePath;
    QString stylePicture;
    bool hasAction = false;
    int actionType = 0; // the click action's kind, named on the frame
};

// The page position keywords, indexes 0..9; 9 is "custom", the only one whose geometry the user sets.
constexpr int PagePositionCustom = 9;

struct PageFrameValues {
    quint32 color = 0;
    int transparency = 0; // 0..100, the slider
    int position = 0; // 0..9
    bool hardPage = false;
    int foldLine = 0; // 0..100
    int shadow = 0; // 0..100
    bool landscape = false;
    bool isCover = false; // the landscape box is hidden on a cover
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

} // namespace pageeditor
