// Layer order and the double-click edit of an element's content.
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/elements/textcontent.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/resourcefiles.h"
#include "pageeditor/undokeeper.h"

#include <QFile>

namespace pageeditor {

namespace {

constexpr int kDialogOk = 1;
constexpr int kModeEdit = 1;

// What a content dialog changed: the resource text after the change (gallery list, playlist text), if any.
struct ContentEdit {
    bool changed = false;
    QString before;
    QString after;
};

// A list file the dialog may rewrite: the element's own when it lies in the work folder and can be read,
// else a new one in PageEditorResFolder holding what could be read (the old file is never written). A new
// file the user cancels is removed again.
struct ListFile {
    QString path;
    bool copied = false;
};

ListFile editableListFile(EditContext& context, const QString& path, bool gallery)
{
    if (IsInsideWorkFolder(path) && !UnreadableListFile(path, gallery))
        return { path, false };
    const QString copy = NewResourceFile(gallery ? QStringLiteral("gal_") : QStringLiteral("playlist"),
        context.adapter.chapter(), context.adapter.page());
    if (copy.isEmpty())
        return { QString(), false };
    if (gallery) {
        WriteGalleryXml(ReadGalleryFileList(path), copy);
    } else {
        // Text that is no playlist comes back empty and is not written, so the dialog then starts
        // from the new file as NewResourceFile left it.
        const QString text = ReadPlaylistXmlText(path);
        if (!text.isEmpty())
            WriteXmlTextToFile(text, copy);
    }
    return { copy, true };
}

// A gallery's picture list or a music element's playlist, edited in its dialog through a file that may be
// written; the list before and after travel with the undo step.
ContentEdit editListFile(EditContext& context, core::TBaseElem& element)
{
    auto* gallery = dynamic_cast<core::Tgal*>(&element);
    // The caller passes a Tgal or a Tsnds and nothing else: sounds is used untested wherever
    // gallery is null.
    auto* sounds = dynamic_cast<core::Tsnds*>(&element);
    const QString current = gallery ? gallery->xml() : sounds->src();
    QString (*const read)(const QString&) = gallery ? ReadGalleryFileList : ReadPlaylistXmlText;
    ContentEdit edit;
    // Read before the dialog opens, since a list edited in place is rewritten under the same path
    // and its old text would then be gone.
    edit.before = read(current);
    const ListFile file = editableListFile(context, current, gallery);
    QString path = file.path;
    const int result = path.isEmpty() ? 0
        : gallery                     ? context.dialogs.AddGallery(path, kModeEdit)
                                      : context.dialogs.MusicList(path, kModeEdit);
    if (result != kDialogOk) {
        if (file.copied)
            QFile::remove(file.path);
        return edit;
    }
    if (gallery)
        gallery->Setxml(path);
    else
        sounds->Setsrc(path);
    edit.after = read(path);
    // OK counts as a change even when both texts are equal; EditTextContent, by contrast, compares
    // first.
    edit.changed = true;
    return edit;
}

// The file type picks the dialog, and the image is written only after the choice has passed its
// checks, so a cancel or a missing file leaves it as it was.
ContentEdit editImage(EditContext& context, core::Timg& image)
{
    // An image may have no source yet; the dialog then starts empty, and a Tsrc is added only once
    // a choice is accepted.
    core::Tsrc* source = image.GetSrc(0);
    QString path = source ? source->nodevalue() : QString();
    const int type = image.filetype();
    int result = 0;
    if (type == 1)
        result = context.dialogs.AddSwf(path, kModeEdit);
    else if (type == 2 || type == 3)
        result = context.dialogs.AddOnlineMedia(type == 2 ? 1 : 0, path, kModeEdit);
    else
        result = context.dialogs.AddMedia(0, path, kModeEdit);
    if (result != kDialogOk)
        return {};
    // Types 2 and 3 hold an online value, not a file path, so they skip the test on disk.
    if ((type == 0 || type == 1 || type == 4) && ChosenFileMissing(path)) {
        WarnMissingFile(context.dialogs, path);
        return {};
    }
    // A picture may turn into a GIF and back: type 0 with a chosen "cat.GIF" becomes 4, type 4
    // with "cat.png" becomes 0. The other types stay.
    if (type == 0 || type == 4)
        image.Setfiletype(path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? 4 : 0);
    if (!source) {
        image.AddSrc(std::make_unique<core::Tsrc>());
        source = image.GetSrc(0);
    }
    source->Setnodevalue(path);
    // Both texts stay empty as no list file is involved; EditElement then passes false for the
    // flag that goes with the after text.
    return { true, {}, {} };
}

ContentEdit editVideo(EditContext& context, core::Tvid& video)
{
    QString value = video.src();
    // Vimeo is a Tvid too, so both share src, but only the plain video's value is a path that can
    // be missing on disk.
    const bool vimeo = video.Is<core::Tvim>();
    const int result
        = vimeo ? context.dialogs.AddOnlineMedia(2, value, kModeEdit) : context.dialogs.AddMedia(4, value, kModeEdit);
    if (result != kDialogOk)
        return {};
    if (!vimeo && ChosenFileMissing(value)) {
        WarnMissingFile(context.dialogs, value);
        return {};
    }
    video.Setsrc(value);
    return { true, {}, {} };
}

} // namespace

// Index 0 is the page picture, so an element moves only within 1 to Count() - 1. With five entries
// top is 4: command 2 takes index 3 to 4, and index 4 stays there without a move being sent.
int ChangeElementLayer(PageEditorAdapter& adapter, int index, int command)
{
    const core::Tpage* page = adapter.openPage();
    if (!page || index < 1 || index >= page->Count())
        return index;
    const int top = page->Count() - 1;
    int to = index;
    switch (command) {
    case 0:
        to = top;
        break;
    case 1:
        to = 1;
        break;
    case 2:
        to = std::min(index + 1, top);
        break;
    case 3:
        to = std::max(index - 1, 1);
        break;
    default: // nothing may go under the page picture
        return index;
    }
    if (to == index)
        return index;
    adapter.SendMove(index, to);
    return to;
}

// Works on copies of the texts and writes them back only when OK was pressed and something
// differs. It takes no undo snapshot itself; EditElement does that around the call.
TextContentEdit EditTextContent(EditContext& context, int index)
{
    auto* text = OpenElementAs<core::Ttxt>(context.adapter, index);
    if (!text)
        return {};
    auto* dynamic = dynamic_cast<core::Tdytxt*>(text);
    const bool twoFields = dynamic && IsIntroductionStyle(StylePathOf(*dynamic, dynamic->src()));
    QString first = text->content();
    QString second = twoFields ? dynamic->content2() : QString();
    if (context.dialogs.AddText(first, second, twoFields ? 1 : 0, kModeEdit) != kDialogOk)
        return {};
    const bool changed = first != text->content() || (twoFields && second != dynamic->content2());
    if (!changed)
        return {};
    text->Setcontent(first);
    if (twoFields)
        dynamic->Setcontent2(second);
    return { true, text->GetXml() };
}

bool EditElement(EditContext& context, int index)
{
    core::TBaseElem* element = OpenElement(context.adapter, index);
    const core::Tpage* page = context.adapter.openPage();
    if (!element || !page)
        return false;
    // Cloned before the dialogs run, because the edit functions write straight into the open page;
    // a later copy would already hold the new content.
    const std::unique_ptr<core::Tpage> before = ClonePage(*page);
    ContentEdit edit;
    if (element->Is<core::Ttxt>()) {
        edit.changed = EditTextContent(context, index).changed;
    } else if (auto* image = dynamic_cast<core::Timg*>(element)) {
        edit = editImage(context, *image);
    } else if (element->Is<core::Tgal>() || element->Is<core::Tsnds>()) {
        edit = editListFile(context, *element);
    } else if (auto* video = dynamic_cast<core::Tvid*>(element)) {
        edit = editVideo(context, *video);
    }
    // A kind with no branch above, such as a shape, also ends here, so it leaves no undo step and
    // sends nothing.
    if (!edit.changed)
        return false;
    SnapshotPage(context.adapter, *before, edit.before);
    context.adapter.SendModify(element->GetXml(), index, edit.after, !edit.after.isEmpty(), edit.before);
    return true;
}

} // namespace pageeditor
