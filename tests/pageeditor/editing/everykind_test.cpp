// A page decorated through the tools as a user does it: one element of every kind inserted with its dialog
// (the screenshot through a capture), each changed once in its frame, those that take a click action given
// one; the model then holds all of them as they were made and changed, each change one undo step.
#include "editingfixture.h"

#include "../frames/recordinghost.h"

#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/screencapture.h"
#include "platform/processrunner.h"

#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;
using elementstest::ScriptedDialogs;

namespace {

// A screen picture the user "captured".
class SavedCapture : public ui::ScreenCapture {
public:
    int ScreensubShot(const QString& path, QString*) override
    {
        QImage screen(120, 80, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        return screen.save(path, "JPG") ? 0 : 1;
    }
};

bool makeMedia(const QStringList& arguments)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = QStringList { "-v", "error" } + arguments;
    run.timeLimitMs = 60000;
    return platform::RunAndCapture(run).succeeded();
}

QString picture(const QTemporaryDir& dir, const char* name, const char* format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QString::fromLatin1(name));
    return image.save(path, format) ? path : QString();
}

} // namespace

TEST(ElementEditingEveryKind, ThroughTheToolsChangedOnceWithTheirActions)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir files;
    const QString png = picture(files, "photo.png", "PNG");
    // Qt writes no GIF: the smallest one, a red pixel.
    const QString gif = files.filePath(QStringLiteral("moving.gif"));
    {
        QFile file(gif);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b"));
    }
    const QString video = files.filePath(QStringLiteral("clip.mp4"));
    const QString tone = files.filePath(QStringLiteral("tone.mp3"));
    ASSERT_TRUE(makeMedia(
        { "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10", "-pix_fmt", "yuv420p", "-y", video }));
    ASSERT_TRUE(makeMedia({ "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-q:a", "9", "-y", tone }));
    const QString movie = testsupport::ProgramFolder() + QStringLiteral("preloader/classic.swf");

    struct Kind {
        const char* what;
        EditorTool tool;
        ScriptedDialogs::Answer answer;
        FrameKind kind;
    };
    const Kind kinds[] = {
        { "plain text", EditorTool::PlainTXT, { 1, "Plain words" }, FrameKind::Text },
        { "dynamic text", EditorTool::DynamicTXT, { 1, "Title", "Body" }, FrameKind::DynamicText },
        { "bubble", EditorTool::Bubbles, { 1, "Speech" }, FrameKind::Bubble },
        { "picture", EditorTool::Image, { 1, png }, FrameKind::Image },
        { "GIF", EditorTool::Image, { 1, gif }, FrameKind::Image },
        { "screenshot", EditorTool::Screenshot, {}, FrameKind::Image },
        { "Flickr", EditorTool::Flickr, { 1, "https://live.staticflickr.com/1/2_3.jpg" }, FrameKind::Image },
        { "YouTube", EditorTool::YouTube, { 1, "https://www.youtube.com/embed/abc" }, FrameKind::YouTube },
        { "Vimeo", EditorTool::Vimeo, { 1, "76979871" }, FrameKind::Vimeo },
        { "video", EditorTool::Video, { 1, video }, FrameKind::Video },
        { "music", EditorTool::Music, { 1, {}, {}, tone }, FrameKind::Music },
        { "SWF", EditorTool::SWF, { 1, movie }, FrameKind::Swf },
        { "gallery", EditorTool::Gallery, { 1, {}, {}, png + u'|' + gif }, FrameKind::Gallery },
        { "shape", EditorTool::Shape, {}, FrameKind::Shape },
    };

    EditingFixture e;
    e.window().SetScreenCapture(std::make_unique<SavedCapture>());
    e.editing().actionEditor = [](core::Teffmenter&, core::Taction& action) {
        action.Setactionid(1);
        action.Setpage(3);
        return true;
    };
    ASSERT_TRUE(e.f.open(1));
    const int first = e.page().Count();
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        const Kind& k = kinds[i];
        SCOPED_TRACE(k.what);
        // The "Introduction" style, picked on the Insert sheet, locks the tool and asks for a title and a body.
        if (k.tool == EditorTool::DynamicTXT) {
            QTest::mouseClick(e.control<QWidget>("btnTabInsert"), Qt::LeftButton);
            e.editing().StyleChosen(ui::pkDynamicText,
                testsupport::ProgramFolder() + QStringLiteral("elements/DyText/") + QStringLiteral("Introduction.swf"));
        }
        const int left = 10 + 50 * i;
        e.draw(k.tool, k.answer, QRect(left, 40, 48, 40));
        const int index = first + i;
        ASSERT_TRUE(windowtest::WaitUntil([&] { return e.page().Count() == index + 1; }))
            << e.dialogs.warnings.join(u' ').toStdString();
        e.select(index);
        ASSERT_EQ(FrameKindOf(*e.page().GetElement(index)), k.kind);
        e.stepsTaken();
        framestest::typeInto(
            e.editing().frames()->frame(k.kind)->findChild<QSpinBox*>(QStringLiteral("edtY")), QStringLiteral("300"));
        EXPECT_EQ(e.page().GetElement(index)->top(), 300);
        EXPECT_EQ(e.stepsTaken(), 1) << "the change is one step";
        if (auto* withAction = dynamic_cast<core::TActionElem*>(e.page().GetElement(index))) {
            e.editing().ShowActionEditor();
            EXPECT_EQ(withAction->action()->actionid(), 1);
            EXPECT_EQ(e.lastKind(), UndoKind::Action);
        }
    }
    const auto* dynamic = dynamic_cast<const core::Tdytxt*>(e.page().GetElement(first + 1));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(e.dialogs.calls.at(1), QStringLiteral("AddText 1 0")) << "two fields for the Introduction style";
    EXPECT_EQ(dynamic_cast<const core::Timg*>(e.page().GetElement(first + 4))->filetype(), 4) << "GIF";
    EXPECT_EQ(dynamic_cast<const core::Timg*>(e.page().GetElement(first + 6))->filetype(), 3) << "Flickr";
    EXPECT_EQ(e.page().Count(), first + int(std::size(kinds)));
    EXPECT_TRUE(e.window().bookChanged());
}
