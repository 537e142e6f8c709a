// The insertion tools: a rectangle drawn with a locked tool becomes an element with its defaults.
#include "core/orllog.h"
#include "pageeditor/canvas/canvasscene.h"
#include "pageeditor/canvas/canvastext.h"
#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace pageeditor {

namespace {

constexpr int kInsertDialogOk = 1;
constexpr int kModeAdd = 0;
enum MediaDialogKind { MediaPicture = 0, MediaVideo = 4 };
enum OnlineDialogKind { OnlineFlickr = 0, OnlineYouTube = 1, OnlineVimeo = 2 };
// The numbers of the two enums differ for the same service: Flickr is 0 for the dialog but 3 as a
// file type, YouTube 1 and 2. A dialog kind must not be stored as a file type.
enum ImageFileType { FilePicture = 0, FileSwf = 1, FileYouTube = 2, FileFlickr = 3, FileGif = 4 };

// Hands the index through so that it can wrap an adapter call. error must stay a reference: the
// call fills it while the arguments are evaluated, in no fixed order, and it is read only
// afterwards; a copy might be taken while still empty. A failure without error text is not logged.
int logged(int index, const QString& error)
{
    if (index < 0 && !error.isEmpty())
        core::WriteLog(QStringLiteral("Page editor: insertion failed: %1").arg(error));
    return index;
}

int pictureType(const QString& path)
{
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? FileGif : FilePicture;
}

TextValues defaultText(const QString& content)
{
    TextValues values;
    // Only a start value: fitText replaces it with the size that fits, from 32 down to 12.
    values.size = 32;
    values.bold = true;
    values.color = 0;
    values.font = QStringLiteral("Tahoma");
    values.content = content;
    values.align = QStringLiteral("center");
    return values;
}

// The text frame's sizes up to the default one, largest first.
constexpr int kFittingSizes[] = { 32, 28, 24, 22, 20, 18, 16, 14, 12 };
// Room left beside the words when fitting, so that a browser whose glyphs come out a little wider still
// breaks the lines where the canvas does.
constexpr double kFitSlack = 2;

// The words keep to the box the user drew: the largest size of the list whose words fit it, laid out as the
// canvas and the viewer lay them out; when even the smallest does not fit, the box grows to its words.
void fitText(TextValues& values, EditorTool tool, ElementBox& box)
{
    // Carries just the kind, font, weight and size for measuring. The contents must be set in
    // values by now; the style plays no part, as insertText sets it afterwards.
    canvas::CanvasElement probe;
    probe.kind = tool == EditorTool::Bubbles ? canvas::ElementKind::Bubble
        : tool == EditorTool::DynamicTXT     ? canvas::ElementKind::DynamicText
                                             : canvas::ElementKind::Text;
    probe.attributes.insert(QStringLiteral("font"), values.font);
    probe.attributes.insert(QStringLiteral("bold"), values.bold ? QStringLiteral("true") : QStringLiteral("false"));
    const QRectF area = canvas::TextArea(probe, QRectF(box.left, box.top, box.width, box.height));
    double height = 0;
    for (const int size : kFittingSizes) {
        // Set before measuring, so on return values holds the size that fitted, or 12 when none
        // did.
        values.size = size;
        probe.attributes.insert(QStringLiteral("size"), QString::number(size));
        height = canvas::TextContentHeight(
            canvas::TextLookOf(probe), values.content, values.content2, area.width() - kFitSlack);
        if (height <= area.height())
            return;
    }
    // Here height belongs to size 12, the last one tried. Rounding up keeps the last line inside:
    // 70.2 needed in an area of 50 adds 21, not 20. The width and position stay.
    box.height += int(std::ceil(height - area.height()));
}

int insertText(EditContext& context, EditorTool tool, const ElementBox& drawn)
{
    ElementBox box = drawn;
    // Only the dynamic text tool can have a second field, and only with an introduction style; for
    // the other tools the style is not consulted.
    const bool introduction = tool == EditorTool::DynamicTXT && IsIntroductionStyle(DynamicTextStyle);
    QString text;
    QString text2;
    if (context.dialogs.AddText(text, text2, introduction ? 1 : 0, kModeAdd) != kInsertDialogOk)
        return -1;
    TextValues values = defaultText(text);
    values.content2 = introduction ? text2 : QString();
    fitText(values, tool, box);
    QString error;
    if (tool == EditorTool::PlainTXT)
        return logged(context.adapter.AddTextElement(box, values, &error), error);
    if (tool == EditorTool::Bubbles) {
        values.style = BubbleStyle;
        return logged(context.adapter.AddBubbleTextElement(box, values, &error), error);
    }
    values.style = DynamicTextStyle;
    return logged(context.adapter.AddDynamicTextElement(box, values, &error), error);
}

// A picture or SWF file: the stock pick when one waits, else the dialog's choice; a file gone since it was
// chosen is refused.
int insertFile(EditContext& context, EditorTool tool, const ElementBox& box)
{
    const bool swf = tool == EditorTool::SWF;
    // A copy of the stock pick: what the dialog writes into path does not reach the global. The
    // dialog is skipped when a pick waits, but the file test below covers both ways.
    QString path = swf ? StockSwfPath : StockImagePath;
    if (path.isEmpty()) {
        const int result
            = swf ? context.dialogs.AddSwf(path, kModeAdd) : context.dialogs.AddMedia(MediaPicture, path, kModeAdd);
        if (result != kInsertDialogOk)
            return -1;
    }
    if (ChosenFileMissing(path)) {
        WarnMissingFile(context.dialogs, path);
        return -1;
    }
    QString error;
    return logged(context.adapter.AddImageElement(box, swf ? FileSwf : pictureType(path), path, &error), error);
}

// A folder or a vanished file counts as no style. The warning names the path only when one was
// set, on a line of its own.
bool styleExists(EditContext& context, const QString& style, const char* key, const char* english)
{
    if (!style.isEmpty() && QFileInfo(style).isFile())
        return true;
    QString text = MessageText(key, english);
    if (!style.isEmpty())
        text += u'\n' + style;
    context.dialogs.Warn(text);
    return false;
}

// The dialog writes the list file; a cancelled one leaves no file behind.
bool listDialog(EditContext& context, bool gallery, QString& path)
{
    // Kept because the dialog may put another name into path; the file to clean up is the one
    // offered.
    const QString offered = path;
    const int result = gallery ? context.dialogs.AddGallery(path, kModeAdd) : context.dialogs.MusicList(path, kModeAdd);
    // OK alone is not enough: the list must be on disk, or the caller would add an element
    // pointing to no file. Cancel is silent, OK without a file warns.
    if (result == kInsertDialogOk && QFileInfo(path).isFile())
        return true;
    if (result == kInsertDialogOk)
        WarnMissingFile(context.dialogs, path);
    if (IsInsideWorkFolder(offered))
        QFile::remove(offered);
    return false;
}

int insertGallery(EditContext& context, const ElementBox& box)
{
    // Tested before NewResourceFile, so a missing style leaves no new list file behind.
    if (!styleExists(context, GalleryStyle, "CONST_PE_NO_GALLERY_STYLE",
            "Please choose a gallery style before adding a gallery."))
        return -1;
    QString path = NewResourceFile(QStringLiteral("gal_"), context.adapter.chapter(), context.adapter.page());
    // An empty name means there is no new file; this test comes first so that the dialog is not
    // opened without one.
    if (path.isEmpty() || !listDialog(context, true, path))
        return -1;
    QString error;
    return logged(context.adapter.AddGalleryElement(box, GalleryStyle, path, ReadGalleryFileList(path), &error), error);
}

int insertMusic(EditContext& context, const ElementBox& box)
{
    QString path = NewResourceFile(QStringLiteral("playlist"), context.adapter.chapter(), context.adapter.page());
    if (path.isEmpty() || !listDialog(context, false, path))
        return -1;
    QString error;
    // The text goes along with the path; it is empty when the file is no readable playlist.
    return logged(context.adapter.AddPlaylistElement(box, path, ReadPlaylistXmlText(path), &error), error);
}

int insertVideo(EditContext& context, const ElementBox& box)
{
    if (!styleExists(
            context, VideoSkin, "CONST_PE_NO_VIDEO_SKIN", "Please choose a video player skin before adding a video."))
        return -1;
    QString path;
    if (context.dialogs.AddMedia(MediaVideo, path, kModeAdd) != kInsertDialogOk)
        return -1;
    if (ChosenFileMissing(path)) {
        WarnMissingFile(context.dialogs, path);
        return -1;
    }
    VideoValues values;
    values.src = path;
    values.restart = false;
    values.onlywhenactive = false;
    values.loop = true;
    values.skin = VideoSkin;
    values.autoplay = true;
    QString error;
    return logged(context.adapter.AddVideoElement(box, values, &error), error);
}

// Whatever is not Flickr or YouTube counts as Vimeo, so InsertWithTool must send just these three
// tools here. The value is not tested on disk, as it is no file path.
int insertOnline(EditContext& context, EditorTool tool, const ElementBox& box)
{
    const int kind = tool == EditorTool::Flickr ? OnlineFlickr
        : tool == EditorTool::YouTube           ? OnlineYouTube
                                                : OnlineVimeo;
    QString value;
    if (context.dialogs.AddOnlineMedia(kind, value, kModeAdd) != kInsertDialogOk)
        return -1;
    QString error;
    // Vimeo has an element class of its own; Flickr and YouTube are image elements told apart by
    // their file type.
    if (kind == OnlineVimeo)
        return logged(context.adapter.AddVimeoElement(box, value, &error), error);
    return logged(
        context.adapter.AddImageElement(box, kind == OnlineFlickr ? FileFlickr : FileYouTube, value, &error), error);
}

int insertShape(EditContext& context, const ElementBox& box)
{
    QString error;
    // No dialog is asked, so a drawn shape is added at once with values built from ShapeStyle.
    return logged(context.adapter.AddShapeElement(box, NewShapeValues(ShapeStyle), &error), error);
}

} // namespace

int InsertWithTool(EditContext& context, EditorTool tool, const ElementBox& box)
{
    switch (tool) {
    case EditorTool::PlainTXT:
    case EditorTool::DynamicTXT:
    case EditorTool::Bubbles:
        return insertText(context, tool, box);
    case EditorTool::Image:
    case EditorTool::SWF:
        return insertFile(context, tool, box);
    case EditorTool::Gallery:
        return insertGallery(context, box);
    case EditorTool::Flickr:
    case EditorTool::YouTube:
    case EditorTool::Vimeo:
        return insertOnline(context, tool, box);
    case EditorTool::Video:
        return insertVideo(context, box);
    case EditorTool::Music:
        return insertMusic(context, box);
    case EditorTool::Shape:
        return insertShape(context, box);
    case EditorTool::Screenshot: // the picture comes later, through InsertScreenshotImage
    case EditorTool::None:
        break;
    }
    return -1;
}

// The type is fixed to FilePicture whatever the extension, unlike insertFile, which looks for
// .gif.
int InsertScreenshotImage(EditContext& context, const ElementBox& box, const QString& picture)
{
    if (ChosenFileMissing(picture)) {
        WarnMissingFile(context.dialogs, picture);
        return -1;
    }
    QString error;
    return logged(context.adapter.AddImageElement(box, FilePicture, picture, &error), error);
}

} // namespace pageeditor
