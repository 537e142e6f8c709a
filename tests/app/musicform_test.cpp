/*
 * Checks the music dialog against a fake audio library that notes the playback calls in a list, so
 * the tests can compare exact sequences without any sound. The fixture's form() builds a dialog
 * over the shared project and that list. OK writes the rows to the project's playlist and to its
 * file, while Cancel leaves the playlist alone. One test uses the real library instead, on a file
 * made with ffmpeg.
 */
#include "app/dialogs/musicform.h"
#include "core/book/playlist.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/orltrackbar.h"
#include "platform/audio/audiolibrary.h"
#include "platform/processrunner.h"
#include "preview/workfolder.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Lengths by file name: "broken" cannot be read, "silent" is empty; the calls are recorded.
class FakeLibrary : public platform::audio::AudioLibrary {
public:
    // The list is borrowed, not owned, and must outlive the dialog that holds the library.
    explicit FakeLibrary(QStringList* calls)
        : m_calls(calls)
    {
    }
    bool InitAudioPlayer(PositionReport, ErrorReport) override { return true; }
    bool InitAudioConverter() override { return true; }
    // Judges by file name alone, so the tracks need not exist on disk. "silent" loads successfully
    // with 0 seconds, which is a different case from the failed load of "broken". "long" is 3725
    // seconds and everything else is 60.
    bool LoadAudioFile(const QString& path, qint64& seconds) override
    {
        const QString name = QFileInfo(path).completeBaseName();
        if (name == QLatin1String("broken"))
            return false;
        seconds = name == QLatin1String("silent") ? 0 : (name == QLatin1String("long") ? 3725 : 60);
        return true;
    }
    bool OpenAudioFile(const QString& path) override
    {
        *m_calls << QStringLiteral("open ") + QFileInfo(path).fileName();
        return true;
    }
    void SetAudioVolume(int volume) override { *m_calls << QStringLiteral("volume %1").arg(volume); }
    void AudioSeekTo(qint64 seconds) override { *m_calls << QStringLiteral("seek %1").arg(seconds); }
    void SetStartEndTime(qint64 start, qint64 end, qint64, qint64) override
    {
        *m_calls << QStringLiteral("segment %1-%2").arg(start).arg(end);
    }
    void StopAudio() override { *m_calls << QStringLiteral("stop"); }
    void ReleaseAudioPlayer() override { }
    void ReleaseAudioConverter() override { }

private:
    QStringList* m_calls;
};

class MusicFormTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the sandbox is in place when the work folder
    // is made. The destructor body likewise deletes that folder before the sandbox goes.
    MusicFormTest() { EXPECT_TRUE(preview::PrepareWorkFolder()); }
    ~MusicFormTest() override { preview::DeleteWorkFolder(); }
    std::unique_ptr<app::TMusicForm> form(bool output = true)
    {
        return std::make_unique<app::TMusicForm>(project, std::make_unique<FakeLibrary>(&calls), output);
    }
    QString file(const char* name) const { return sandbox.root() + QString::fromUtf8(name); }
    // Joins the text of each row with the file name of the record at the same index. A move that
    // changed only one of the two lists would show up as a pair like "a.mp3=b.mp3".
    static QStringList rows(const app::TMusicForm& f)
    {
        QStringList list;
        for (int i = 0; i < f.rlv_music->topLevelItemCount(); ++i)
            list << f.rlv_music->topLevelItem(i)->text(0) + QLatin1Char('=')
                    + QFileInfo(f.Tracks()[std::size_t(i)].path).fileName();
        return list;
    }

    testsupport::TestSandbox sandbox;
    core::TProject project;
    QStringList calls;
};

TEST_F(MusicFormTest, UnreadableAndEmptyFilesAreSkippedAndLengthsShowAsTime)
{
    auto f = form();
    EXPECT_FALSE(f->AddTrack(file("broken.mp3"), 0, -1));
    EXPECT_FALSE(f->AddTrack(file("silent.mp3"), 0, -1));
    EXPECT_TRUE(f->AddTrack(file("long.mp3"), 0, -1));
    ASSERT_EQ(f->rlv_music->topLevelItemCount(), 1);
    // 3725 = 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(f->rlv_music->topLevelItem(0)->text(1), "01:02:05");
    // The last row shows that hours are neither wrapped at a day nor cut to two digits: 360000 /
    // 3600 = 100.
    const struct {
        qint64 seconds;
        const char* text;
    } times[] = { { 0, "00:00:00" }, { 59, "00:00:59" }, { 3600, "01:00:00" }, { 3725, "01:02:05" },
        { 360000, "100:00:00" } };
    for (const auto& t : times)
        EXPECT_EQ(app::MusicTimeText(t.seconds), t.text);
}

TEST_F(MusicFormTest, OkWritesThePlaylistInRowOrderAndCancelLeavesIt)
{
    project.Playlist()->AddMusic()->Setsrc(file("old.mp3"));
    {
        auto f = form();
        f->AddTrack(file("Лето.mp3"), 0, -1);
        f->AddTrack(file("b.mp3"), 0, -1);
        // The dialog starts with old.mp3 from the project, so the rows are old, Лето, b. Moving
        // row 2 up gives old, b, Лето, the order checked below with indexes counted from 0.
        f->SelectRow(2);
        f->MoveRow(-1);
        f->rbt_ok->click();
        EXPECT_EQ(f->result(), core::ui::mrOk);
    }
    const core::Tplaylist& saved = *project.Playlist();
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(saved.GetMusic(1)->name(), "b");
    EXPECT_EQ(saved.GetMusic(2)->name(), "Лето");
    EXPECT_EQ(saved.GetMusic(2)->src(), file("Лето.mp3"));
    // Read back through a separate playlist, to show that OK wrote the file and did not only
    // change the project in memory.
    core::Tplaylist onDisk;
    onDisk.LoadFromFile(core::GetSoundsXmlPath(true));
    EXPECT_EQ(onDisk.Count(), 3);
    EXPECT_EQ(onDisk.GetMusic(2)->name(), "Лето");

    {
        auto f = form();
        f->DeleteRow();
        f->SelectRow(0);
        f->DeleteRow();
        f->rbt_cancel->click();
    }
    EXPECT_EQ(project.Playlist()->Count(), 3);

    {
        // Deleting all rows must be saved as an empty playlist, not taken as nothing to write.
        auto f = form();
        while (f->rlv_music->topLevelItemCount() > 0) {
            f->SelectRow(0);
            f->DeleteRow();
        }
        f->rbt_ok->click();
    }
    EXPECT_EQ(project.Playlist()->Count(), 0);
    onDisk.LoadFromFile(core::GetSoundsXmlPath(true));
    EXPECT_EQ(onDisk.Count(), 0);
}

TEST_F(MusicFormTest, PastTheSegmentEndItStartsAgainAndSkipsThreeReports)
{
    auto f = form();
    // The last argument is a length, not an end: 10 plus 20 gives the segment 10-30 expected
    // below.
    f->AddTrack(file("a.mp3"), 10, 20);
    f->SelectRow(0);
    EXPECT_EQ(f->rtk_pos->Position(), 10);
    f->Play();
    EXPECT_TRUE(f->Playing());
    // The order is part of the check: the segment is set before the file is opened, and the seek
    // to its start comes last.
    EXPECT_EQ(calls, QStringList({ "segment 10-30", "open a.mp3", "volume 50", "seek 10" }));
    calls.clear();

    // Positions are reported in microseconds, so 25'000'000 is second 25.
    f->OnPosition(25'000'000);
    EXPECT_EQ(f->rtk_pos->Position(), 25);
    EXPECT_EQ(f->lb_pos->text(), "00:00:25");
    // 30.5 seconds counts as whole second 30, which is still inside the segment. Only the next
    // report, at 31, is past the end and causes the seek back to 10.
    f->OnPosition(30'500'000);
    EXPECT_EQ(f->rtk_pos->Position(), 30);
    f->OnPosition(31'000'000);
    EXPECT_EQ(calls, QStringList { "seek 10" });
    EXPECT_EQ(f->rtk_pos->Position(), 10);
    // Reports that still carry the old position must not pull the knob away from 10. The fourth
    // report after the jump, at 11 seconds, is followed again.
    for (int i = 0; i < 3; ++i) {
        f->OnPosition(31'000'000);
        EXPECT_EQ(f->rtk_pos->Position(), 10) << i;
    }
    f->OnPosition(11'000'000);
    EXPECT_EQ(f->rtk_pos->Position(), 11);

    f->rbt_cancel->click();
    EXPECT_FALSE(f->Playing());
    EXPECT_EQ(calls.last(), "stop");
}

TEST_F(MusicFormTest, MovesAndDeletesKeepRowsAndRecordsTogether)
{
    auto f = form();
    for (const char* name : { "a.mp3", "b.mp3", "c.mp3" })
        f->AddTrack(file(name), 0, -1);
    f->SelectRow(0);
    EXPECT_FALSE(f->rbt_up->isEnabled());
    // At the top this does nothing. The next call moves a.mp3 down, and the selection goes with
    // it, so the call after that carries the same track on to the last row.
    f->MoveRow(-1);
    f->MoveRow(1);
    EXPECT_EQ(rows(*f), QStringList({ "b.mp3=b.mp3", "a.mp3=a.mp3", "c.mp3=c.mp3" }));
    f->MoveRow(1);
    EXPECT_FALSE(f->rbt_down->isEnabled());
    EXPECT_EQ(rows(*f), QStringList({ "b.mp3=b.mp3", "c.mp3=c.mp3", "a.mp3=a.mp3" }));
    f->SelectRow(1);
    f->DeleteRow();
    EXPECT_EQ(rows(*f), QStringList({ "b.mp3=b.mp3", "a.mp3=a.mp3" }));

    // Made first because saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    f->SelectRow(0);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/music.png")));
}

TEST_F(MusicFormTest, WithoutAudioOutputTracksAreEditedNotPlayed)
{
    auto f = form(false);
    f->AddTrack(file("a.mp3"), 0, -1);
    f->SelectRow(0);
    EXPECT_FALSE(f->rbt_play->isEnabled());
    EXPECT_TRUE(f->rbt_delete->isEnabled());
    // The dialog is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo tells whether the note would appear.
    EXPECT_TRUE(f->lb_note->isVisibleTo(f.get()));
    // Called directly, past the disabled button, to show that Play itself refuses.
    f->Play();
    EXPECT_FALSE(f->Playing());
    EXPECT_FALSE(calls.contains("open a.mp3"));
}

TEST_F(MusicFormTest, RealFilesHaveTheirLengthFromTheProbe)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // The space and the umlaut check that such a path reaches the external program unharmed.
    const QString mp3 = file("drei Sekunden ü.mp3");
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = { "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-q:a", "9", "-y", mp3 };
    run.timeLimitMs = 60000;
    ASSERT_TRUE(platform::RunAndCapture(run).succeeded());
    EXPECT_EQ(platform::audio::ProbeAudioSeconds(mp3), 3);
    // A file that exists but holds no audio gives -1, which keeps it apart from a length of 0.
    EXPECT_EQ(platform::audio::ProbeAudioSeconds(sandbox.writeFile("noise.mp3", "not audio")), -1);
    auto library = platform::audio::CreateAudioLibrary();
    qint64 seconds = 0;
    EXPECT_TRUE(library->LoadAudioFile(mp3, seconds));
    EXPECT_EQ(seconds, 3);
}

} // namespace

TEST_F(MusicFormTest, AClickOnThePositionBarSeeksAndTheVolumeBarHidesWhenLeft)
{
    auto f = form();
    f->AddTrack(file("a.mp3"), 0, -1);
    f->SelectRow(0);
    f->resize(520, 400);
    f->show();
    QApplication::processEvents();
    f->Play();
    calls.clear();

    core::ui::TOrlTrackbar& bar = *f->rtk_pos;
    const struct {
        const char* where;
        double fraction; // of the bar's width
    } clicks[] = { { "three quarters in", 0.75 }, { "near the start", 0.2 } };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        calls.clear();
        // Aims at the track and not at the widget's edge: the fraction is taken of the track's
        // width, and the height is the middle of the track.
        const QPoint at(bar.Geometry().TrackLeft() + int(bar.Geometry().TrackWidth() * c.fraction),
            bar.TrackOffsetY + bar.Geometry().trackHeight / 2);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        // Press and release together must cause a single seek, not one each.
        ASSERT_EQ(calls.size(), 1) << calls.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(calls.first(), QStringLiteral("seek %1").arg(bar.Position()));
        // The track is 60 seconds long, so 0.75 should land near 45 and 0.2 near 12; 8 seconds are
        // allowed either way.
        EXPECT_NEAR(double(bar.Position()), 60 * c.fraction, 8) << "the knob goes where the bar was clicked";
    }

    f->rbt_volume->click();
    ASSERT_TRUE(f->rtk_volume->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f->rtk_volume, &leave);
    EXPECT_FALSE(f->rtk_volume->isVisible()) << "leaving the volume bar hides it";
    f->rbt_cancel->click();
}
