/*
 * Publishes a small project as a video on a worker thread while the progress dialog runs modally
 * on the test's thread. A timer on that same thread samples the dialog's caption, and the recorded
 * sequence is checked once the dialog has closed and the worker has ended.
 */
#include "core/project/project.h"
#include "core/ui/progressform.h"
#include "core/uilanguage.h"
#include "projectfixture.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using publish::PublishFormat;
using publish::PublishRequest;
using publish::PublishResult;

// The real converter reports to the progress dialog: its caption reads capturing, then encoding, and the
// converter's "Close" ends the dialog once the video is whole.
TEST(VideoProgress, TheDialogShowsCaptureThenEncodeAndClosesWhenTheVideoIsDone)
{
    // The language table has to be loaded before GetLangConstant is asked for the two captions.
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    const QString capture = core::GetLangConstant(QStringLiteral("LANG_VIDEO_CAPTURE"));
    const QString encode = core::GetLangConstant(QStringLiteral("LANG_VIDEO_ENCODE"));
    // With equal texts the order of the two phases could not be told from the captions.
    ASSERT_NE(capture, encode);

    testsupport::TestSandbox sandbox;
    importtest::SampleProject sample
        = importtest::BuildPlainProject(sandbox.root() + QStringLiteral("outside/"), QString(), 6);
    sample.project->SetDurationPlay(0.5);
    core::ui::TProgressForm form;
    PublishRequest request;
    request.outputFolder = sandbox.root() + QStringLiteral("out/");
    request.outputName = QStringLiteral("clip");
    request.format = PublishFormat::Video;
    request.videoFormatId = 1004;
    request.videoExtension = QStringLiteral("mp4");
    request.videoSize = QStringLiteral("320x240");
    request.videoChannel = form.VideoChannel();

    // Every caption the dialog shows, in order, without repeats.
    QStringList captions;
    QTimer watch;
    // Only a caption equal to the last one is skipped. A return from encoding to capturing would
    // be listed again, which the final check relies on.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString text = form.displayText();
        if (captions.isEmpty() || captions.last() != text)
            captions << text;
    });
    watch.start(1);
    const std::shared_ptr<publish::TPublishThread> thread
        = publish::TPublishThread::CreateSingle(*sample.project, request, form.Handle());
    thread->start();
    // The modal loop also delivers the timer's ticks, so captions are collected while this call
    // blocks.
    EXPECT_EQ(form.ShowModal(), 1);
    // The dialog can close before the thread ends; events are still handled between the short
    // waits, in case the thread's last steps need this one.
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    watch.stop();
    EXPECT_EQ(thread->Result(), PublishResult::Done) << thread->ErrorText().toStdString();
    EXPECT_TRUE(QFileInfo(sandbox.root() + QStringLiteral("out/clip/clip.mp4")).size() > 0);
    // indexOf gives -1 for a caption that never appeared, so a missing capture fails the first
    // check and a missing encode the second.
    const qsizetype captured = captions.indexOf(capture);
    const qsizetype encoded = captions.indexOf(encode);
    EXPECT_GE(captured, 0) << captions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(encoded, captured) << captions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(captions.mid(encoded).contains(capture)) << "capture shown again after encoding began";
    core::GlobalUILanguage.reset();
}

} // namespace
