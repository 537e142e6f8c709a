#pragma once

#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/framevalues.h"

#include <functional>
#include <memory>

class QWidget;

namespace core {
class TBaseElem;
class Ttxt;
} // namespace core

namespace pageeditor::ui {

class FrameHost;

// The eight property frames of the editor window, one of each, and the sheets they sit in. The text frame
// serves the three text sheets, the media frame video and sound, the online-media frame YouTube and Vimeo: a
// frame moves into the sheet of the kind it is loaded with.
class ElementFrames {
public:
    ElementFrames(FrameHost& host, std::function<QWidget*(EditorSheet)> sheet);
    ~ElementFrames();
    ElementFrames(const ElementFrames&) = delete;
    ElementFrames& operator=(const ElementFrames&) = delete;

    // Fills the kind's frame from the element (in the kind's sheet); false for a kind without a frame.
    bool LoadElement(FrameKind kind, const core::TBaseElem& element);
    void LoadPage(const PageFrameValues& values);

    // What the frames show now.
    TextFrameValues textValues() const;
    core::Ttxt& workingCopy();
    ImageFrameValues imageValues() const;
    ImageFrameValues swfValues() const;
    GalleryFrameValues galleryValues() const;
    MediaFrameValues mediaValues() const;
    OnlineMediaFrameValues onlineMediaValues() const;
    ShapeFrameValues shapeValues() const;
    PageFrameValues pageValues() const;

    // The frame showing the kind (the page frame for FrameKind::None).
    QWidget* frame(FrameKind kind) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace pageeditor::ui
