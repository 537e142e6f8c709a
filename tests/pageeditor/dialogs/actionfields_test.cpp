/*
 * Checks action editing without a window. LoadActionFields turns a stored effect and action into
 * plain fields, a test edits those, and ApplyActionFields writes the outcome to separate objects
 * and tells whether anything changed; apply() chains the three steps. The tests settle which
 * fields count for which kind, how values are stored, what becomes of an effect whose part is
 * hidden, and when lists are read from files. Skins and gallery styles are indexes in the fields
 * but paths in the action, with kStyles translating between them.
 */
#include "pageeditor/dialogs/actionfields.h"
#include "pageeditor/dialogs/listresults.h"

#include "core/book/action.h"
#include "core/book/effects.h"

#include "support/testsandbox.h"

#include <functional>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// actionOf() stores the entry at index 1 of each list, so a row that sets index 0 makes a real
// change. The capitals matter to the test that matches LIGHT.SWF with Light.swf.
const TActionStyles kStyles {
    { QStringLiteral("/e/gal/a/Blue.swf"), QStringLiteral("/e/gal/a/Red.swf") },
    { QStringLiteral("/e/Player/a/none.swf"), QStringLiteral("/e/Player/a/player01.swf") },
    { QStringLiteral("/e/snds/a/Dark.swf"), QStringLiteral("/e/snds/a/Light.swf") },
};

// An element's action of the kind, with every field of that kind filled.
std::unique_ptr<core::Taction> actionOf(int kind)
{
    // Link, e-mail, pop-up and script values are set whatever the kind, so the rows also show that
    // leftovers of other kinds do no harm.
    auto a = std::make_unique<core::Taction>();
    a->Setactionid(kind);
    a->Setpage(kind == 1 ? 5 : 0);
    a->Seturl(QStringLiteral("https://h/page"));
    a->Setemail(QStringLiteral("a@h"));
    a->Setwintitle(QStringLiteral("Title"));
    a->Setwidthpop(400);
    a->Setheightpop(300);
    a->wincontents()->Setnodevalue(QStringLiteral("Hello"));
    a->Setfscommand(QStringLiteral("go_toc()"));
    a->Setjsfunction(QStringLiteral("f()"));
    // These kinds share the same two fields with different meanings: the source is a clip for 7, a
    // movie for 9 and the gallery style for 10, while 7 and 8 keep their skin in gui. Hence one
    // branch per kind.
    if (kind == 7) {
        a->Setsrc(QStringLiteral("/v/clip.mp4"));
        a->Setgui(QStringLiteral("/e/Player/a/player01.swf"));
    } else if (kind == 8) {
        a->Setgui(QStringLiteral("/e/snds/a/Light.swf"));
        a->SetMusic(QStringLiteral("/m/a.mp3|/m/b.mp3"));
    } else if (kind == 9) {
        a->Setsrc(QStringLiteral("/s/m.swf"));
    } else if (kind == 10) {
        a->Setsrc(QStringLiteral("/e/gal/a/Red.swf"));
        a->SetGalleryFile(QStringLiteral("/e/gal/a/Red.swf"));
        a->SetGallery(QStringLiteral("/p/a.jpg|/p/b.jpg"));
    }
    return a;
}

struct Outcome {
    bool changed;
    std::unique_ptr<core::Taction> action = std::make_unique<core::Taction>();
    std::unique_ptr<core::Teffmenter> effect = std::make_unique<core::Teffmenter>();
};

// Loads, edits and applies in one go. The originals are passed in again as the basis for
// comparison and stay untouched, since the results go to the new objects in Outcome. effectShown
// is given only to the loading step and by default stands for a hidden effect part.
Outcome apply(const core::Taction& action, const core::Teffmenter& effect,
    const std::function<void(TActionFields&)>& edit, bool effectShown = false)
{
    TActionFields fields = LoadActionFields(effect, action, effectShown, kStyles);
    if (edit)
        edit(fields);
    Outcome out;
    out.changed = ApplyActionFields(fields, kStyles, effect, action, *out.effect, *out.action);
    return out;
}

// Only fields that belong to the chosen kind may count as a change. A link typed while there is no
// action, or while the kind is a pop-up, is therefore ignored, whereas the same field matters for
// kind 2.
TEST(ActionFields, KindTimesFieldChangedOrNot)
{
    struct Row {
        const char* what;
        int kind;
        std::function<void(TActionFields&)> edit;
        bool changed;
    };
    const Row rows[] = {
        { "no action, untouched", 0, nullptr, false },
        { "no action, other kinds' fields typed", 0, [](TActionFields& f) { f.link = QStringLiteral("x"); }, false },
        { "kind chosen", 0, [](TActionFields& f) { f.kind = 1; }, true },
        { "page untouched", 1, nullptr, false },
        { "page typed", 1, [](TActionFields& f) { f.page = QStringLiteral("6"); }, true },
        { "link untouched", 2, nullptr, false },
        { "link case only", 2, [](TActionFields& f) { f.link = QStringLiteral("https://h/Page"); }, true },
        { "link target only", 2, [](TActionFields& f) { f.target = QStringLiteral("self_"); }, true },
        { "email typed", 3, [](TActionFields& f) { f.email = QStringLiteral("b@h"); }, true },
        { "pop-up untouched", 4, nullptr, false },
        { "pop-up text", 4, [](TActionFields& f) { f.winContents = QStringLiteral("Bye"); }, true },
        { "pop-up width", 4, [](TActionFields& f) { f.winWidth = QStringLiteral("401"); }, true },
        { "pop-up link typed", 4, [](TActionFields& f) { f.link = QStringLiteral("other"); }, false },
        { "function", 5, [](TActionFields& f) { f.function = QStringLiteral("go_about()"); }, true },
        { "script", 6, [](TActionFields& f) { f.jsFunction = QStringLiteral("g()"); }, true },
        { "video untouched", 7, nullptr, false },
        { "video skin", 7, [](TActionFields& f) { f.videoSkin = 0; }, true },
        { "video title", 7, [](TActionFields& f) { f.winTitle = QStringLiteral("T"); }, true },
        { "music untouched", 8, nullptr, false },
        { "music track removed", 8, [](TActionFields& f) { f.tracks.removeLast(); }, true },
        { "music skin", 8, [](TActionFields& f) { f.musicSkin = 0; }, true },
        { "swf untouched", 9, nullptr, false },
        { "swf path case", 9, [](TActionFields& f) { f.swf = QStringLiteral("/s/M.swf"); }, true },
        { "gallery untouched", 10, nullptr, false },
        { "gallery reordered", 10, [](TActionFields& f) { f.pictures.swapItemsAt(0, 1); }, true },
        { "gallery style", 10, [](TActionFields& f) { f.galleryStyle = 0; }, true },
    };
    core::Teffmenter effect;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Built anew for each row, so that every edit starts from the full stored values of its
        // kind.
        auto action = actionOf(row.kind);
        EXPECT_EQ(apply(*action, effect, row.edit).changed, row.changed);
    }
}

// Looks at the values written, not just at the verdict: defaults for empty input, trimming, and
// the translation from index to path.
TEST(ActionFields, StoredValues)
{
    core::Teffmenter effect;
    {
        SCOPED_TRACE("an empty page box stores page 1");
        core::Taction none;
        const Outcome out = apply(none, effect, [](TActionFields& f) {
            f.kind = 1;
            // The box is emptied on purpose: choosing kind 1 without a number must still give a
            // usable page, here 1.
            f.page.clear();
        });
        EXPECT_EQ(out.action->page(), 1);
    }
    {
        SCOPED_TRACE("the target is stored as offered");
        auto link = actionOf(2);
        const Outcome out = apply(*link, effect, [](TActionFields& f) { f.target = QStringLiteral("parent_"); });
        EXPECT_EQ(out.action->target(), QLatin1String("parent_"));
        // Loading the result again must give back the same word, so the stored form and the
        // offered form cannot drift apart.
        EXPECT_EQ(LoadActionFields(effect, *out.action, false, kStyles).target, QLatin1String("parent_"));
    }
    {
        SCOPED_TRACE("video source and skin by path");
        auto video = actionOf(7);
        // The blanks around the path are typed on purpose and must be trimmed: " /v/b.mp4 " is
        // stored as "/v/b.mp4". The skin is left alone and must still be written as its path.
        const Outcome out = apply(*video, effect, [](TActionFields& f) { f.video = QStringLiteral(" /v/b.mp4 "); });
        EXPECT_EQ(out.action->src(), QLatin1String("/v/b.mp4"));
        EXPECT_EQ(out.action->gui(), QLatin1String("/e/Player/a/player01.swf"));
        // actionOf() sets only gui, so this value has to be filled in by the applying step.
        EXPECT_EQ(out.action->VideoGUI(), QLatin1String("/e/Player/a/player01.swf"));
    }
}

// With the effect part hidden, the stored effect must pass through whole; with it shown, the
// fields replace it.
TEST(ActionFields, EffectsSurviveTheHiddenPart)
{
    core::Taction none;
    core::Teffmenter glow;
    glow.Setid(4);
    glow.SetParam1(QStringLiteral("2"));
    glow.SetParam2(QStringLiteral("255"));
    const Outcome hidden = apply(none, glow, nullptr);
    EXPECT_FALSE(hidden.changed);
    // The output is filled even though nothing changed, so the effect arrives with its parameters
    // instead of as a default one.
    EXPECT_EQ(hidden.effect->id(), 4);
    EXPECT_EQ(hidden.effect->Param2(), QLatin1String("255"));

    // With the part shown, effect 4 with parameter "2" becomes effect 2 with parameter "1.5".
    const Outcome zoom = apply(
        none, glow,
        [](TActionFields& f) {
            f.effectId = 2;
            f.effectParam1 = QStringLiteral("1.5");
        },
        true);
    EXPECT_TRUE(zoom.changed);
    EXPECT_EQ(zoom.effect->id(), 2);
    EXPECT_EQ(zoom.effect->Param1(), QLatin1String("1.5"));
}

// A list held in the action wins over the file it points to; the file is read only when the
// action's list is empty.
TEST(ActionFields, ListsComeFromFilesOnlyWhenEmpty)
{
    testsupport::TestSandbox sandbox;
    const QString work = sandbox.root();
    // These files must exist for the loads below to mean anything, so a failed write ends the
    // test.
    ASSERT_TRUE(WriteGalleryFile(work, work + QStringLiteral("g.xml"), { QStringLiteral("/f/1.jpg") }));
    ASSERT_TRUE(WritePlaylistFile(work, work + QStringLiteral("m.xml"), { QStringLiteral("/f/1.mp3") }, {}));
    core::Teffmenter effect;
    core::Taction gallery;
    gallery.Setactionid(10);
    gallery.Setgalxml(work + QStringLiteral("g.xml"));
    EXPECT_EQ(LoadActionFields(effect, gallery, false, kStyles).pictures, QStringList { QStringLiteral("/f/1.jpg") });
    // The file is still set and still lists /f/1.jpg, yet the picture held in the action must be
    // the one loaded.
    gallery.SetGallery(QStringLiteral("/kept.jpg"));
    EXPECT_EQ(LoadActionFields(effect, gallery, false, kStyles).pictures, QStringList { QStringLiteral("/kept.jpg") });

    core::Taction music;
    music.Setactionid(8);
    // A playlist file is found through the source field, unlike the gallery's file, which has a
    // field of its own.
    music.Setsrc(work + QStringLiteral("m.xml"));
    music.Setgui(QStringLiteral("/other/LIGHT.SWF"));
    const TActionFields f = LoadActionFields(effect, music, false, kStyles);
    EXPECT_EQ(f.tracks, QStringList { QStringLiteral("/f/1.mp3") });
    EXPECT_EQ(f.musicSkin, 1); // by file name, case ignored
}

// A project read back holds no working values: the gallery's style is only its movie.
TEST(ActionFields, AReopenedGalleryKeepsItsStyleThroughAnEdit)
{
    testsupport::TestSandbox sandbox;
    const QString work = sandbox.root();
    ASSERT_TRUE(WriteGalleryFile(work, work + QStringLiteral("g.xml"), { QStringLiteral("/f/1.jpg") }));
    core::Teffmenter effect;
    core::Taction reopened;
    reopened.Setactionid(10);
    // The movie lies in the folder of another installation and the gallery file field is left
    // unset. Only the name Red.swf can lead to style 1.
    reopened.Setsrc(QStringLiteral("/other/install/gal/a/Red.swf"));
    reopened.Setgalxml(work + QStringLiteral("g.xml"));
    EXPECT_EQ(LoadActionFields(effect, reopened, false, kStyles).galleryStyle, 1);
    // The stored path differs from the one in kStyles, but both mean the same style, so opening
    // and confirming must not count as a change.
    const Outcome untouched = apply(reopened, effect, nullptr);
    EXPECT_FALSE(untouched.changed);
    const Outcome edited = apply(reopened, effect, [](TActionFields& f) { f.pictures << QStringLiteral("/f/2.jpg"); });
    EXPECT_TRUE(edited.changed);
    // Once there is a real edit, the path is rewritten from the style list:
    // /other/install/gal/a/Red.swf becomes /e/gal/a/Red.swf, and the gallery file gets the same
    // value.
    EXPECT_EQ(edited.action->src(), QLatin1String("/e/gal/a/Red.swf"));
    EXPECT_EQ(edited.action->GalleryFile(), QLatin1String("/e/gal/a/Red.swf"));
}

} // namespace
