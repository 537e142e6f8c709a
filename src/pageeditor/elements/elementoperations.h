#pragma once

#include "pageeditor/elements/framevalues.h"
#include "pageeditor/pageeditorview.h"

#include <QString>

namespace core {
class TBaseElem;
class TBookEx;
class Taction;
class Teffmenter;
class Tpage;
class Ttxt;
} // namespace core

namespace pageeditor {

class EditorDialogs;
class PageEditorAdapter;
struct ElementBox;

// What the element operations work with: the adapter's open page and book, and the dialogs.
struct EditContext {
    PageEditorAdapter& adapter;
    EditorDialogs& dialogs;
};

// The frame (and sheet) that shows an element, from its class and file type.
enum class FrameKind { None, Text, DynamicText, Bubble, Image, Gallery, Video, Music, YouTube, Vimeo, Swf, Shape };
FrameKind FrameKindOf(const core::TBaseElem& element);
EditorSheet SheetOf(FrameKind kind);

// Inserters: a rectangle drawn with a locked tool becomes a new element with its defaults. The new index,
// -1 when nothing was added (a cancelled dialog, a missing style, a refused file). The screenshot tool takes
// the captured picture.
int InsertWithTool(EditContext& context, EditorTool tool, const ElementBox& box);
int InsertScreenshotImage(EditContext& context, const ElementBox& box, const QString& picture);

// Loaders. The text loader copies the element's effects into the frame's working copy.
TextFrameValues LoadTextValues(const core::Ttxt& element, core::Ttxt& workingCopy);
ImageFrameValues LoadImageValues(const core::TBaseElem& element); // picture, GIF, Flickr, SWF
GalleryFrameValues LoadGalleryValues(const core::TBaseElem& element);
MediaFrameValues LoadMediaValues(const core::TBaseElem& element); // video, music
OnlineMediaFrameValues LoadOnlineMediaValues(const core::TBaseElem& element); // YouTube, Vimeo
ShapeFrameValues LoadShapeValues(const core::TBaseElem& element);
PageFrameValues LoadPageValues(const core::TBookEx& book, const core::Tpage& page, int chapter, int pageIndex);

// Appliers: store a frame into the element at `index` of the open page, one undo step, and tell the movie.
// With `newStyle` the current style global replaces the element's (nothing at all when it already has it).
void ApplyTextFrame(EditContext& context, int index, const TextFrameValues& values, const core::Ttxt& workingCopy,
    bool newStyle = false);
void ApplyImageFrame(EditContext& context, int index, const ImageFrameValues& values, bool newStyle = false);
void ApplySwfFrame(EditContext& context, int index, const ImageFrameValues& values);
void ApplyGalleryFrame(EditContext& context, int index, const GalleryFrameValues& values, bool newStyle = false);
void ApplyVideoFrame(EditContext& context, int index, const MediaFrameValues& values, bool newStyle = false);
void ApplyMusicFrame(EditContext& context, int index, const MediaFrameValues& values, bool newStyle = false);
void ApplyYouTubeFrame(EditContext& context, int index, const OnlineMediaFrameValues& values);
void ApplyVimeoFrame(EditContext& context, int index, const OnlineMediaFrameValues& values);
void ApplyShapeFrame(EditContext& context, int index, const ShapeFrameValues& values, bool newStyle = false);
// True when the page must be opened again (the landscape box changed the page picture's width).
bool ApplyPageFrame(EditContext& context, const PageFrameValues& values);

// Layer commands 0 front, 1 back, 2 one up, 3 one down (others ignored); the element's new index.
int ChangeElementLayer(PageEditorAdapter& adapter, int index, int command);
// A double click: the element's dialog in edit mode; true when the element changed.
bool EditElement(EditContext& context, int index);
// The click-action editor's OK on the element at `index`: its edited effect, action and working values.
void ActionChanged(EditContext& context, int index, const core::Teffmenter& effect, const core::Taction& action,
    const QString& workingValues);

// 100 - round(a x 100 / 255) and back; loading and applying again changes nothing.
int TransparencyFromAlpha(int alphaByte);
int AlphaFromTransparency(int transparency);
bool IsCoverPage(const core::TBookEx& book, int chapter, int page);
QString ReadPlaylistXmlText(const QString& playlistFile);

} // namespace pageeditor
