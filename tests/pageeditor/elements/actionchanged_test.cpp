/*
 * Checks what ActionChanged leaves behind when an element gets a new click action: the action and
 * effect on the element, the list files in the resource folder and the undo steps. The tests on
 * list files read the results directly from ElementsFixture, while the last one runs in a whole
 * session and really undoes and redoes. Start states are written straight into the element's
 * action, but the change under test is made on a separate action, so the element holds its old
 * values until the call.
 */
#include "elementsfixture.h"
#include "../sessionfixture.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "pageeditor/dialogs/actionfields.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;

namespace {

// Returns the element's live action, so writing through it changes the page at once, without
// ActionChanged. The reference cast throws std::bad_cast if the element is of a kind that has no
// action.
core::Taction& actionOf(ElementsFixture& f, int index)
{
    return *dynamic_cast<core::TActionElem&>(*f.page().GetElement(index)).action();
}

int addPicture(ElementsFixture& f)
{
    auto picture = std::make_unique<core::Timg>();
    picture->Setcaption(QStringLiteral("image"));
    return f.page().AddElement(std::move(picture));
}

// The edited action as the click-action editor hands it over: a copy of the element's with the user's changes.
std::unique_ptr<core::Taction> edited(ElementsFixture& f, int index, const std::function<void(core::Taction&)>& change)
{
    auto action = std::make_unique<core::Taction>();
    CopyActionWithWorkingValues(actionOf(f, index), *action, true);
    change(*action);
    return action;
}

} // namespace

TEST(ActionChanged, ListsAreWrittenToTheActionsFilesAndTheStepCarriesBothTexts)
{
    // galxml and musicXml name the file the action must point to, and an empty string means that
    // property must be empty. files is everything resourceFiles() must list, joined by spaces, so
    // a surplus file fails the row too.
    struct Case {
        const char* what;
        std::function<void(core::Taction&)> before; // the element's action at the start
        std::function<void(core::Taction&)> change;
        // Values handed over beside the action, separated by *. In the one row that uses them the
        // fourth, c.jpg, is the picture list, and the action itself has no gallery set.
        QString workingValues;
        const char* galxml; // the files afterwards, relative to the resource folder
        const char* musicXml;
        const char* files;
    };
    const Case cases[] = {
        { "a new gallery gets a new file", {},
            [](core::Taction& a) {
                a.Setactionid(10);
                a.SetGallery(QStringLiteral("a.jpg|b.jpg"));
            },
            {}, "Aigal_1_0.xml", "", "Aigal_1_0.xml" },
        { "the gallery list given as working values", {}, [](core::Taction& a) { a.Setactionid(10); },
            QStringLiteral("Video*Music*SWF*c.jpg*GalleryFile*VideoGUI*MusicGUI*MusicXML"), "Aigal_1_0.xml", "",
            "Aigal_1_0.xml" },
        { "a changed gallery rewrites its file",
            [](core::Taction& a) {
                // The action already names a file, so mine.xml is rewritten and no Aigal file may
                // appear beside it.
                a.Setactionid(10);
                a.Setgalxml(PageEditorResFolder + "mine.xml");
                a.SetGallery(QStringLiteral("a.jpg"));
            },
            [](core::Taction& a) { a.SetGallery(QStringLiteral("a.jpg|b.jpg")); }, {}, "mine.xml", "", "mine.xml" },
        { "the same gallery writes nothing",
            [](core::Taction& a) {
                // The start state has a gallery but no file. As the list stays the same, no file
                // is made and galxml stays empty.
                a.Setactionid(10);
                a.SetGallery(QStringLiteral("a.jpg"));
            },
            [](core::Taction&) {}, {}, "", "", "" },
        { "a new music list: a playlist for the skin without _mini", {},
            [](core::Taction& a) {
                // The action's skin is skin1_mini.swf, but the playlist must name
                // /e/snds/skin1.swf; the checks below look for exactly that in the file.
                a.Setactionid(8);
                a.Setgui(QStringLiteral("/e/snds/skin1_mini.swf"));
                a.SetMusic(QStringLiteral("/m/a.mp3"));
            },
            {}, "", "Aimusic_1_0.xml", "Aimusic_1_0.xml" },
        { "music list on another kind of action writes nothing", {},
            [](core::Taction& a) {
                // The same music list as in the row above under another action id: no playlist and
                // no path may result, so the id decides and not the presence of a list.
                a.Setactionid(2);
                a.SetMusic(QStringLiteral("/m/a.mp3"));
            },
            {}, "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        const int index = addPicture(f);
        if (c.before) {
            c.before(actionOf(f, index));
            // Where the row starts with a named file, that file must exist with the old list, so
            // the change has something to rewrite.
            if (!actionOf(f, index).galxml().isEmpty())
                WriteGalleryXml(actionOf(f, index).Gallery(), actionOf(f, index).galxml());
        }
        // Taken after the row's setup and before the call, because ActionChanged replaces the
        // values this text preserves.
        const QString before = JoinActionValues(&actionOf(f, index));
        core::Teffmenter effect;
        effect.Setid(2);
        ActionChanged(f.context, index, effect, *edited(f, index, c.change), c.workingValues);

        const core::Taction& action = actionOf(f, index);
        EXPECT_EQ(action.galxml(), *c.galxml ? PageEditorResFolder + c.galxml : QString());
        EXPECT_EQ(action.MusicXML(), *c.musicXml ? PageEditorResFolder + c.musicXml : QString());
        EXPECT_EQ(f.resourceFiles().join(u' '), QString::fromLatin1(c.files));
        // Comparing the file with the action's own list also covers the row whose list came in
        // through the working values: it must have reached both places.
        if (*c.galxml) {
            EXPECT_EQ(ReadGalleryFileList(action.galxml()), action.Gallery());
        }
        if (*c.musicXml) {
            // The playlist path is kept twice, in src and in MusicXML, and both must name the same
            // file.
            EXPECT_EQ(action.src(), action.MusicXML());
            const QString playlist = ReadPlaylistXmlText(action.MusicXML());
            EXPECT_TRUE(playlist.contains(QLatin1String("skin=\"/e/snds/skin1.swf\""))) << playlist.toStdString();
            EXPECT_TRUE(playlist.contains(QLatin1String("/m/a.mp3")));
        }
        EXPECT_EQ(dynamic_cast<core::TActionElem&>(*f.page().GetElement(index)).effmenter()->id(), 2);
        EXPECT_TRUE(f.movie.calls.isEmpty()) << "the window shows the element again";
        // Two steps in every row, even where no file is written: first the state before the
        // change, then the action step with the texts from both sides of it, which undo and redo
        // need.
        ASSERT_EQ(f.undo.count(), 2);
        EXPECT_EQ(f.undo.step(0).text(), before);
        EXPECT_EQ(f.lastKind(), UndoKind::Action);
        EXPECT_EQ(f.undo.step(1).element(), index);
        EXPECT_EQ(f.undo.step(1).beforeText(), before);
        EXPECT_EQ(f.undo.step(1).text(), JoinActionValues(&action));
    }
}

// Both pictures lead to the name Aigal_1_0.xml although their indexes differ. The second must get
// (1) before the extension, or it would overwrite the list of the first.
TEST(ActionChanged, NewActionFilesAreMadeUnique)
{
    ElementsFixture f;
    const int first = addPicture(f);
    const int second = addPicture(f);
    for (int index : { first, second }) {
        ActionChanged(f.context, index, core::Teffmenter(),
            *edited(f, index,
                [](core::Taction& a) {
                    a.Setactionid(10);
                    a.SetGallery(QStringLiteral("a.jpg"));
                }),
            QString());
    }
    EXPECT_EQ(actionOf(f, first).galxml(), PageEditorResFolder + "Aigal_1_0.xml");
    EXPECT_EQ(actionOf(f, second).galxml(), PageEditorResFolder + "Aigal_1_0(1).xml");
}

TEST(ActionChanged, AnUnreadableListFileIsKept)
{
    ElementsFixture f;
    const int index = addPicture(f);
    // The XML breaks off inside a tag, so the old list can't be read. The new list must then go to
    // a fresh file, the action must point there, and the broken file must keep its bytes.
    const QString broken = f.file(QStringLiteral("work/PageEditor/mine.xml"), "<TGallery><photo");
    actionOf(f, index).Setactionid(10);
    actionOf(f, index).Setgalxml(broken);
    ActionChanged(f.context, index, core::Teffmenter(),
        *edited(f, index, [](core::Taction& a) { a.SetGallery(QStringLiteral("a.jpg")); }), QString());
    EXPECT_EQ(testsupport::ReadFile(broken), QByteArray("<TGallery><photo"));
    EXPECT_EQ(actionOf(f, index).galxml(), PageEditorResFolder + "Aigal_1_0.xml");
    EXPECT_EQ(ReadGalleryFileList(actionOf(f, index).galxml()), QStringLiteral("a.jpg"));
}

namespace {

// An action change needs no dialog.
class UndoNoDialogs : public EditorDialogs {
public:
    // EditContext takes a dialogs object, so one has to exist. Each question gets the same fixed
    // answer and the text arguments are left as they came.
    int AddText(QString&, QString&, int, int) override { return 2; }
    int AddMedia(int, QString&, int) override { return 2; }
    int AddGallery(QString&, int) override { return 2; }
    int AddOnlineMedia(int, QString&, int) override { return 2; }
    int AddSwf(QString&, int) override { return 2; }
    int MusicList(QString&, int) override { return 2; }
    void Warn(const QString&) override { }
};

// Puts the fields an undo must restore into one text, so a whole state is compared at once. A null
// pointer or an element without an action gives "no element", because the pointer cast yields null
// for both.
QString UndoneActionShape(const core::Tpage& page, int element)
{
    const auto* item = dynamic_cast<const core::TActionElem*>(page.GetElement(element));
    if (!item)
        return QStringLiteral("no element");
    const core::Taction& a = *item->action();
    return QStringLiteral("%1 page %2 url %3 target %4 effect %5")
        .arg(a.actionid())
        .arg(a.page())
        .arg(a.url(), a.target())
        .arg(item->effmenter()->id());
}

} // namespace

TEST(ActionChanged, UndoAndRedoBringBackTheWholeAction)
{
    editortest::SessionFixture f;
    f.openWithTexts({ "a", "b" });
    UndoNoDialogs dialogs;
    EditContext context { f.adapter, dialogs };
    // The untouched state, taken from element 2. It is expected again after both undos, and also
    // for element 1 at the end, since both texts start with the same action.
    const QString none = UndoneActionShape(f.openPage(), 2);
    core::Taction toPage;
    toPage.Setactionid(1);
    toPage.Setpage(5);
    ActionChanged(context, 2, core::Teffmenter(), toPage, QString());
    const QString first = UndoneActionShape(f.openPage(), 2);
    // A fresh action, not a copy of the first one, so the page must go back to 0. A 5 left over
    // from the first change would show in the text asserted below.
    core::Taction link;
    link.Setactionid(2);
    link.Seturl(QStringLiteral("https://example.org/"));
    link.Settarget(QStringLiteral("_self"));
    core::Teffmenter glow;
    glow.Setid(3);
    ActionChanged(context, 2, glow, link, QString());
    const QString second = UndoneActionShape(f.openPage(), 2);
    ASSERT_EQ(second, QStringLiteral("2 page 0 url https://example.org/ target _self effect 3"));

    // The state expected after each call: the undos lead from second to first and then to none,
    // the redos forward again. Two changes were made, so canUndo must be false after the second
    // undo.
    const QStringList expected = { first, none, first, second };
    QStringList seen;
    f.session.Undo();
    seen << UndoneActionShape(f.openPage(), 2);
    f.session.Undo();
    seen << UndoneActionShape(f.openPage(), 2);
    EXPECT_FALSE(f.session.canUndo());
    f.session.Redo();
    seen << UndoneActionShape(f.openPage(), 2);
    f.session.Redo();
    seen << UndoneActionShape(f.openPage(), 2);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(UndoneActionShape(f.openPage(), 1), none) << "the other element is untouched";
    // Undo and redo must leave the element they changed selected.
    EXPECT_EQ(f.view.selection, 2);
}
