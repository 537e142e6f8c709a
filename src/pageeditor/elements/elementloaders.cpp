/*
 * Reads a page element, or the page itself, into the plain values that its frame shows. The
 * loaders share helpers for geometry, click action and percentages, and look up a style's path
 * before its picture, since the picture depends on the path. Loaders that take the base class cast
 * it: when the class does not match, the fields of that class keep their defaults. The book is
 * only read; the one object written besides the result is the text loader's working copy.
 */
#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/elements/pageposition.h"

#include <QFileInfo>

#include <cmath>

namespace pageeditor {

namespace {

FrameGeometry geometryOf(const core::TBaseElem& element)
{
    // Filled by position, so the order must match the fields of FrameGeometry.
    return { element.caption(), element.left(), element.top(), element.width(), element.height() };
}

// An element that can carry no action gives 0, which hasAction reads as none, so the loaders may
// ask for any element.
int actionTypeOf(const core::TBaseElem& element)
{
    const auto* actionElement = dynamic_cast<const core::TActionElem*>(&element);
    return actionElement ? actionElement->action()->actionid() : 0;
}

bool hasAction(const core::TBaseElem& element) { return actionTypeOf(element) != 0; }

// Rounds instead of cutting off: 0.29 * 100 is 28.999... in a double and must give 29, not 28.
int percentOf(double fraction) { return int(std::lround(fraction * 100.0)); }

// The picture of the video-skin picker's "none" item, shown for a video without a skin.
QString noVideoSkinPicture()
{
    for (const TElementGroup& group :
        ScanSubfolderGroups(core::ExeFolder() + QStringLiteral("elements/Player"), QStringLiteral("*.jpg")))
        for (const TElementItem& item : group.items)
            if (item.caption.contains(QLatin1String("none"), Qt::CaseInsensitive))
                return item.thumbnail;
    return QString();
}

} // namespace

TextFrameValues LoadTextValues(const core::Ttxt& element, core::Ttxt& workingCopy)
{
    workingCopy.AssignFrom(element);
    // The copy is for the frame to edit; without a callback its changes are reported to nobody.
    workingCopy.SetOnChange({});
    TextFrameValues v;
    v.geometry = geometryOf(element);
    v.content = element.content();
    v.leading = element.leading();
    v.letterspacing = element.letterspacing();
    v.font = element.font();
    v.size = int(element.size());
    v.color = WindowColorFromStored(element.color());
    v.bold = element.bold();
    v.italic = element.italic();
    v.underline = element.underline();
    v.selectable = element.selectable();
    // Anything but the three exact words, an empty value included, is shown as justify.
    const QString align = element.align();
    v.align = align == QLatin1String("left") || align == QLatin1String("center") || align == QLatin1String("right")
        ? align
        : QStringLiteral("justify");
    if (const auto* dynamic = dynamic_cast<const core::Tdytxt*>(&element))
        v.stylePath = StylePathOf(element, dynamic->src());
    else if (const auto* bubble = dynamic_cast<const core::Tbutxt*>(&element))
        v.stylePath = StylePathOf(element, bubble->src());
    v.stylePicture = StylePictureOf(v.stylePath);
    v.hasAction = hasAction(element);
    v.actionType = actionTypeOf(element);
    return v;
}

ImageFrameValues LoadImageValues(const core::TBaseElem& element)
{
    ImageFrameValues v;
    v.geometry = geometryOf(element);
    v.keepAspectRatio = element.kar();
    v.alpha = percentOf(element.alpha());
    v.hasAction = hasAction(element);
    v.actionType = actionTypeOf(element);
    // An SWF stops here, with no mask style and no style picture.
    if (FrameKindOf(element) == FrameKind::Swf)
        return v;
    // Pictures and GIFs name their style in the mask; when that gives no path, none.jpg is shown.
    QString mask;
    if (const auto* image = dynamic_cast<const core::Timg*>(&element))
        mask = image->mask();
    else if (const auto* gif = dynamic_cast<const core::Tgif*>(&element))
        mask = gif->mask();
    v.stylePath = StylePathOf(element, mask);
    v.stylePicture = v.stylePath.isEmpty() ? core::ExeFolder() + QStringLiteral("elements/image/none.jpg")
                                           : StylePictureOf(v.stylePath);
    return v;
}

GalleryFrameValues LoadGalleryValues(const core::TBaseElem& element)
{
    GalleryFrameValues v;
    v.geometry = geometryOf(element);
    const auto* gallery = dynamic_cast<const core::Tgal*>(&element);
    v.stylePath = StylePathOf(element, gallery ? gallery->src() : QString());
    v.stylePicture = StylePictureOf(v.stylePath);
    return v;
}

MediaFrameValues LoadMediaValues(const core::TBaseElem& element)
{
    MediaFrameValues v;
    v.geometry = geometryOf(element);
    if (const auto* sounds = dynamic_cast<const core::Tsnds*>(&element)) {
        core::Tplaylist playlist;
        // A music element keeps these settings in its playlist file, not in the element, so the
        // file is read on each load.
        ReadPlaylistOrEmpty(sounds->src(), playlist);
        v.stylePath = StylePathOf(element, playlist.skin());
        v.playEnter = playlist.onlywhenactive();
        v.playRandom = playlist.playmode() == 2;
        // Loop modes 1 and 2 pass through; another number, such as 3, becomes 0.
        v.loopMode = playlist.loopmode() == 1 || playlist.loopmode() == 2 ? playlist.loopmode() : 0;
        v.stylePicture = StylePictureOf(v.stylePath);
        return v;
    }
    if (const auto* video = dynamic_cast<const core::Tvid*>(&element)) {
        v.playEnter = video->onlywhenactive();
        v.playLastStop = video->stoptopreview();
        v.keepAspectRatio = video->kar();
        v.loop = video->loop();
    }
    // Videos take the style path from srcorg as it stands, without StylePathOf.
    v.stylePath = element.srcorg();
    v.stylePicture = v.stylePath.isEmpty() ? noVideoSkinPicture() : StylePictureOf(v.stylePath);
    return v;
}

OnlineMediaFrameValues LoadOnlineMediaValues(const core::TBaseElem& element)
{
    OnlineMediaFrameValues v;
    v.geometry = geometryOf(element);
    // YouTube is an image and has only its parameter text here; Vimeo is a video, whose trimmed
    // source takes that place.
    if (const auto* image = dynamic_cast<const core::Timg*>(&element)) {
        v.videoParam = image->ytparam();
    } else if (const auto* vimeo = dynamic_cast<const core::Tvid*>(&element)) {
        v.playEnter = vimeo->onlywhenactive();
        v.playLastStop = vimeo->stoptopreview();
        v.videoParam = vimeo->src().trimmed();
    }
    return v;
}

ShapeFrameValues LoadShapeValues(const core::TBaseElem& element)
{
    ShapeFrameValues v;
    v.geometry = geometryOf(element);
    if (v.geometry.caption.isEmpty())
        v.geometry.caption = QStringLiteral("Shape");
    // The frame shows the reverse of opacity: an alpha of 0.75 gives 75 percent and so a
    // transparence of 25.
    v.transparence = 100 - percentOf(element.alpha());
    v.hasAction = hasAction(element);
    v.actionType = actionTypeOf(element);
    if (const auto* shape = dynamic_cast<const core::Tarea*>(&element)) {
        v.color = WindowColorFromStored(shape->color());
        v.borderColor = WindowColorFromStored(shape->bordercolor());
        v.borderTransparence = 100 - percentOf(shape->borderalpha());
        v.borderWidth = shape->borderside();
        v.stylePath = StylePathOf(element, shape->src());
    }
    v.stylePicture = StylePictureOf(v.stylePath);
    return v;
}

PageFrameValues LoadPageValues(const core::TBookEx& book, const core::Tpage& page, int chapter, int pageIndex)
{
    PageFrameValues v;
    v.isCover = IsCoverPage(book, chapter, pageIndex);
    v.landscape = page.landscape();
    v.hardPage = page.stiff();
    v.foldLine = percentOf(page.foldfx());
    v.shadow = percentOf(page.shadows());
    // The top byte of the color is the alpha. 0x80FFFFFF gives 128, and 100 - round(128 x 100 /
    // 255) makes 50. The mask drops whatever widening to 64 bits put above that byte.
    v.transparency = TransparencyFromAlpha(int((quint64(page.bgcolor()) >> 24) & 0xFF));
    v.color = WindowColorFromStored(page.bgcolor());
    // Element 0 is the page picture; a page without elements leaves position and box at their
    // defaults.
    if (const core::TBaseElem* image = page.Count() > 0 ? page.GetElement(0) : nullptr) {
        v.position = PagePositionIndex(image->position());
        v.left = image->left();
        v.top = image->top();
        v.width = image->width();
        v.height = image->height();
    }
    return v;
}

} // namespace pageeditor
