/*
 * Supplies the element tests with scripted dialogs and a ready page. Each dialog goes through
 * next(), which logs the question and hands out the next answer; the caller's text or path changes
 * on result 1 alone. The fixture points the editor's global work folder and styles into a sandbox,
 * opens the page in a recording movie, and resets those globals when it goes, so two fixtures must
 * not overlap.
 */
#include "elementsfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <QDir>

using namespace pageeditor;

namespace elementstest {

ScriptedDialogs::Answer ScriptedDialogs::next(const QString& call, const QString& given)
{
    calls << call;
    offered << given;
    return answers.isEmpty() ? Answer { 2 } : answers.takeFirst();
}

int ScriptedDialogs::AddText(QString& text, QString& text2, int layout, int mode)
{
    // Both texts are logged as one entry: hello and two are offered as hello|two, and an empty
    // second text leaves a trailing bar.
    const Answer a = next(QStringLiteral("AddText %1 %2").arg(layout).arg(mode), text + u'|' + text2);
    if (a.result == 1) {
        text = a.value;
        text2 = a.value2;
    }
    return a.result;
}

int ScriptedDialogs::AddMedia(int kind, QString& path, int mode)
{
    const Answer a = next(QStringLiteral("AddMedia %1 %2").arg(kind).arg(mode), path);
    if (a.result == 1)
        path = a.value;
    return a.result;
}

int ScriptedDialogs::AddOnlineMedia(int kind, QString& value, int mode)
{
    const Answer a = next(QStringLiteral("AddOnlineMedia %1 %2").arg(kind).arg(mode), value);
    if (a.result == 1)
        value = a.value;
    return a.result;
}

int ScriptedDialogs::AddSwf(QString& path, int mode)
{
    const Answer a = next(QStringLiteral("AddSwf %1").arg(mode), path);
    if (a.result == 1)
        path = a.value;
    return a.result;
}

int ScriptedDialogs::list(const QString& call, QString& path, int mode, bool gallery)
{
    const Answer a = next(call + QStringLiteral(" %1").arg(mode), path);
    // A plain cancel writes nothing; with writeOnCancel the file is written below, yet the
    // caller's path stays as given because the result is not 1.
    if (a.result != 1 && !a.writeOnCancel)
        return a.result;
    const QString target = a.value.isEmpty() ? path : a.value;
    if (gallery)
        WriteGalleryXml(a.list, target);
    else
        // As the music dialog does: the skin chosen in the editor, else a stand-in.
        WritePlaylistXml(a.list, SoundSkin.isEmpty() ? QStringLiteral("/e/snds/skin1.swf") : SoundSkin, target);
    if (a.result == 1)
        path = target;
    return a.result;
}

int ScriptedDialogs::AddGallery(QString& path, int mode)
{
    return list(QStringLiteral("AddGallery"), path, mode, true);
}

int ScriptedDialogs::MusicList(QString& path, int mode) { return list(QStringLiteral("MusicList"), path, mode, false); }

ElementsFixture::ElementsFixture()
    : book(editortest::MakeBook())
    , adapter(undo)
{
    SetPageEditorWorkFolder(sandbox.root() + QStringLiteral("work"));
    QDir().mkpath(PageEditorWorkFolder);
    ClearPageEditorStyles();
    BubbleStyle = file(QStringLiteral("elements/Bubbles/b1.swf"));
    DynamicTextStyle = file(QStringLiteral("elements/DyText/Title.swf"));
    ShapeStyle = file(QStringLiteral("elements/shape/Rect.swf"));
    GalleryStyle = file(QStringLiteral("elements/gal/g1.swf"));
    VideoSkin = file(QStringLiteral("elements/Player/Basic/player01.swf"));
    SoundSkin = file(QStringLiteral("elements/snds/skin2.swf"));
    ImageMask = file(QStringLiteral("elements/image/Mask/m1.swf"));
    adapter.SetBook(book.get());
    adapter.BindPageFlash(&movie);
    adapter.SendLoadXml(QStringLiteral("PageEditor.swf"), 1, 0);
    // Drops what loading the page has logged, so a test can compare the whole log with what it
    // caused itself.
    movie.calls.clear();
}

ElementsFixture::~ElementsFixture()
{
    // The globals outlive the fixture, and some tests build several in one loop, so nothing may
    // carry over to the next.
    ClearPageEditorStyles();
    SetPageEditorWorkFolder(QString());
}

QString ElementsFixture::file(const QString& relativePath, const QByteArray& content) const
{
    return sandbox.writeFile(relativePath, content);
}

QStringList ElementsFixture::resourceFiles() const
{
    // A folder that does not exist lists as empty, and the order is by name.
    return QDir(PageEditorResFolder).entryList(QDir::Files, QDir::Name);
}

void ElementsFixture::forget()
{
    movie.calls.clear();
    undo.ClearUndoHistory();
}

// Needs at least one step: with an empty history it would ask for step -1.
UndoKind ElementsFixture::lastKind() const { return undo.step(undo.count() - 1).kind(); }

} // namespace elementstest
