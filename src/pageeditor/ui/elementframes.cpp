/*
 * Creates the property frames, puts them into the window's sheets and carries values between them
 * and the page elements. LoadElement finds the sheet for a kind, moves a shared frame there if
 * needed, sets its mode and then loads the element's values. The value getters go the other way
 * and ask a frame for its current state. Sheets are looked up through a callback at each
 * placement, while the frame pointers are set once in the constructor.
 */
#include "pageeditor/ui/elementframes.h"

#include "core/book/baseelem.h"
#include "core/book/textelems.h"
#include "pageeditor/ui/frames/framehost.h"
#include "pageeditor/ui/frames/galleryframe.h"
#include "pageeditor/ui/frames/imagepropframe.h"
#include "pageeditor/ui/frames/mediapropframe.h"
#include "pageeditor/ui/frames/olmediapropframe.h"
#include "pageeditor/ui/frames/pagepropframe.h"
#include "pageeditor/ui/frames/shapepropframe.h"
#include "pageeditor/ui/frames/swfpropframe.h"
#include "pageeditor/ui/frames/txtpropframe.h"

#include <QBoxLayout>
#include <QWidget>

namespace pageeditor::ui {

struct ElementFrames::Data {
    std::function<QWidget*(EditorSheet)> sheet;
    TTxtPropFrame* text = nullptr;
    TImagePropFrame* image = nullptr;
    TSWFPropFrame* swf = nullptr;
    TGalleryFrame* gallery = nullptr;
    TMediaPropFrame* media = nullptr;
    TOLMediaPropFrame* onlineMedia = nullptr;
    TShapePropFrame* shape = nullptr;
    TPagePropFrame* page = nullptr;

    // Moves the frame into the sheet (filling it) unless it is there already.
    void place(QWidget* frame, EditorSheet where)
    {
        // A null sheet leaves the frame where it is. The parent test keeps repeated loads of one
        // kind from adding the frame to the layout again.
        QWidget* target = sheet(where);
        if (!frame || !target || frame->parentWidget() == target)
            return;
        // The layout is made on the first placement and reused after that, without margins so that
        // the frame reaches the sheet's edges.
        auto* layout = qobject_cast<QBoxLayout*>(target->layout());
        if (!layout) {
            layout = new QVBoxLayout(target);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        frame->setParent(target);
        layout->addWidget(frame);
        // Qt hides a widget when its parent changes, so a moved frame must be shown again.
        frame->show();
    }
};

ElementFrames::ElementFrames(FrameHost& host, std::function<QWidget*(EditorSheet)> sheet)
    : d(std::make_unique<Data>())
{
    d->sheet = std::move(sheet);
    d->text = new TTxtPropFrame(host);
    d->image = new TImagePropFrame(host);
    d->swf = new TSWFPropFrame(host);
    d->gallery = new TGalleryFrame(host);
    d->media = new TMediaPropFrame(host);
    d->onlineMedia = new TOLMediaPropFrame(host);
    d->shape = new TShapePropFrame(host);
    d->page = new TPagePropFrame(host);
    // The shared frames start in one of their sheets, text in TXT, media in Video and onlineMedia
    // in YouTube; LoadElement moves them later.
    d->place(d->text, EditorSheet::TXT);
    d->place(d->image, EditorSheet::Image);
    d->place(d->swf, EditorSheet::SWF);
    d->place(d->gallery, EditorSheet::Gallery);
    d->place(d->media, EditorSheet::Video);
    d->place(d->onlineMedia, EditorSheet::YouTube);
    d->place(d->shape, EditorSheet::Shape);
    d->place(d->page, EditorSheet::Page);
}

// The sheets own the frames.
ElementFrames::~ElementFrames() = default;

bool ElementFrames::LoadElement(FrameKind kind, const core::TBaseElem& element)
{
    const EditorSheet sheet = SheetOf(kind);
    switch (kind) {
    case FrameKind::Text:
    case FrameKind::DynamicText:
    case FrameKind::Bubble: {
        const auto* text = dynamic_cast<const core::Ttxt*>(&element);
        // Checked before the frame is moved, so an element that is not a Ttxt leaves the text
        // frame as it was.
        if (!text)
            return false;
        d->place(d->text, sheet);
        d->text->SetMode(kind == FrameKind::Text ? TextMode::Plain
                : kind == FrameKind::DynamicText ? TextMode::Dynamic
                                                 : TextMode::Bubble);
        d->text->Load(LoadTextValues(*text, d->text->workingCopy()));
        return true;
    }
    // Image, Swf, Gallery and Shape each have a frame to themselves, so the constructor's
    // placement holds and no move is needed.
    case FrameKind::Image:
        d->image->Load(LoadImageValues(element));
        return true;
    case FrameKind::Swf:
        // Swf elements share the value type and loader of pictures but are shown in their own
        // frame.
        d->swf->Load(LoadImageValues(element));
        return true;
    case FrameKind::Gallery:
        d->gallery->Load(LoadGalleryValues(element));
        return true;
    case FrameKind::Video:
    case FrameKind::Music:
        // When Music follows Video, the same frame is placed in the sheet for music first and then
        // switched to the other kind.
        d->place(d->media, sheet);
        d->media->SetKind(kind == FrameKind::Video ? MediaKind::Video : MediaKind::Music);
        d->media->Load(LoadMediaValues(element));
        return true;
    case FrameKind::YouTube:
    case FrameKind::Vimeo:
        d->place(d->onlineMedia, sheet);
        d->onlineMedia->SetKind(kind == FrameKind::YouTube ? MediaKind::YouTube : MediaKind::Vimeo);
        d->onlineMedia->Load(LoadOnlineMediaValues(element));
        return true;
    case FrameKind::Shape:
        d->shape->Load(LoadShapeValues(element));
        return true;
    case FrameKind::None:
        break;
    }
    return false;
}

void ElementFrames::LoadPage(const PageFrameValues& values) { d->page->Load(values); }

TextFrameValues ElementFrames::textValues() const { return d->text->values(); }
// A reference to the frame's own object, not a copy: whatever a caller writes to it changes the
// frame's state.
core::Ttxt& ElementFrames::workingCopy() { return d->text->workingCopy(); }
ImageFrameValues ElementFrames::imageValues() const { return d->image->values(); }
ImageFrameValues ElementFrames::swfValues() const { return d->swf->values(); }
GalleryFrameValues ElementFrames::galleryValues() const { return d->gallery->values(); }
MediaFrameValues ElementFrames::mediaValues() const { return d->media->values(); }
OnlineMediaFrameValues ElementFrames::onlineMediaValues() const { return d->onlineMedia->values(); }
ShapeFrameValues ElementFrames::shapeValues() const { return d->shape->values(); }
PageFrameValues ElementFrames::pageValues() const { return d->page->values(); }

QWidget* ElementFrames::frame(FrameKind kind) const
{
    switch (kind) {
    case FrameKind::Text:
    case FrameKind::DynamicText:
    case FrameKind::Bubble:
        return d->text;
    case FrameKind::Image:
        return d->image;
    case FrameKind::Swf:
        return d->swf;
    case FrameKind::Gallery:
        return d->gallery;
    case FrameKind::Video:
    case FrameKind::Music:
        return d->media;
    case FrameKind::YouTube:
    case FrameKind::Vimeo:
        return d->onlineMedia;
    case FrameKind::Shape:
        return d->shape;
    case FrameKind::None:
        break;
    }
    // Reached for None, which leaves the switch by break; every other kind has returned above.
    return d->page;
}

} // namespace pageeditor::ui
