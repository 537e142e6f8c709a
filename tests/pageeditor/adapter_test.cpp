/*
 * Drives the page editor's adapter against a recording movie and checks that the movie, the page
 * model and the undo list stay in step. An edit is sent to the movie as a request, changes the
 * page and leaves undo steps, with a snapshot of the page ahead of the first structural change.
 * Later tests cover the text form of an element's action and the XML files it refers to, which may
 * be written only inside the work folder. That folder is a global setting, so it is set before use
 * and reset afterwards.
 */
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include "editorfixture.h"

#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace pageeditor;
using editortest::RecordingMovie;

namespace {

// A loaded page with the adapter bound to a movie. The page starts with one element, the page
// image at index 0, so the first element added gets index 1.
struct AdapterFixture {
    AdapterFixture()
        : book(editortest::MakeBook())
        , adapter(undo)
    {
        // The work folder comes first because the resource folder created next belongs to it.
        SetPageEditorWorkFolder(sandbox.root() + QStringLiteral("work"));
        QDir().mkpath(PageEditorResFolder);
        adapter.SetBook(book.get());
        adapter.BindPageFlash(&movie);
        // EXPECT, because ASSERT returns from the function and can't be used in a constructor.
        EXPECT_TRUE(adapter.SendLoadXml(QStringLiteral("PageEditor.swf"), 1, 0));
        // Loading sends requests of its own. They are dropped so that a test sees only the calls
        // it caused.
        movie.calls.clear();
    }
    // The setting is global and would otherwise still name this sandbox after it is gone. The body
    // runs before the members are destroyed.
    ~AdapterFixture() { SetPageEditorWorkFolder(QString()); }
    core::Tpage& page() { return *adapter.openPage(); }

    testsupport::TestSandbox sandbox;
    std::unique_ptr<core::TBookEx> book;
    // Declared before the adapter, which is constructed with it and so must not outlive it.
    UndoKeeper undo;
    PageEditorAdapter adapter;
    RecordingMovie movie;
};

// Left, top, width and height, which is why the tests expect left=5, height=80 and the position
// @5,6.
const ElementBox kBox { 5, 6, 70, 80 };

} // namespace

TEST(PageEditorAdapter, CreatorsTable)
{
    // One creator call with all that it should leave behind: the request to the movie, the
    // element's class, caption and properties, and the text of the undo step.
    struct Case {
        const char* what;
        std::function<int(PageEditorAdapter&)> create;
        const char* request;
        const char* className;
        const char* caption;
        const char* attributes; // name=value pairs the element must hold
        const char* undoText;
    };
    TextValues text;
    // Text and bubble swap the outer bytes, so 0x0000FF becomes 0xFF0000 = 16711680. Dynamic text
    // keeps it as 255.
    text.color = 0x0000FF; // red in window order
    text.content = QStringLiteral("ä€");
    text.style = QStringLiteral("/e/bubble.swf");
    text.content2 = QStringLiteral("second");
    // The first colour is the border's, the second the fill's. Swapped, 0x8A5D38 becomes 0x385D8A
    // = 3693962 and 0xBD814F becomes 0x4F81BD = 5210557.
    ShapeValues shape { QStringLiteral("/e/None.swf"), 0x8A5D38, 20, 1, 0xBD814F, 0.5 };
    VideoValues video { QStringLiteral("/v/a.mp4"), true, false, true, QStringLiteral("/e/player01.swf"), false };
    // The three image rows share one request and one class. The file type alone decides the
    // caption and the yt property: 2 gives youtube, 4 image and 1 SWF.
    const Case cases[] = {
        { "text swaps the colour", [&](auto& a) { return a.AddTextElement(kBox, text); }, "as_addtxt", "Ttxt", "txt 1",
            "color=16711680 content=ä€ left=5 height=80", "" },
        { "dynamic text keeps the colour", [&](auto& a) { return a.AddDynamicTextElement(kBox, text); }, "as_adddytxt",
            "Tdytxt", "dytxt 1", "color=255 src=/e/bubble.swf srcorg=/e/bubble.swf content2=second", "" },
        { "bubble", [&](auto& a) { return a.AddBubbleTextElement(kBox, text); }, "as_addbutxt", "Tbutxt", "butxt 1",
            "color=16711680 src=/e/bubble.swf", "" },
        { "YouTube image", [&](auto& a) { return a.AddImageElement(kBox, 2, QStringLiteral("abc")); }, "as_addimage",
            "Timg", "youtube 1", "filetype=2 yt=true", "" },
        { "GIF image", [&](auto& a) { return a.AddImageElement(kBox, 4, QStringLiteral("/a.gif")); }, "as_addimage",
            "Timg", "image 1", "filetype=4 yt=false", "" },
        { "SWF", [&](auto& a) { return a.AddImageElement(kBox, 1, QStringLiteral("/a.swf")); }, "as_addimage", "Timg",
            "SWF 1", "filetype=1", "" },
        { "gallery records its list",
            [&](auto& a) {
                // The picture list goes into the undo step's text, while the element holds the
                // style movie and the path of the XML file.
                return a.AddGalleryElement(
                    kBox, QStringLiteral("/e/gal.swf"), QStringLiteral("/w/g.xml"), QStringLiteral("a.jpg|b.jpg"));
            },
            "as_addgal", "Tgal", "gallery 1", "src=/e/gal.swf xml=/w/g.xml", "a.jpg|b.jpg" },
        { "video", [&](auto& a) { return a.AddVideoElement(kBox, video); }, "as_addvid", "Tvid", "Video 1",
            "gui=/e/player01.swf srcorg=/e/player01.swf restart=true autoplay=false", "" },
        { "Vimeo", [&](auto& a) { return a.AddVimeoElement(kBox, QStringLiteral("123")); }, "as_addvimeo", "Tvim",
            "Vimeo 1", "src=123", "" },
        { "shape swaps both colours", [&](auto& a) { return a.AddShapeElement(kBox, shape); }, "as_addshape", "Tarea",
            "Shape 1", "color=5210557 bordercolor=3693962 borderside=20 alpha=0.5", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so the index is 1 and the undo list starts empty each time.
        AdapterFixture f;
        const int index = c.create(f.adapter);
        ASSERT_EQ(index, 1);
        // The movie notes XML arguments as <xml>, so this compares the request and its number of
        // arguments. The content is checked through the properties below.
        EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.request) + QStringLiteral("(<xml>)") });
        const core::TBaseElem* element = f.page().GetElement(1);
        EXPECT_EQ(element->ClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(element->caption(), QString::fromUtf8(c.caption));
        // Pairs are split at blanks, so a value in the table can't contain one. The value is
        // everything after the first equals sign.
        for (const QString& pair : QString::fromUtf8(c.attributes).split(QLatin1Char(' '))) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            EXPECT_EQ(element->PropertyText(name), pair.section(QLatin1Char('='), 1)) << name.toStdString();
        }
        // A snapshot of the page without the element, then the insertion.
        ASSERT_EQ(f.undo.count(), 2);
        EXPECT_EQ(f.undo.step(0).kind(), UndoKind::Snapshot);
        EXPECT_EQ(f.undo.step(0).page().Count(), 1);
        EXPECT_EQ(f.undo.step(1).kind(), UndoKind::Add);
        EXPECT_EQ(f.undo.step(1).element(), 1);
        EXPECT_EQ(f.undo.step(1).text(), QString::fromUtf8(c.undoText));
    }
}

TEST(PageEditorAdapter, CaptionsCountTheElementsAndOneSnapshotPerPage)
{
    AdapterFixture f;
    EXPECT_EQ(f.adapter.AddTextElement(kBox, TextValues()), 1);
    EXPECT_EQ(f.adapter.AddShapeElement(kBox, ShapeValues()), 2);
    // The number in a caption counts all added elements, not those of one class, so the first
    // shape is Shape 2.
    EXPECT_EQ(editortest::PageShape(f.page()), QStringLiteral("Ttxt:txt 1@5,6 Tarea:Shape 2@5,6"));
    // One snapshot and two insertions. The second creation finds the page's snapshot already there
    // and adds none.
    ASSERT_EQ(f.undo.count(), 3);
    EXPECT_EQ(f.undo.step(2).kind(), UndoKind::Add);
}

TEST(PageEditorAdapter, RefusedCreationLeavesTheModelAlone)
{
    AdapterFixture f;
    f.movie.refused << QStringLiteral("as_addtxt");
    QString error;
    EXPECT_EQ(f.adapter.AddTextElement(kBox, TextValues(), &error), -1);
    EXPECT_EQ(error, QStringLiteral("refused"));
    // The movie's refusal leaves only the page image, and not even the snapshot is kept in the
    // undo list.
    EXPECT_EQ(f.page().Count(), 1);
    EXPECT_FALSE(f.undo.CanUndoStep());
}

TEST(PageEditorAdapter, ReinsertKeepsTheClassAndTheWorkingValues)
{
    AdapterFixture f;
    f.adapter.AddTextElement(kBox, TextValues());
    core::Tvim vimeo;
    vimeo.Setsrc(QStringLiteral("42"));
    f.movie.calls.clear();
    // Index 1 lies within the page and is passed on, so the element goes in ahead of the text.
    // Index 9 is past the end, so the request has no index and the element is appended. The page
    // gets an element of its own each time, since the same object is inserted twice.
    ASSERT_TRUE(f.adapter.ReinsertElement(vimeo, 1));
    ASSERT_TRUE(f.adapter.ReinsertElement(vimeo, 9));
    EXPECT_EQ(
        f.movie.calls, (QStringList { QStringLiteral("as_addvimeo(<xml>, 1)"), QStringLiteral("as_addvimeo(<xml>)") }));
    EXPECT_EQ(editortest::PageShape(f.page()), QStringLiteral("Tvim:@0,0 Ttxt:txt 1@5,6 Tvim:@0,0"));

    core::Tbutxt bubble;
    // The path in the action is a working value that the copy has to carry along, or a reinserted
    // element would lose its playlist.
    bubble.action()->SetMusicXML(QStringLiteral("/w/p.xml"));
    ElementRequest clone = CloneElementForRequest(bubble);
    EXPECT_EQ(clone.request, QStringLiteral("as_addbutxt"));
    ASSERT_NE(clone.copy, nullptr);
    EXPECT_EQ(dynamic_cast<core::Tbutxt&>(*clone.copy).action()->MusicXML(), QStringLiteral("/w/p.xml"));
    // A sound element has no creating request here, which callers see as a null copy.
    EXPECT_EQ(CloneElementForRequest(core::Tsnd()).copy, nullptr);
}

TEST(PageEditorAdapter, DeleteOnlyWithinThePage)
{
    AdapterFixture f;
    editortest::AddText(f.page(), QStringLiteral("a"));
    editortest::AddText(f.page(), QStringLiteral("b"));
    // The page holds the image at 0 and the texts at 1 and 2. The image can't be deleted, and 3 is
    // one past the end. Each is refused before the movie, the page or the undo list is touched.
    for (int index : { 0, -1, 3 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(f.adapter.SendDelete(index));
        EXPECT_TRUE(f.movie.calls.isEmpty());
        EXPECT_EQ(f.page().Count(), 3);
        EXPECT_EQ(f.undo.count(), 0);
    }
    EXPECT_TRUE(f.adapter.SendDelete(2));
    EXPECT_EQ(f.movie.calls, QStringList { QStringLiteral("as_delete(2)") });
    EXPECT_EQ(editortest::PageShape(f.page()), QStringLiteral("Ttxt:a@10,10"));
    ASSERT_EQ(f.undo.count(), 2);
    EXPECT_EQ(f.undo.step(1).kind(), UndoKind::Delete);
    EXPECT_EQ(f.undo.step(1).page().Count(), 3) << "the page before the deletion";
    // The step also keeps the element's action as text. An unset value is held by the name of its
    // slot, so this is an action with nothing set.
    EXPECT_EQ(f.undo.step(1).text(), QStringLiteral("Video*Music*SWF*Gallery*GalleryFile*VideoGUI*MusicGUI*MusicXML"));
    // A refused as_delete is only logged.
    f.movie.refused << QStringLiteral("as_delete");
    EXPECT_TRUE(f.adapter.SendDelete(1));
}

// Index 0 gives a page step. For other elements a changed resource text gives a resource step, and
// otherwise it is a plain property step. Only the resource case passes a third argument to the
// movie.
TEST(PageEditorAdapter, ModifyKinds)
{
    struct Case {
        const char* what;
        int index;
        QString resource;
        bool changed;
        UndoKind kind;
        const char* call;
    };
    const Case cases[] = {
        { "the page image without text", 0, QString(), false, UndoKind::PageProperties, "as_modify(<xml>, 0)" },
        { "a resource text", 1, QStringLiteral("<playlist/>"), true, UndoKind::Resource, "as_modify(<xml>, 1, true)" },
        { "plain properties", 1, QString(), false, UndoKind::Properties, "as_modify(<xml>, 1)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdapterFixture f;
        editortest::AddText(f.page(), QStringLiteral("a"));
        // Unlike a refused creation, a refused change still leaves its undo step.
        f.movie.refused << QStringLiteral("as_modify"); // swallowed
        f.adapter.SendModify(QStringLiteral("<txt/>"), c.index, c.resource, c.changed, QStringLiteral("before"));
        EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.call) });
        // A change of properties adds its one step without a page snapshot, as the step carries
        // the earlier text itself.
        ASSERT_EQ(f.undo.count(), 1);
        EXPECT_EQ(f.undo.step(0).kind(), c.kind);
        EXPECT_EQ(f.undo.step(0).text(), c.resource);
        EXPECT_EQ(f.undo.step(0).beforeText(), QStringLiteral("before"));
    }
}

TEST(PageEditorAdapter, MoveAndRecordPause)
{
    AdapterFixture f;
    for (const char* name : { "a", "b", "c" })
        editortest::AddText(f.page(), QString::fromLatin1(name));
    ASSERT_TRUE(f.adapter.SendMove(1, 3));
    EXPECT_EQ(f.movie.calls, QStringList { QStringLiteral("as_move(1, 3)") });
    // The target is the index the element has afterwards: a moves from 1 to 3, and b and c each
    // step down by one.
    EXPECT_EQ(editortest::PageShape(f.page()), QStringLiteral("Ttxt:b@10,10 Ttxt:c@10,10 Ttxt:a@10,10"));
    ASSERT_EQ(f.undo.count(), 2);
    EXPECT_EQ(f.undo.step(1).element(), 1);
    EXPECT_EQ(f.undo.step(1).second(), 3);
    // With the image and three texts the highest index is 3.
    EXPECT_FALSE(f.adapter.SendMove(1, 4));
    {
        // The pause lasts as long as this object. The move back inside the block is carried out
        // without a step, so the count is still 2 after it.
        PageEditorAdapter::RecordPause pause(f.adapter);
        EXPECT_FALSE(f.adapter.recordUndo());
        f.adapter.SendMove(3, 1);
    }
    EXPECT_TRUE(f.adapter.recordUndo());
    EXPECT_EQ(f.undo.count(), 2);
}

TEST(PageEditorAdapter, ActionValuesRoundTrip)
{
    testsupport::TestSandbox sandbox;
    SetPageEditorWorkFolder(sandbox.root() + QStringLiteral("work"));
    QDir().mkpath(PageEditorResFolder);
    core::Taction only;
    only.SetVideo(QStringLiteral("/v.mp4"));
    // Eight slots joined by asterisks. An unset slot holds its own name rather than being empty.
    EXPECT_EQ(
        JoinActionValues(&only), QStringLiteral("/v.mp4*Music*SWF*Gallery*GalleryFile*VideoGUI*MusicGUI*MusicXML"));
    EXPECT_EQ(JoinActionValues(nullptr), QString());

    struct Case {
        const char* what;
        QString text;
        QString galxml; // the action's gallery list file before
        int actionid;
        QString file; // the resource file written, relative to the sandbox
        QByteArray contains;
    };
    const QString work = sandbox.root() + QStringLiteral("work/");
    const QString style = sandbox.root() + QStringLiteral("styles/gallery1.swf");
    // Slot 4, counted from 0, holds the gallery's style movie, while the picture list goes to the
    // file in the action's galxml. The second row therefore writes g.xml, not the movie. The third
    // row writes its playlist to the path in the last slot. In the last row galxml lies outside
    // the work folder, so a file of the same name is written under work/PageEditor.
    const Case cases[] = {
        { "only a video", QStringLiteral("/v.mp4*Music*SWF*Gallery*GalleryFile*VideoGUI*MusicGUI*MusicXML"), {}, 0, {},
            {} },
        { "a gallery is written to the action's list file, its style movie left alone",
            QStringLiteral("Video*Music*SWF*a.jpg|b.jpg*%1*VideoGUI*MusicGUI*MusicXML").arg(style),
            work + QStringLiteral("g.xml"), 10, QStringLiteral("work/g.xml"), "filename=\"b.jpg\"" },
        { "a playlist gets its skin without _mini",
            QStringLiteral("Video*/m/one.mp3*SWF*Gallery*GalleryFile*VideoGUI*/e/skin1_MINI.swf*%1p.xml").arg(work), {},
            8, QStringLiteral("work/p.xml"), "miniskin=\"/e/skin1_mini.swf\"" },
        { "a gallery file outside the work folder becomes a new one",
            QStringLiteral("Video*Music*SWF*a.jpg*%1*VideoGUI*MusicGUI*MusicXML").arg(style),
            sandbox.root() + QStringLiteral("outside.xml"), 10, QStringLiteral("work/PageEditor/outside.xml"),
            "filename=\"a.jpg\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Taction action;
        // Puts the action into the state it has before the split. Slot 6 is the music player's
        // movie, or just the slot's name in rows without music.
        action.Setgui(c.text.section(QLatin1Char('*'), 6, 6));
        action.Setgalxml(c.galxml);
        SplitActionValues(c.text, action);
        EXPECT_EQ(action.actionid(), c.actionid);
        // Only slots 0 to 4 are compared, from the video to the gallery file; the three after them
        // are left out.
        EXPECT_EQ(JoinActionValues(&action).section(QLatin1Char('*'), 0, 4), c.text.section(QLatin1Char('*'), 0, 4));
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(testsupport::ReadFile(sandbox.root() + c.file).contains(c.contains))
                << testsupport::ReadFile(sandbox.root() + c.file).toStdString();
        }
        // After the split a gallery action must refer to the file really written, which in the
        // last row is no longer the one it started with.
        if (c.actionid == 10)
            EXPECT_EQ(action.galxml(), sandbox.root() + c.file);
    }
    // The style path was used only as text: no file was made there or under its name in the
    // resource folder. The outside list file was not written either.
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("PageEditor/gallery1.swf")));
    EXPECT_FALSE(QFileInfo::exists(style));
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("outside.xml")));
    // There is no fixture here to reset the folder. The checks above are all EXPECT, which carries
    // on after a failure, so this line is still reached.
    SetPageEditorWorkFolder(QString());
}

TEST(PageEditorAdapter, ResourceFilesStayInsideTheWorkFolder)
{
    testsupport::TestSandbox sandbox;
    SetPageEditorWorkFolder(sandbox.root() + QStringLiteral("work"));
    QDir().mkpath(PageEditorResFolder);
    QDir().mkpath(sandbox.root() + QStringLiteral("elsewhere"));
    // The link's own path begins with the work folder, so a comparison of path texts would accept
    // it. The check has to follow the link to see that the file would land elsewhere.
    QFile::link(sandbox.root() + QStringLiteral("elsewhere"), sandbox.root() + QStringLiteral("work/link"));
    const QString work = sandbox.root() + QStringLiteral("work/");
    struct Case {
        const char* what;
        QString path;
        bool inside;
    };
    // The subfolder of the second row does not exist yet, but a path into it counts as inside and
    // writing there succeeds. A relative path is refused whatever the current folder is.
    const Case cases[] = {
        { "a file in the work folder", work + QStringLiteral("g.xml"), true },
        { "a new subfolder of it", work + QStringLiteral("new/g.xml"), true },
        { "dot-dot out of it", work + QStringLiteral("../g.xml"), false },
        { "through a symlink out of it", work + QStringLiteral("link/g.xml"), false },
        { "a relative path", QStringLiteral("g.xml"), false },
        { "another folder", sandbox.root() + QStringLiteral("elsewhere/g.xml"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsInsideWorkFolder(c.path), c.inside);
        // The writers apply the same rule themselves and return false for a path outside, so a
        // caller that skips the check still writes nothing there.
        EXPECT_EQ(WriteGalleryXml(QStringLiteral("a.jpg"), c.path), c.inside);
        EXPECT_EQ(WritePlaylistXml(QStringLiteral("a.mp3"), QStringLiteral("/s.swf"), c.path), c.inside);
        EXPECT_EQ(WriteXmlTextToFile(QStringLiteral("<playlist/>"), c.path), c.inside);
    }
    EXPECT_TRUE(QDir(sandbox.root() + QStringLiteral("elsewhere")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("g.xml")));
    // The path is allowed, but the text is not well-formed XML. It is refused without leaving a
    // file behind.
    EXPECT_FALSE(WriteXmlTextToFile(QStringLiteral("<unclosed>"), work + QStringLiteral("bad.xml")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("bad.xml")));
    EXPECT_EQ(PlaylistSkinFromGui(QStringLiteral("/e/skin1.swf")), QStringLiteral("/e/skin1.swf"));
    // The _mini ending is recognised in any case and taken off, and the result ends in lower-case
    // .swf. A file named just mini.swf has no underscore and stays as it is.
    EXPECT_EQ(PlaylistSkinFromGui(QStringLiteral("/e/skin1_Mini.SWF")), QStringLiteral("/e/skin1.swf"));
    EXPECT_EQ(PlaylistSkinFromGui(QStringLiteral("/e/mini.swf")), QStringLiteral("/e/mini.swf"));
    SetPageEditorWorkFolder(QString());
}
