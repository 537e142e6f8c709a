// Text, picture, SWF, gallery and shape frames back into their elements.
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"

namespace pageeditor {

namespace {

// Dividing by 100.0 keeps the fraction, so 45 gives 0.45; an integer division would give 0.
double fractionOf(int percent) { return percent / 100.0; }

} // namespace

// Like the other appliers here, this one finds the element, returns before any change if the type
// or style doesn't fit, takes the snapshot, writes the values and sends the element. The snapshot
// has to precede the first setter to hold the old state.
void ApplyTextFrame(
    EditContext& context, int index, const TextFrameValues& values, const core::Ttxt& workingCopy, bool newStyle)
{
    auto* text = OpenElementAs<core::Ttxt>(context.adapter, index);
    if (!text)
        return;
    // Both pointers are null for a plain text, which has no style to switch to.
    auto* dynamic = dynamic_cast<core::Tdytxt*>(text);
    auto* bubble = dynamic_cast<core::Tbutxt*>(text);
    const QString style = dynamic ? DynamicTextStyle : bubble ? BubbleStyle : QString();
    // A request for the style the text already has ends here, so the other frame values are not
    // stored either.
    if (newStyle && (!(dynamic || bubble) || text->srcorg() == style))
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*text, values.geometry);
    text->Setcontent(values.content);
    text->Setleading(values.leading);
    text->Setletterspacing(values.letterspacing);
    text->Setfont(values.font);
    // A negative size is raised to 0 first; cast directly, -1 would become 4294967295.
    text->Setsize(quint32(std::max(values.size, 0)));
    text->Setcolor(StoredColorFromWindow(values.color));
    text->Setbold(values.bold);
    text->Setitalic(values.italic);
    text->Setunderline(values.underline);
    text->Setselectable(values.selectable);
    // An empty alignment means none was given, and the element keeps its own.
    if (!values.align.isEmpty())
        text->Setalign(values.align);
    // The effects come from the working copy, not from the frame values, and are copied into the
    // element's own effect objects.
    text->effenter()->AssignFrom(*workingCopy.effenter());
    text->effleave()->AssignFrom(*workingCopy.effleave());
    // The early return above guarantees that one of the two pointers is set here, so the else
    // branch may use bubble unchecked.
    if (newStyle) {
        if (dynamic)
            dynamic->Setsrc(style);
        else
            bubble->Setsrc(style);
        // Recording the style here is what makes a second request for it return early.
        text->Setsrcorg(style);
    }
    SendElement(context, *text, index, false);
}

void ApplyImageFrame(EditContext& context, int index, const ImageFrameValues& values, bool newStyle)
{
    core::TBaseElem* element = OpenElement(context.adapter, index);
    // Timg and Tgif are tried separately because the mask is set through the concrete type;
    // geometry, aspect ratio and alpha go through the base element.
    auto* image = dynamic_cast<core::Timg*>(element);
    auto* gif = dynamic_cast<core::Tgif*>(element);
    if (!image && !gif)
        return;
    if (newStyle && element->srcorg() == ImageMask)
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*element, values.geometry);
    element->Setkar(values.keepAspectRatio);
    // This percentage is an opacity and is stored as it is, unlike the transparencies of a shape.
    element->Setalpha(fractionOf(values.alpha));
    if (newStyle) {
        if (image)
            image->Setmask(ImageMask);
        else
            gif->Setmask(ImageMask);
        element->Setsrcorg(ImageMask);
    }
    SendElement(context, *element, index, false);
}

void ApplySwfFrame(EditContext& context, int index, const ImageFrameValues& values)
{
    // The SWF frame works on a Timg and sets no mask or style, so it has no newStyle case.
    auto* image = OpenElementAs<core::Timg>(context.adapter, index);
    if (!image)
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*image, values.geometry);
    image->Setkar(values.keepAspectRatio);
    image->Setalpha(fractionOf(values.alpha));
    SendElement(context, *image, index, false);
}

void ApplyGalleryFrame(EditContext& context, int index, const GalleryFrameValues& values, bool newStyle)
{
    auto* gallery = OpenElementAs<core::Tgal>(context.adapter, index);
    if (!gallery || (newStyle && gallery->srcorg() == GalleryStyle))
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*gallery, values.geometry);
    if (newStyle) {
        gallery->Setsrc(GalleryStyle);
        gallery->Setsrcorg(GalleryStyle);
    }
    // A new style is passed on as the last argument here, where the other appliers pass false.
    SendElement(context, *gallery, index, newStyle);
}

void ApplyShapeFrame(EditContext& context, int index, const ShapeFrameValues& values, bool newStyle)
{
    auto* shape = OpenElementAs<core::Tarea>(context.adapter, index);
    if (!shape || (newStyle && shape->srcorg() == ShapeStyle))
        return;
    SnapshotOpenPage(context.adapter);
    StoreGeometry(*shape, values.geometry);
    shape->Setcolor(StoredColorFromWindow(values.color));
    // The frame holds transparency and the element opacity, so the value is turned round: 30 %
    // transparent is stored as 0.7. The border below follows the same rule.
    shape->Setalpha(fractionOf(100 - values.transparence));
    shape->Setbordercolor(StoredColorFromWindow(values.borderColor));
    shape->Setborderalpha(fractionOf(100 - values.borderTransparence));
    shape->Setborderside(values.borderWidth);
    // The source and the remembered style change together, after the frame values, so one send
    // carries both.
    if (newStyle) {
        shape->Setsrc(ShapeStyle);
        shape->Setsrcorg(ShapeStyle);
    }
    SendElement(context, *shape, index, false);
}

} // namespace pageeditor
