/*
 * Applies edited music values to a sound element and checks the places where the result lands: the
 * playlist file, the request to the movie, the undo history and the element itself. The fixture
 * opens a page with one music element and remembers the exact bytes of its playlist. A test loads
 * the values, changes some and hands them to ApplyMusicFrame. Comparing raw bytes shows whether
 * the file was written at all, while the checks after undo and redo compare parsed XML.
 */
#include "elementsfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/model/xmlelement.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include "../sessionfixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// A music element on the second page with a playlist in the work folder, as the editor writes one for a list.
struct MusicFixture : editortest::SessionFixture {
    // The order matters: the element must be in the book before its page is opened, and file()
    // looks it up through the open page, so the playlist can be written only after open. EXPECT is
    // used because the ASSERT macros return from the function and cannot stand in a constructor.
    MusicFixture()
    {
        auto sounds = std::make_unique<core::Tsnds>();
        sounds->Setcaption(QStringLiteral("Music 1"));
        sounds->Setsrc(sandbox.root() + QStringLiteral("work/PageEditor/playlist1_0.xml"));
        book->GetChapter(1)->GetPage(0)->AddElement(std::move(sounds));
        open(1, 0);
        EXPECT_TRUE(WritePlaylistXml(QStringLiteral("/m/a.mp3|/m/b.mp3"), QStringLiteral("/e/snds/skin1.swf"), file()));
        // A hand-written touch that any rewrite would lose.
        QFile out(file());
        // Append keeps the playlist just written. A comment after the root element is still
        // well-formed XML, so the file can be parsed as before.
        EXPECT_TRUE(out.open(QIODevice::Append));
        out.write("<!-- kept as written -->\n");
        out.close();
        // Read after the comment is added; an earlier copy would differ from the file even when
        // nothing rewrites it.
        original = testsupport::ReadFile(file());
        // The skin that an apply with newStyle set takes up. It differs from skin1 in the
        // playlist, so a change of skin is visible.
        SoundSkin = QStringLiteral("/e/snds/skin2.swf");
        // Drops the requests recorded so far, because the tests compare the whole list with a
        // single expected one.
        movie.calls.clear();
    }
    ~MusicFixture() { ClearPageEditorStyles(); }
    // Looks the element up again on each call instead of keeping a reference. The cast to a
    // reference throws if the element at index 1 is not music.
    core::Tsnds& sounds() { return dynamic_cast<core::Tsnds&>(*openPage().GetElement(1)); }
    QString file() { return sounds().src(); }
    QString text() { return QString::fromUtf8(testsupport::ReadFile(file())); }

    elementstest::ScriptedDialogs dialogs;
    // Must stay below dialogs: members are initialised in the order of declaration, and the
    // context is built from it.
    EditContext context { adapter, dialogs };
    QByteArray original;
};

// Parsing and writing again evens out the layout, so two playlists match when their XML does, even
// if their bytes differ.
QByteArray xmlOf(const QByteArray& text) { return core::XmlElement::parse(text)->toXml(false, false); }

} // namespace

TEST(MusicFrame, ApplyRewritesThePlaylistOnlyWhenItsSettingsChange)
{
    struct Case {
        const char* what;
        // May be empty, as in the skin row; calling an empty std::function would throw, hence the
        // test before the call.
        std::function<void(MediaFrameValues&)> change;
        bool newStyle;
        const char* request;
        UndoKind kind;
        const char* inFile; // what the playlist then says; empty: the file is untouched
    };
    const Case cases[] = {
        { "nothing changed but the box", [](MediaFrameValues& v) { v.geometry.left = 99; }, false,
            "as_modify(<xml>, 1)", UndoKind::Properties, "" },
        { "loop the whole list", [](MediaFrameValues& v) { v.loopMode = 1; }, false, "as_modify(<xml>, 1)",
            UndoKind::Resource, "loopmode=\"1\"" },
        { "no loop", [](MediaFrameValues& v) { v.loopMode = 0; }, false, "as_modify(<xml>, 1)", UndoKind::Resource,
            "loopmode=\"0\"" },
        { "random order", [](MediaFrameValues& v) { v.playRandom = true; }, false, "as_modify(<xml>, 1)",
            UndoKind::Resource, "playmode=\"2\"" },
        { "plays when the page opens", [](MediaFrameValues& v) { v.playEnter = true; }, false, "as_modify(<xml>, 1)",
            UndoKind::Resource, "onlywhenactive=\"true\"" },
        { "a new skin is the playlist's and reloads", {}, true, "as_modify(<xml>, 1, true)", UndoKind::Resource,
            "miniskin=\"/e/snds/skin2_mini.swf\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, since applying changes the file, the element and the undo
        // history.
        MusicFixture f;
        MediaFrameValues values = LoadMediaValues(f.sounds());
        EXPECT_EQ(values.loopMode, 2) << "the playlist as written for a list";
        EXPECT_EQ(values.stylePath, QStringLiteral("/e/snds/skin1.swf"));
        if (c.change)
            c.change(values);
        ApplyMusicFrame(f.context, 1, values, c.newStyle);
        EXPECT_EQ(f.movie.calls, QStringList { QString::fromLatin1(c.request) });
        EXPECT_EQ(f.undo.step(f.undo.count() - 1).kind(), c.kind);
        // The box is stored in the element, not in the playlist, so moving it must leave every
        // byte alone. There is no Resource step to undo, and the rest of the loop is skipped.
        if (!*c.inFile) {
            EXPECT_EQ(testsupport::ReadFile(f.file()), f.original);
            EXPECT_EQ(f.sounds().left(), 99);
            continue;
        }
        EXPECT_TRUE(f.text().contains(QLatin1String(c.inFile))) << f.text().toStdString();
        // The step carries the full playlist text from before and after, which is what undo and
        // redo write back below.
        EXPECT_EQ(f.undo.step(f.undo.count() - 1).beforeText(), QString::fromUtf8(f.original));
        EXPECT_EQ(f.undo.step(f.undo.count() - 1).text(), f.text());
        // Undo writes the old playlist back, redo the new one (as XML: the undo history keeps the text).
        const QByteArray changed = testsupport::ReadFile(f.file());
        f.session.Undo();
        EXPECT_EQ(xmlOf(testsupport::ReadFile(f.file())), xmlOf(f.original));
        f.session.Redo();
        EXPECT_EQ(xmlOf(testsupport::ReadFile(f.file())), xmlOf(changed));
    }
}

// Choosing a skin ignores the other pending edits: left stays 0 instead of 77, and playEnter does
// not reach the playlist.
TEST(MusicFrame, NewSkinKeepsTheBoxAndNamesTheSkin)
{
    MusicFixture f;
    MediaFrameValues values = LoadMediaValues(f.sounds());
    values.geometry.left = 77;
    values.playEnter = true;
    ApplyMusicFrame(f.context, 1, values, true);
    EXPECT_EQ(f.sounds().left(), 0) << "the skin alone changes";
    // The skin goes into srcorg, while src still leads to the playlist, as the next lines read it
    // through file().
    EXPECT_EQ(f.sounds().srcorg(), QStringLiteral("/e/snds/skin2.swf"));
    EXPECT_TRUE(f.text().contains(QLatin1String("skin=\"/e/snds/skin2.swf\""))) << f.text().toStdString();
    EXPECT_TRUE(f.text().contains(QLatin1String("onlywhenactive=\"false\"")));
}
