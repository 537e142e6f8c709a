/*
 * Drives a progress dialog through the window messages its workers send, and checks the bar, the
 * status text and the result of a modal run. Sent messages take effect before the call returns,
 * while posted ones and zero timers wait until ShowModal runs its event loop, so they are queued
 * before the dialog opens. A run ends with 1 when the work finished and with 2 when it was
 * cancelled, and the same form can then be shown again. The video tests talk to a converter over
 * named copy-data channels instead.
 */
#include "core/ui/progressform.h"

#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "platform/copydata.h"
#include "support/testsandbox.h"

#include <QAbstractButton>
#include <QTimer>
#include <QtEndian>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <thread>

using namespace core;
using core::ui::TProgressForm;

namespace {

class ProgressFormTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;

    void SetUp() override
    {
        // GetLangConstant answers from this global and gives empty strings while it is unset, so
        // it is loaded before a test body builds its form. The forms are locals of the test
        // bodies, so they are gone before TearDown drops the language.
        GlobalUILanguage = std::make_unique<TUILanguage>();
        GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    }
    void TearDown() override { GlobalUILanguage.reset(); }
};

QByteArray progressRecord(qint32 capture, qint32 encode)
{
    // Capture fills bytes 0 to 3 and encode bytes 4 to 7, little-endian on any host. Both count in
    // hundredths of a percent: 5000 stands for a bar at 50.
    QByteArray record(8, '\0');
    qToLittleEndian(capture, record.data());
    qToLittleEndian(encode, record.data() + 4);
    return record;
}

TEST_F(ProgressFormTest, MessagesMoveTheBar)
{
    // Steps use the whole bar and truncate, so 1 of 3 gives 33. Pages fill only the upper half and
    // round: 1 of 3 is 50 + 50/3 = 66.7, shown as 67. Print progress is a percentage in the low
    // word, so 0x10032 counts as 0x32 = 50.
    const struct {
        const char* what;
        unsigned msg;
        platform::WParam wParam;
        platform::LParam lParam;
        int bar;
    } cases[] = {
        { "start", CM_PROGRESS_START, 0, 0, 0 },
        { "step 3 of 4", CM_PROGRESS_STEP, 3, 4, 75 },
        { "step 1 of 3 truncates", CM_PROGRESS_STEP, 1, 3, 33 },
        { "step of no total keeps the bar", CM_PROGRESS_STEP, 5, 0, 40 },
        { "page 1 of 2", CM_PROGRESS_PAGE, 1, 2, 75 },
        { "page 1 of 3 rounds", CM_PROGRESS_PAGE, 1, 3, 67 },
        { "page of no total keeps the bar", CM_PROGRESS_PAGE, 1, 0, 40 },
        { "print progress takes the low word", CM_PRINT_PROGRESS, 0x10032, 0, 50 },
        { "project ready is ignored", CM_PROJECT_READY, 1, 0, 40 },
        { "page thumb is ignored", CM_PAGE_THUMB, 0, 0, 40 },
    };
    TProgressForm form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from 40, which no row that moves the bar expects, so a kept bar cannot
        // be mistaken for a reset one.
        platform::SendMessage(form.Handle(), CM_PRINT_PROGRESS, 40);
        platform::SendMessage(form.Handle(), c.msg, c.wParam, c.lParam);
        EXPECT_EQ(form.progress(), c.bar);
    }
}

TEST_F(ProgressFormTest, StatusTextAndItsShortening)
{
    TProgressForm form;
    const QString text = QStringLiteral("Converting file: page 7");
    // The message carries only the address of the string, so it is sent rather than posted: the
    // string must still exist when the form reads it.
    platform::SendMessage(form.Handle(), CM_PROGRESS_TEXT, platform::WParam(&text));
    EXPECT_EQ(form.displayText(), text);

    const QString fifty(50, u'x');
    EXPECT_EQ(TProgressForm::ShortenCaption(fifty), fifty);
    EXPECT_EQ(TProgressForm::ShortenCaption(fifty + u'y'), fifty + QStringLiteral("..."));

    // Showing the dialog shortens the caller's caption and starts the bar at 0.
    const QString longText = fifty + QStringLiteral("and more");
    platform::SendMessage(form.Handle(), CM_PROGRESS_TEXT, platform::WParam(&longText));
    platform::SendMessage(form.Handle(), CM_PRINT_PROGRESS, 60);
    int barWhenShown = -1;
    // The timer fires only once ShowModal runs its loop, so it reads the bar of the open dialog
    // and then posts the cancel that lets ShowModal return. A bar still at -1 would mean it never
    // ran.
    QTimer::singleShot(0, &form, [&] {
        barWhenShown = form.progress();
        platform::PostMessage(form.Handle(), CM_PROGRESS_CANCEL);
    });
    form.ShowModal();
    EXPECT_EQ(form.displayText(), fifty + QStringLiteral("..."));
    EXPECT_EQ(barWhenShown, 0);
}

TEST_F(ProgressFormTest, StopVideoAsksTheConverterToClose)
{
    // Declared before the server whose callback writes to it, so that it is destroyed after the
    // server.
    QByteArray received;
    platform::CopyDataServer converter(
        QStringLiteral("TOrlZelvik2VMainfrm"), [&](std::uint32_t, const QByteArray& data) { received = data; });
    TProgressForm form;
    platform::SendMessage(form.Handle(), CM_STOP_VIDEO);
    // The request may arrive after SendMessage has returned. The loop waits up to 500 times 10 ms,
    // or 5 seconds, and qWait keeps events running meanwhile.
    for (int i = 0; i < 500 && received.isEmpty(); ++i)
        QTest::qWait(10);
    // Length 6 includes the zero byte after the five letters.
    EXPECT_EQ(received, QByteArray("Close", 6));
}

TEST_F(ProgressFormTest, CompletionsEndTheRunWithTheirResult)
{
    const struct {
        const char* what;
        unsigned msg;
        int result;
        int bar;
    } cases[] = {
        { "publish finished", CM_PUBLISH_FINISH, 1, 100 },
        { "print done", CM_PRINT_DONE, 1, 100 },
        { "cancelled by the worker", CM_PROGRESS_CANCEL, 2, 0 },
    };
    TProgressForm form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handle is read anew in each pass because a finished run retires its handle. Starting
        // from 40 shows that a completion fills the bar while a cancel empties it.
        platform::PostMessage(form.Handle(), CM_PRINT_PROGRESS, 40);
        platform::PostMessage(form.Handle(), c.msg);
        EXPECT_EQ(form.ShowModal(), c.result);
        EXPECT_EQ(form.progress(), c.bar);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(ProgressFormTest, BothButtonsCancel)
{
    TProgressForm form;
    for (const char* name : { "rbt_cancel", "rbt_close" }) {
        SCOPED_TRACE(name);
        auto* button = form.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        // ShowModal blocks, so the click is queued first and happens while the dialog is open.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(form.ShowModal(), 2);
    }
}

TEST_F(ProgressFormTest, VideoConverterReportsOverItsChannel)
{
    TProgressForm form;
    // Kept as a copy because the form takes another channel name once this run has ended.
    const QString channel = form.VideoChannel();
    std::thread converter([channel] {
        platform::SendCopyData(channel, 0, progressRecord(5000, 9999));
        platform::SendCopyData(channel, 0, QByteArray("Close", 6));
    });
    // The thread sends while this one serves the dialog, so it is joined only after "Close" has
    // ended the run.
    EXPECT_EQ(form.ShowModal(), 1);
    converter.join();
    EXPECT_EQ(form.progress(), 50);
    EXPECT_EQ(form.displayText(), GetLangConstant(QStringLiteral("LANG_VIDEO_CAPTURE")));

    // The finished run's channel is closed; the next run has its own.
    EXPECT_FALSE(platform::SendCopyData(channel, 0, QByteArray("Close", 6), 200));
    const QString next = form.VideoChannel();
    EXPECT_NE(next, channel);
    converter = std::thread([next] {
        // Capture at 10000 is complete, so the bar and text switch to the encode figure: 2550 is
        // 25.5 percent, truncated to 25.
        platform::SendCopyData(next, 0, progressRecord(10000, 2550));
        platform::SendCopyData(next, 0, QByteArray("\x10\x27", 2)); // too short: ignored
        platform::SendCopyData(next, 0, QByteArray("Close", 6));
    });
    EXPECT_EQ(form.ShowModal(), 1);
    converter.join();
    EXPECT_EQ(form.progress(), 25); // "Close" ends the run with the bar where it was
    EXPECT_EQ(form.displayText(), GetLangConstant(QStringLiteral("LANG_VIDEO_ENCODE")));
    // Two empty strings would also have compared equal above, so this shows that the constant
    // exists.
    EXPECT_FALSE(form.displayText().isEmpty());
}

TEST_F(ProgressFormTest, LanguageFileTranslatesTheForm)
{
    EXPECT_FALSE(GlobalUILanguage->FormElement(QStringLiteral("TProgressForm")).isNull());
    TProgressForm form;
    EXPECT_EQ(form.findChild<QAbstractButton*>(QStringLiteral("rbt_cancel"))->text(), QStringLiteral("Cancel"));
}

} // namespace
