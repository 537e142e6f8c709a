#pragma once

#include <QString>

class QWidget;

namespace core {
class Ttxt;
}

namespace pageeditor::ui {

// What a property frame sends to the page editor window (CM_ITEM_CHOSEN's wParam).
enum class ChosenItem {
    PlainText = 0,
    DynamicText = 1,
    Bubble = 2,
    ImageOrGallery = 3,
    Media = 4,
    Shape = 5,
    Page = 7
};
// CM_ITEM_CHOSEN lParam values that name one thing.
enum ChosenDetail {
    ChosenImage = 0,
    ChosenGallery = 1,
    ChosenVideo = 0,
    ChosenMusic = 1,
    ChosenYouTube = 2,
    ChosenVimeo = 3,
    ChosenSwf = 4,
    ChosenPageProperties = 0,
    ChosenLandscape = 1,
    ChosenTextApply = 0, // text: apply, then start the effect
    ChosenTextEffectOnly = 1, // text: the effects were not changed, only start them
};
// CM_ELEMENT_CHANGED's wParam: the layer buttons.
enum class LayerCommand { BringToFront = 0, SendToBack = 1, MoveUp = 2, MoveDown = 3 };
// The style pickers a frame's style button opens.
enum class StylePicker { DynamicText, Bubble, ImageMask, GalleryStyle, VideoSkin, MusicSkin, Shape };

// The page editor window as its property frames see it. Calls are synchronous, as the window messages were.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    virtual void ItemChosen(ChosenItem item, int detail) = 0;
    virtual void ElementChanged(LayerCommand command) = 0;
    // The click-action editor on the selected element; on OK the window handles CM_ACTION_CHANGED.
    virtual void ShowActionEditor() = 0;
    // The text effect chooser on the text frame's working copy; true when the effects changed.
    virtual bool ShowTextEffectChooser(core::Ttxt& workingCopy) = 0;
    // Opens the picker under the button, or closes it when it is open; `preselected` is the current style's
    // ".jpg" picture.
    virtual void ToggleStylePicker(StylePicker picker, QWidget* button, const QString& preselected) = 0;
    virtual void SetStylePickerHover(StylePicker picker, bool hover) = 0;
    virtual void SaveAndExit() = 0;
};

} // namespace pageeditor::ui
