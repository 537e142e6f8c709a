/*
 * Stores an edited click action and its mouse-enter effect in an element of the open page. The old
 * values are kept aside first, the new ones are copied in, and a changed picture or track list is
 * then written to its file. The undo step comes last, so it records the action as it finally
 * stands. The order matters because the target is overwritten in place and both the list
 * comparison and the undo step need its former values.
 */
#include "core/book/action.h"
#include "core/book/baseelem.h"
#include "core/book/effects.h"
#include "core/book/page.h"
#include "pageeditor/dialogs/actionfields.h"
#include "pageeditor/elements/editordialogs.h"
#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/elements/elementsupport.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/resourcefiles.h"

#include <QFileInfo>
#include <QStringList>

namespace pageeditor {

namespace {

// These two action kinds keep their list in a separate file; the others write no list file here.
constexpr int kMusicAction = 8;
constexpr int kGalleryAction = 10;

// The eight working values in JoinActionValues order; a placeholder word stands for an empty value.
void takeWorkingValues(const QString& joined, core::Taction& action)
{
    // Empty text means no working values were passed, so those just copied from the action stay.
    if (joined.isEmpty())
        return;
    static const char* const placeholders[]
        = { "Video", "Music", "SWF", "Gallery", "GalleryFile", "VideoGUI", "MusicGUI", "MusicXML" };
    const QStringList items = joined.split(u'*');
    // A placeholder counts at its own position alone: "Video*a.mp3*SWF" gives an empty Video,
    // "a.mp3" for Music and an empty SWF. Positions past the end of the text read as empty too.
    auto item = [&](int i) {
        const QString value = items.value(i);
        return value == QLatin1String(placeholders[i]) ? QString() : value;
    };
    action.SetVideo(item(0));
    action.SetMusic(item(1));
    action.SetSWF(item(2));
    action.SetGallery(item(3));
    action.SetGalleryFile(item(4));
    action.SetVideoGUI(item(5));
    action.SetMusicGUI(item(6));
    // Unlike the seven values before it, an empty MusicXML does not overwrite, so the element
    // keeps its present playlist file.
    if (!item(7).isEmpty())
        action.SetMusicXML(item(7));
}

// The file an action's list goes to: its old one where that may be written, else a new one.
QString actionListFile(EditContext& context, const QString& old, const QString& prefix, bool gallery)
{
    // An unreadable old list is not written over; the new list gets a fresh file named for the
    // chapter and page.
    if (old.isEmpty() || UnreadableListFile(old, gallery))
        return NewResourceFile(prefix, context.adapter.chapter(), context.adapter.page());
    return ResourceWritePath(old, QFileInfo(old).fileName());
}

} // namespace

void ActionChanged(EditContext& context, int index, const core::Teffmenter& effect, const core::Taction& action,
    const QString& workingValues)
{
    auto* element = OpenElementAs<core::TActionElem>(context.adapter, index);
    if (!element)
        return;
    core::Taction& target = *element->action();
    // Copies, not references: the assignments below change the target, and these are what the new
    // lists are compared with.
    const QString oldGalxml = target.galxml();
    const QString oldGallery = target.Gallery();
    const QString oldMusic = target.Music();
    const QString oldMusicXml = target.MusicXML();
    const QString before = JoinActionValues(&target);
    // Must run before the first change to the element, so that the snapshot holds the old state.
    SnapshotOpenPage(context.adapter, before);

    element->effmenter()->Assign(effect);
    // The playlist file stays the element's own: step 5 decides where a new list goes.
    CopyActionWithWorkingValues(action, target, false);
    // Runs after the copy, so values in the joined text win over those of the action.
    takeWorkingValues(workingValues, target);

    // An unchanged or emptied list writes nothing. The file is linked to the action after a
    // successful write, and on failure the warning names the old file when no new path could be
    // found.
    if (target.actionid() == kGalleryAction && !target.Gallery().isEmpty() && target.Gallery() != oldGallery) {
        const QString file = actionListFile(context, oldGalxml, QStringLiteral("Aigal_"), true);
        if (!file.isEmpty() && WriteGalleryXml(target.Gallery(), file))
            target.Setgalxml(file);
        else
            WarnWriteFailed(context.dialogs, file.isEmpty() ? oldGalxml : file);
    }
    // Compared with the music held before the copy; a change of skin alone does not rewrite the
    // playlist.
    if (target.actionid() == kMusicAction && !target.Music().isEmpty() && target.Music() != oldMusic) {
        const QString file = actionListFile(context, oldMusicXml, QStringLiteral("Aimusic_"), false);
        if (!file.isEmpty() && WritePlaylistXml(target.Music(), PlaylistSkinFromGui(target.gui()), file)) {
            // The playlist is both what the action plays and its working file, so both fields get
            // the same path.
            target.Setsrc(file);
            target.SetMusicXML(file);
        } else {
            WarnWriteFailed(context.dialogs, file.isEmpty() ? oldMusicXml : file);
        }
    }
    // Joined again here, after the list files are settled, so the new values include a MusicXML
    // set above.
    if (context.adapter.recordUndo()) {
        if (const core::Tpage* page = context.adapter.openPage())
            context.adapter.undo().SaveUndoStep(*page, UndoKind::Action, context.adapter.chapter(),
                JoinActionValues(&target), 0, index, context.adapter.page(), before);
    }
}

} // namespace pageeditor
