/*
 * Checks that the editor leaves no traces when an insertion or edit is refused or cancelled, and
 * that it does not overwrite list files it cannot read or that lie outside the work folder. Each
 * test builds an ElementsFixture, queues dialog answers, calls the editor, then compares the page,
 * the files on disk and, where it matters, the movie log and undo history. An edit that starts
 * from such a list file goes to a new file in the work folder's PageEditor folder, and the element
 * is pointed to it.
 */
#include "elementsfixture.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;
using Answer = elementstest::ScriptedDialogs::Answer;

// What a refused insertion leaves: the page as it was, no step, no request, no file.
TEST(ElementErrors, RefusedInsertionsChangeNothing)
{
    struct Case {
        const char* what;
        EditorTool tool;
        QList<Answer> answers;
        const char* warning; // a part of the message, empty for none
        const char* dialogs; // the dialogs asked
        // Runs after the fixture has set its styles and before the insertion, which is how a case
        // takes a style or file away.
        std::function<void(ElementsFixture&)> before = {};
    };
    // A warning with an empty dialogs column means the tool gave up before asking: a missing style
    // or stock picture is found first, and a queued answer stays unused. Where the bad path comes
    // out of the dialog, the dialog is logged and the refusal follows. A cancel is silent, so its
    // warning is empty.
    const Case cases[] = {
        { "no gallery style chosen", EditorTool::Gallery, { { 1, "", "", "p.jpg" } }, "gallery style", "",
            [](ElementsFixture&) { GalleryStyle.clear(); } },
        { "the gallery style's file is gone", EditorTool::Gallery, { { 1, "", "", "p.jpg" } }, "gallery style", "",
            [](ElementsFixture& f) { QFile::remove(GalleryStyle); } },
        { "no video skin chosen", EditorTool::Video, { { 1, "https://example.org/v.mp4" } }, "video player skin", "",
            [](ElementsFixture&) { VideoSkin.clear(); } },
        { "the chosen picture deleted before the insertion", EditorTool::Image, { { 1, "<root>gone.png" } },
            "does not exist", "AddMedia 0 0" },
        { "the chosen SWF deleted", EditorTool::SWF, { { 1, "<root>gone.swf" } }, "does not exist", "AddSwf 0" },
        { "the chosen video file deleted", EditorTool::Video, { { 1, "<root>gone.mp4" } }, "does not exist",
            "AddMedia 4 0" },
        { "a stock picture deleted", EditorTool::Image, {}, "does not exist", "",
            [](ElementsFixture& f) { StockImagePath = f.sandbox.root() + "elements/image/shop/gone.png"; } },
        { "the gallery file the dialog named is missing", EditorTool::Gallery,
            { { 1, "<root>elsewhere/g.xml", "", "p.jpg" } }, "does not exist", "AddGallery 0" },
        { "the playlist the dialog named is missing", EditorTool::Music,
            { { 1, "<root>elsewhere/p.xml", "", "/m/a.mp3" } }, "does not exist", "MusicList 0" },
        { "text cancelled", EditorTool::PlainTXT, { { 2 } }, "", "AddText 0 0" },
        { "dynamic text cancelled", EditorTool::DynamicTXT, { { 2 } }, "", "AddText 0 0" },
        { "bubble cancelled", EditorTool::Bubbles, { { 2 } }, "", "AddText 0 0" },
        { "picture cancelled", EditorTool::Image, { { 2 } }, "", "AddMedia 0 0" },
        { "gallery cancelled after its dialog wrote the file", EditorTool::Gallery, { { 2, "", "", "p.jpg", true } },
            "", "AddGallery 0" },
        { "Flickr cancelled", EditorTool::Flickr, { { 2 } }, "", "AddOnlineMedia 0 0" },
        { "video cancelled", EditorTool::Video, { { 2 } }, "", "AddMedia 4 0" },
        { "YouTube cancelled", EditorTool::YouTube, { { 2 } }, "", "AddOnlineMedia 1 0" },
        { "Vimeo cancelled", EditorTool::Vimeo, { { 2 } }, "", "AddOnlineMedia 2 0" },
        { "music cancelled after its dialog wrote the file", EditorTool::Music, { { 2, "", "", "/m/a.mp3", true } }, "",
            "MusicList 0" },
        { "SWF cancelled", EditorTool::SWF, { { 2 } }, "", "AddSwf 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        if (c.before)
            c.before(f);
        // The cases are const and were written before the sandbox existed, so a copy of each
        // answer gets the real folder in place of the root marker.
        for (Answer a : c.answers) {
            a.value.replace(QLatin1String("<root>"), f.sandbox.root());
            f.dialogs.answers << a;
        }
        EXPECT_EQ(InsertWithTool(f.context, c.tool, elementstest::kBox), -1);
        EXPECT_EQ(f.dialogs.calls.join(u';'), QString::fromLatin1(c.dialogs));
        if (*c.warning) {
            ASSERT_EQ(f.dialogs.warnings.size(), 1);
            EXPECT_TRUE(f.dialogs.warnings.first().contains(QLatin1String(c.warning)))
                << f.dialogs.warnings.first().toStdString();
        } else {
            EXPECT_TRUE(f.dialogs.warnings.isEmpty());
        }
        // The one element left is the page picture at index 0.
        EXPECT_EQ(f.page().Count(), 1);
        EXPECT_TRUE(f.movie.calls.isEmpty());
        EXPECT_EQ(f.undo.count(), 0);
        // The two cases with writeOnCancel are the hard ones: their dialog did write a list to the
        // path it was offered, so the cancel has to remove that file again.
        EXPECT_TRUE(f.resourceFiles().isEmpty()) << f.resourceFiles().join(u' ').toStdString();
    }
}

// An unreadable list counts as empty when read, but must not be lost when its element is edited:
// the first half checks the reading, the second that edits are written elsewhere.
TEST(ElementErrors, MissingOrMalformedListFilesReadAsEmpty)
{
    ElementsFixture f;
    // Cut off inside a tag, so it exists but does not parse; none.xml in the loop below is never
    // created. Both must read alike.
    const QString broken = f.file(QStringLiteral("work/PageEditor/broken.xml"), "<playlist><music");
    for (const QString& file : { f.sandbox.root() + "work/PageEditor/none.xml", broken }) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(ReadPlaylistXmlText(file), QString());
        EXPECT_EQ(ReadGalleryFileList(file), QString());
        core::Tsnds sounds;
        sounds.Setsrc(file);
        const MediaFrameValues values = LoadMediaValues(sounds);
        EXPECT_FALSE(values.playEnter);
        EXPECT_FALSE(values.playRandom);
        EXPECT_EQ(values.stylePath, QString());
    }
    EXPECT_EQ(testsupport::ReadFile(broken), QByteArray("<playlist><music")) << "reading never repairs the file";

    // Changed settings go to a new playlist: the unreadable one is kept for whoever can mend it.
    auto sounds = std::make_unique<core::Tsnds>();
    sounds->Setsrc(broken);
    const int index = f.page().AddElement(std::move(sounds));
    // The values are loaded first and one switch is changed, so the edit starts from the empty
    // reading checked above. The random switch shows up in the new file as playmode 2.
    MediaFrameValues values = LoadMediaValues(*f.page().GetElement(index));
    values.playRandom = true;
    ApplyMusicFrame(f.context, index, values);
    EXPECT_EQ(testsupport::ReadFile(broken), QByteArray("<playlist><music"));
    // The element now names a file of the resource folder, called after chapter 1 and page 0, and
    // the step is of the Resource kind.
    const QString now = dynamic_cast<core::Tsnds*>(f.page().GetElement(index))->src();
    EXPECT_EQ(now, PageEditorResFolder + "playlist1_0.xml");
    EXPECT_TRUE(ReadPlaylistXmlText(now).contains(QLatin1String("playmode=\"2\""))) << now.toStdString();
    EXPECT_EQ(f.lastKind(), UndoKind::Resource);

    // So does a gallery edited over an unreadable list file.
    const QString brokenGallery = f.file(QStringLiteral("work/PageEditor/gal_broken.xml"), "<TGallery><photo");
    auto gallery = std::make_unique<core::Tgal>();
    gallery->Setxml(brokenGallery);
    const int galleryIndex = f.page().AddElement(std::move(gallery));
    // No path in the answer, so the scripted dialog writes to the path it was offered. Had
    // EditElement offered gal_broken.xml, that file would be overwritten here and the check below
    // would fail.
    f.dialogs.answers = { { 1, "", "", "a.jpg" } };
    EXPECT_TRUE(EditElement(f.context, galleryIndex));
    EXPECT_EQ(testsupport::ReadFile(brokenGallery), QByteArray("<TGallery><photo"));
    EXPECT_EQ(dynamic_cast<core::Tgal*>(f.page().GetElement(galleryIndex))->xml(), PageEditorResFolder + "gal_1_0.xml");
}

// Project files may name list files anywhere; the editor never writes those and repoints the element instead.
TEST(ElementErrors, FilesOutsideTheWorkFolderStayUntouched)
{
    ElementsFixture f;
    const QString outsideGallery = f.file(QStringLiteral("elsewhere/gallery.xml"),
        "<?xml version=\"1.0\"?>\n<TGallery><photo filename=\"old.jpg\"/></TGallery>\n");
    const QString outsidePlaylist = f.file(QStringLiteral("elsewhere/playlist.xml"),
        "<?xml version=\"1.0\"?>\n<Tplaylist loopmode=\"1\" playmode=\"1\"/>\n");
    // Taken before any edit, so the comparison at the end is byte for byte.
    const QByteArray galleryBytes = testsupport::ReadFile(outsideGallery);
    const QByteArray playlistBytes = testsupport::ReadFile(outsidePlaylist);

    auto gallery = std::make_unique<core::Tgal>();
    gallery->Setxml(outsideGallery);
    const int galleryIndex = f.page().AddElement(std::move(gallery));
    auto sounds = std::make_unique<core::Tsnds>();
    sounds->Setsrc(outsidePlaylist);
    const int soundsIndex = f.page().AddElement(std::move(sounds));
    auto picture = std::make_unique<core::Timg>();
    // One picture whose click action names both outside files, so the action's gallery and its
    // music can be edited in turn.
    picture->action()->Setactionid(10);
    picture->action()->Setgalxml(outsideGallery);
    picture->action()->SetGallery(QStringLiteral("old.jpg"));
    picture->action()->Setgui(QStringLiteral("/e/skin1_mini.swf"));
    picture->action()->SetMusicXML(outsidePlaylist);
    const int pictureIndex = f.page().AddElement(std::move(picture));

    // The gallery edit and the music settings.
    f.dialogs.answers = { { 1, "", "", "new.jpg" } };
    // The dialog gets a path inside the resource folder although the element names the outside
    // file, and since the answer has no path of its own, new.jpg is written there.
    EXPECT_TRUE(EditElement(f.context, galleryIndex));
    EXPECT_EQ(f.dialogs.offered.value(0), PageEditorResFolder + "gal_1_0.xml") << "a copy is edited";
    MediaFrameValues music = LoadMediaValues(*f.page().GetElement(soundsIndex));
    music.loopMode = 2;
    ApplyMusicFrame(f.context, soundsIndex, music);
    // The click action's gallery, then its music, each edited from what the element holds.
    auto* element = dynamic_cast<core::Timg*>(f.page().GetElement(pictureIndex));
    core::Taction action;
    action.Assign(*element->action());
    action.SetGallery(QStringLiteral("a.jpg|b.jpg"));
    ActionChanged(f.context, pictureIndex, core::Teffmenter(), action, QString());
    // Copied from the element again, because the first ActionChanged has changed it: the second
    // edit must start from the repointed gallery.
    action.Assign(*element->action());
    action.SetGallery(element->action()->Gallery());
    action.Setactionid(8);
    action.SetMusic(QStringLiteral("/m/a.mp3"));
    ActionChanged(f.context, pictureIndex, core::Teffmenter(), action, QString());

    EXPECT_EQ(testsupport::ReadFile(outsideGallery), galleryBytes);
    EXPECT_EQ(testsupport::ReadFile(outsidePlaylist), playlistBytes);
    const auto* editedGallery = dynamic_cast<core::Tgal*>(f.page().GetElement(galleryIndex));
    const auto* editedSounds = dynamic_cast<core::Tsnds*>(f.page().GetElement(soundsIndex));
    // The element pointer was fetched before the two ActionChanged calls and is read again here,
    // so the test also counts on the element being edited in place.
    const core::Taction* editedAction = element->action();
    EXPECT_EQ(ReadGalleryFileList(editedGallery->xml()), QStringLiteral("new.jpg"));
    EXPECT_TRUE(IsInsideWorkFolder(editedSounds->src())) << editedSounds->src().toStdString();
    EXPECT_TRUE(ReadPlaylistXmlText(editedSounds->src()).contains(QLatin1String("loopmode=\"2\"")));
    EXPECT_EQ(ReadGalleryFileList(editedAction->galxml()), QStringLiteral("a.jpg|b.jpg"));
    EXPECT_TRUE(IsInsideWorkFolder(editedAction->galxml())) << editedAction->galxml().toStdString();
    // After the music edit src and MusicXML name the same playlist, the one inside the work
    // folder.
    EXPECT_EQ(editedAction->src(), editedAction->MusicXML());
    EXPECT_TRUE(IsInsideWorkFolder(editedAction->MusicXML())) << editedAction->MusicXML().toStdString();
    EXPECT_TRUE(f.dialogs.warnings.isEmpty()) << f.dialogs.warnings.join(u'\n').toStdString();
}

// A dialog cancelled on an element with an outside file leaves neither a change nor the copy it was offered.
TEST(ElementErrors, CancelledEditOfAnOutsideListLeavesNoCopy)
{
    ElementsFixture f;
    const QString outside = f.file(QStringLiteral("elsewhere/gallery.xml"),
        "<?xml version=\"1.0\"?>\n<TGallery><photo filename=\"old.jpg\"/></TGallery>\n");
    auto gallery = std::make_unique<core::Tgal>();
    gallery->Setxml(outside);
    const int index = f.page().AddElement(std::move(gallery));
    // A cancel without writeOnCancel, so the dialog itself wrote nothing: a file found in the
    // resource folder afterwards could only be a copy made for the dialog.
    f.dialogs.answers = { { 2 } };
    EXPECT_FALSE(EditElement(f.context, index));
    // The element must still name the outside file; a gal_1_0.xml here would point to a copy that
    // is gone.
    EXPECT_EQ(dynamic_cast<core::Tgal*>(f.page().GetElement(index))->xml(), outside);
    EXPECT_TRUE(f.resourceFiles().isEmpty()) << f.resourceFiles().join(u' ').toStdString();
    EXPECT_EQ(f.undo.count(), 0);
    EXPECT_TRUE(f.movie.calls.isEmpty());
}
