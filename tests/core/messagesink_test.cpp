/*
 * Checks how MessageSink turns JobSink calls into window messages: which window gets one, with
 * what number and parameters, and whether it is sent or posted under two Delivery modes. Windows
 * plays both receivers and records each message as a line of text; deliveryOf runs one report and
 * compares the record before and after the thread's events are processed. The later tests cover
 * snapshots, where the window's answer decides who draws the picture, and the stop flag.
 */
#include "core/messagesink.h"

#include "core/workermessages.h"
#include "support/pagemovie.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using namespace core;

namespace {

// The progress dialog and the main window on the test's thread. A sent message is handled before the
// sink's call returns; a posted one only when the thread's events are delivered.
class Windows {
public:
    // Both receivers call note on this object through the captured pointer, so the object has to
    // stay where it was built while they exist.
    Windows()
        : m_progress([this](unsigned msg, platform::WParam wp, platform::LParam lp) {
            return note(QStringLiteral("progress"), msg, wp, lp);
        })
        , m_main([this](unsigned msg, platform::WParam wp, platform::LParam lp) {
            return note(QStringLiteral("main"), msg, wp, lp);
        })
    {
    }
    platform::WindowHandle progress() const { return m_progress.handle(); }
    platform::WindowHandle main() const { return m_main.handle(); }

    // "sent <window> <msg> <wParam> <lParam>" or "posted ...", texts in place of their pointers.
    QString deliveryOf(const std::function<void()>& report)
    {
        m_seen.clear();
        report();
        // The copy is taken before the posted events run. A message already in it was handled
        // inside the call, hence "sent"; an empty copy followed by one message means "posted".
        const QStringList sent = m_seen;
        QCoreApplication::processEvents();
        // Exactly one message is the normal result. Silence gives "0 messages: ", which the case
        // without a dialog expects, and a doubled report shows up as "2 messages: " with both
        // lines.
        if (m_seen.size() != 1)
            return QStringLiteral("%1 messages: ").arg(m_seen.size()) + m_seen.join(u';');
        return (sent.isEmpty() ? QStringLiteral("posted ") : QStringLiteral("sent ")) + m_seen.first();
    }
    // What the window returns for CM_SNAPSHOT_SWF. Tests set it to 0 to play a dialog that
    // produced no picture.
    platform::LResult snapshotAnswer = 1;

private:
    platform::LResult note(const QString& window, unsigned msg, platform::WParam wp, platform::LParam lp)
    {
        // For these messages wParam is a pointer to a QString, for CM_PAGE_THUMBS to a
        // QStringList, and otherwise a plain number. The text is copied out here, during handling,
        // because the pointer need not stay valid afterwards.
        const bool text = msg == CM_PROGRESS_TEXT || msg == CM_PAGE_THUMB || msg == CM_SNAPSHOT_SWF;
        const QString value = text  ? *reinterpret_cast<const QString*>(wp)
            : msg == CM_PAGE_THUMBS ? reinterpret_cast<const QStringList*>(wp)->join(u',')
                                    : QString::number(wp);
        m_seen << QStringLiteral("%1 %2 %3 %4").arg(window).arg(msg).arg(value).arg(lp);
        return msg == CM_SNAPSHOT_SWF ? snapshotAnswer : 0;
    }

    // Declared before the receivers, so it is built before either can call note and is destroyed
    // after both.
    QStringList m_seen;
    platform::MessageReceiver m_progress;
    platform::MessageReceiver m_main;
};

TEST(MessageSinkTest, EachReportIsTheMessageTheWindowsExpect)
{
    const QString text = QStringLiteral("Saving");
    // An expected line reads window, message, wParam, lParam: ProgressStep(3, 4) gives "progress
    // 2026 3 4". The reports that carry a pointer are sent in both modes, since a posted one would
    // be read after the call had returned.
    const struct {
        const char* what;
        std::function<void(JobSink&)> report;
        const char* expected; // without its delivery
        bool sentWithSteps; // Delivery::StepsSent (save and open)
        bool sentWithPreparation; // Delivery::PreparationSent (import)
    } cases[] = {
        { "start", [](JobSink& s) { s.ProgressStart(); }, "progress 2025 0 0", false, false },
        { "text", [&](JobSink& s) { s.ProgressText(text); }, "progress 3036 Saving 0", true, true },
        { "step", [](JobSink& s) { s.ProgressStep(3, 4); }, "progress 2026 3 4", true, false },
        { "page", [](JobSink& s) { s.ProgressPage(2, 5); }, "progress 2029 2 5", false, false },
        { "thumb", [](JobSink& s) { s.PageThumb(QStringLiteral("/w/t.jpg")); }, "main 3034 /w/t.jpg 0", true, true },
        { "thumbs in one message",
            [](JobSink& s) {
                s.PageThumbs({ QStringLiteral("/w/1.jpg"), QStringLiteral("/w/2.jpg") });
            },
            "main 3037 /w/1.jpg,/w/2.jpg 0", true, true },
        { "prepare", [](JobSink& s) { s.PrepareWorkFiles(); }, "main 4028 0 0", false, true },
        { "ready", [](JobSink& s) { s.ProjectReady(1); }, "main 2044 1 0", false, false },
        { "finish", [](JobSink& s) { s.JobFinished(); }, "progress 2027 0 0", false, false },
        { "cancel", [](JobSink& s) { s.JobCancelled(); }, "progress 2028 0 0", true, true },
    };
    Windows windows;
    MessageSink saving(windows.progress(), windows.main(), MessageSink::Delivery::StepsSent);
    // The two modes differ in two rows: "step" is sent by the first sink and posted by this one,
    // and "prepare" is the other way round.
    MessageSink importing(windows.progress(), windows.main(), MessageSink::Delivery::PreparationSent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString expected = QLatin1String(c.expected);
        EXPECT_EQ(windows.deliveryOf([&] { c.report(saving); }),
            (c.sentWithSteps ? QStringLiteral("sent ") : QStringLiteral("posted ")) + expected);
        EXPECT_EQ(windows.deliveryOf([&] { c.report(importing); }),
            (c.sentWithPreparation ? QStringLiteral("sent ") : QStringLiteral("posted ")) + expected);
    }
}

TEST(MessageSinkTest, SnapshotsAreAskedOfTheDialogAndDrawnHereWithoutOne)
{
    testsupport::TestSandbox sandbox;
    const QString movie = WritePageMovie(sandbox.root() + QStringLiteral("page.swf"), QSize(300, 200));
    // SnapshotSwf receives just the movie path, so a picture drawn by the sink is looked for
    // beside it under the same base name.
    const QString picture = sandbox.root() + QStringLiteral("page.jpg");
    Windows windows;
    MessageSink sink(windows.progress(), windows.main(), MessageSink::Delivery::PreparationSent);
    const struct {
        const char* what;
        bool dialog;
        platform::LResult answer;
        const char* delivery;
        bool drawnHere;
    } cases[] = {
        { "the dialog draws it", true, 1, "sent progress 6025 %1 0", false },
        { "the dialog wrote nothing", true, 0, "sent progress 6025 %1 0", true },
        { "no dialog", false, 0, "0 messages: ", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A picture left by the previous case would otherwise count as drawn in this one.
        QFile::remove(picture);
        // The sink was built with the progress window in all three cases, yet the last one expects
        // no message. The handle registered here decides whether there is a dialog to ask.
        SetProgressFormHandle(c.dialog ? windows.progress() : 0);
        windows.snapshotAnswer = c.answer;
        EXPECT_EQ(windows.deliveryOf([&] { sink.SnapshotSwf(movie); }),
            QString::fromLatin1(c.delivery).replace(QLatin1String("%1"), movie));
        EXPECT_EQ(QFile::exists(picture), c.drawnHere);
    }
    // The handle is global state, so it is cleared before the window behind it goes away.
    SetProgressFormHandle(0);
}

TEST(MessageSinkTest, StopIsTheGivenFlag)
{
    // The sink gets the address of the flag, so the flag is declared first and outlives it.
    // Changing it after construction must show in the next StopRequested call.
    std::atomic<bool> stop { false };
    MessageSink flagged(0, 0, MessageSink::Delivery::StepsSent, &stop);
    EXPECT_FALSE(flagged.StopRequested());
    stop = true;
    EXPECT_TRUE(flagged.StopRequested());
    EXPECT_FALSE(MessageSink(0, 0, MessageSink::Delivery::StepsSent).StopRequested()) << "no flag, no stop";
}

} // namespace
