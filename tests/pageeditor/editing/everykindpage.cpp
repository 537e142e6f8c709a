/*
 * Prepares and carries out the insertion of a whole range of elements, shared by the tests that
 * need a fully decorated page. The list builder first writes the picture, GIF, video and sound
 * files and then names them in the scripted dialog answers, so the temporary folder must outlive
 * the inserts. The inserter draws one element after another and hands the page index to the
 * caller's callback, which checks or changes the element and decides whether to go on.
 */
#include "everykindpage.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/screencapture.h"
#include "platform/processrunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace pageeditor;
using elementstest::ScriptedDialogs;

namespace editingtest {

namespace {

// A screen picture the user "captured".
class SavedCapture : public ui::ScreenCapture {
public:
    // Returns 0 for a written picture and 1 for a failed save. The format is given explicitly, so
    // the file is a JPEG whatever the path's extension says.
    int ScreensubShot(const QString& path, QString*) override
    {
        QImage screen(120, 80, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        return screen.save(path, "JPG") ? 0 : 1;
    }
};

// Waits for ffmpeg to end, at most 60000 ms, and is true only for a successful run. The options
// put in front keep its output down to errors.
bool makeMedia(const QStringList& arguments)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = QStringList { "-v", "error" } + arguments;
    run.timeLimitMs = 60000;
    return platform::RunAndCapture(run).succeeded();
}

} // namespace

std::vector<EveryKind> EveryKindOfElement(const QTemporaryDir& files)
{
    const QString png = files.filePath(QStringLiteral("photo.png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Qt writes no GIF: the smallest one, a red pixel.
    const QString gif = files.filePath(QStringLiteral("moving.gif"));
    QFile file(gif);
    // The conditions run in order and the first failure ends the function with an empty list,
    // which the callers assert against.
    if (!image.save(png, "PNG") || !file.open(QIODevice::WriteOnly)
        || file.write(QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b"))
            < 0)
        return {};
    // Closing flushes the bytes, so the GIF is complete on disk before a dialog answer names it.
    file.close();
    const QString video = files.filePath(QStringLiteral("clip.mp4"));
    const QString tone = files.filePath(QStringLiteral("tone.mp3"));
    if (!makeMedia(
            { "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10", "-pix_fmt", "yuv420p", "-y", video })
        || !makeMedia({ "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-q:a", "9", "-y", tone }))
        return {};
    const QString movie = testsupport::ProgramFolder() + QStringLiteral("preloader/classic.swf");
    // The order is relied on elsewhere: a test finds the dynamic text at first + 1, the GIF at
    // first + 4 and the Flickr picture at first + 6, and reads the second dialog call as the
    // dynamic text's. The gallery answer holds two files joined by "|".
    return {
        { "plain text", EditorTool::PlainTXT, { 1, "Plain words" }, FrameKind::Text },
        { "dynamic text", EditorTool::DynamicTXT, { 1, "Title", "Body" }, FrameKind::DynamicText },
        { "bubble", EditorTool::Bubbles, { 1, "Speech" }, FrameKind::Bubble },
        { "picture", EditorTool::Image, { 1, png }, FrameKind::Image },
        { "GIF", EditorTool::Image, { 1, gif }, FrameKind::Image },
        { "screenshot", EditorTool::Screenshot, {}, FrameKind::Image },
        { "Flickr", EditorTool::Flickr, { 1, "https://live.staticflickr.com/1/2_3.jpg" }, FrameKind::Image },
        { "YouTube", EditorTool::YouTube, { 1, "https://www.youtube.com/embed/M7lc1UVf-VE" }, FrameKind::YouTube },
        { "Vimeo", EditorTool::Vimeo, { 1, "76979871" }, FrameKind::Vimeo },
        { "video", EditorTool::Video, { 1, video }, FrameKind::Video },
        { "music", EditorTool::Music, { 1, {}, {}, tone }, FrameKind::Music },
        { "SWF", EditorTool::SWF, { 1, movie }, FrameKind::Swf },
        { "gallery", EditorTool::Gallery, { 1, {}, {}, png + u'|' + gif }, FrameKind::Gallery },
        { "shape", EditorTool::Shape, {}, FrameKind::Shape },
    };
}

void InsertEveryKind(EditingFixture& e, const std::vector<EveryKind>& kinds,
    const std::function<bool(const EveryKind&, int index)>& inserted)
{
    // Installed before the loop, so that the screenshot tool finds it when its turn comes.
    e.window().SetScreenCapture(std::make_unique<SavedCapture>());
    for (int i = 0; i < int(kinds.size()); ++i) {
        const EveryKind& k = kinds[i];
        // The "Introduction" style, picked on the Insert sheet, locks the tool and asks for a title and a body.
        if (k.tool == EditorTool::DynamicTXT) {
            // The Insert sheet has to show first, because on a property sheet the pick would not
            // lock the tool.
            QTest::mouseClick(e.control<QWidget>("btnTabInsert"), Qt::LeftButton);
            e.editing().StyleChosen(ui::pkDynamicText,
                testsupport::ProgramFolder() + QStringLiteral("elements/DyText/Basic/Introduction.swf"));
        }
        const int before = e.page().Count();
        // A step of 50 with a width of 48 leaves a gap of 2: the first element starts at 10, the
        // second at 60, the fourteenth at 660.
        e.draw(k.tool, k.answer, QRect(10 + 50 * i, 40, 48, 40));
        // Gives an insert that finishes after the mouse-up time to arrive. The result is not
        // looked at here: on a timeout the callback still runs and sees from the page's count that
        // nothing was added.
        windowtest::WaitUntil([&] { return e.page().Count() == before + 1; });
        if (!inserted(k, before))
            return;
    }
}

void GoToPageThreeOnEveryAction(EditingFixture& e)
{
    // Changes the copies the fixture passes in and answers OK, which is what stores them in the
    // element.
    e.editing().actionEditor = [](core::Teffmenter&, core::Taction& action) {
        action.Setactionid(1);
        action.Setpage(3);
        return true;
    };
}

} // namespace editingtest
