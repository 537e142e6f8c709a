#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/project/project.h"
#include "core/project/projectparts.h"
#include "platform/processrunner.h"
#include "playerkit.h"
#include "projectfixture.h"
#include "publish/filetwins.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"
#include "tools/clipvane/videojob.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QList>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <utility>

namespace {

using publish::PublishFormat;
using publish::PublishRequest;
using publish::PublishResult;

const QString Converter = testsupport::ProgramFolder() + QStringLiteral("Clipvane.exe");

struct Probe {
    QString codec;
    QString size;
    double seconds = 0;
    QString audio;
    QString rate; // the video's frame rate as ffprobe gives it ("25/1")
    double audioSeconds = 0;
    int frames = 0; // the video's frames, counted
};

Probe probe(const QString& video)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffprobe");
    run.arguments = { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
        QStringLiteral("-show_entries"),
        QStringLiteral(
            "stream=codec_type,codec_name,width,height,r_frame_rate,duration,nb_read_frames:format=duration"),
        QStringLiteral("-of"), QStringLiteral("compact=p=0"), video };
    run.plainLineEnds = true;
    Probe found;
    // One line a stream ("codec_name=h264|codec_type=video|width=..."), then the format's.
    for (const QByteArray& line : platform::RunAndCapture(run).output.split('\n')) {
        QMap<QString, QString> fields;
        for (const QString& field : QString::fromUtf8(line.trimmed()).split(u'|'))
            fields.insert(field.section(u'=', 0, 0), field.section(u'=', 1));
        if (fields.value(QStringLiteral("codec_type")) == QLatin1String("video")) {
            found.codec = fields.value(QStringLiteral("codec_name"));
            found.size = fields.value(QStringLiteral("width")) + u'x' + fields.value(QStringLiteral("height"));
            found.rate = fields.value(QStringLiteral("r_frame_rate"));
            found.frames = fields.value(QStringLiteral("nb_read_frames")).toInt();
        } else if (fields.value(QStringLiteral("codec_type")) == QLatin1String("audio")) {
            found.audio = fields.value(QStringLiteral("codec_name"));
            found.audioSeconds = fields.value(QStringLiteral("duration")).toDouble();
        } else if (fields.contains(QStringLiteral("duration"))) {
            found.seconds = fields.value(QStringLiteral("duration")).toDouble();
        }
    }
    return found;
}

class ClipvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = importtest::BuildPlainProject(sandbox.root() + QStringLiteral("outside/"), QString(), 10);
        sample.project->SetDurationPlay(0.5);
    }
    PublishResult publishVideo(int id, const QString& extension, const QString& size)
    {
        PublishRequest request;
        request.outputFolder = sandbox.root() + QStringLiteral("out/");
        request.outputName = QStringLiteral("my.book");
        request.format = PublishFormat::Video;
        request.videoFormatId = id;
        request.videoExtension = extension;
        request.videoSize = size;
        request.videoConverter = converter;
        thread = std::make_shared<publish::TPublishThread>(*sample.project, request, sink);
        thread->start();
        thread->wait();
        return thread->Result();
    }
    // Two seconds of a 440 Hz tone, made by ffmpeg, as the book's background music.
    bool addBackgroundTone()
    {
        const QString music = sandbox.root() + QStringLiteral("outside/tone.mp3");
        QDir().mkpath(QFileInfo(music).path());
        platform::ProcessRun tone;
        tone.program = QStringLiteral("ffmpeg");
        tone.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=2"), music };
        if (!platform::RunAndCapture(tone).succeeded())
            return false;
        sample.project->SetUseBackSound(true);
        sample.project->Playlist()->AddMusic()->Setsrc(music);
        return true;
    }
    // The converter run through a stand-in that first copies the book folder it is given to `folder`, so that
    // the test can open the very book the video was recorded from.
    void keepRecordedBookIn(const QString& folder)
    {
        converter = sandbox.writeFile(QStringLiteral("keep-and-convert.sh"),
            QStringLiteral("#!/bin/sh\nmkdir -p '%1' && cp -R \"$(dirname \"$1\")/.\" '%1' && exec '%2' \"$@\"\n")
                .arg(folder, Converter)
                .toUtf8());
        QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString video(const QString& extension) const
    {
        return sandbox.root() + QStringLiteral("out/my.book/my.book.") + extension;
    }

    testsupport::TestSandbox sandbox;
    importtest::SampleProject sample;
    testsupport::RecordingSink sink;
    std::shared_ptr<publish::TPublishThread> thread;
    QString converter; // empty: the program folder's
};

struct ProfileRow {
    int id;
    const char* extension;
    const char* size;
    const char* recorders; // how many share the video
    const char* codec;
    const char* shown;
    int frames;
    // A program stream's length is estimated from the few timestamps its packs carry.
    double within = 0.041; // one frame
};

void PrintTo(const ProfileRow& row, std::ostream* out) { *out << row.id << ' ' << row.size << " by " << row.recorders; }

// One test a row: each records a video of its own, in up to four processes, and CI runs them side by side.
class ClipvaneProfileTest : public ClipvaneTest, public ::testing::WithParamInterface<ProfileRow> { };

// Recorded in one piece, or in stretches (two recorders, each cutting its encoder's output at its stretches)
// joined in the profile's container without encoding them again: every
// frame is there, in the profile's codec, size and rate, for as long as the book's slide show lasts.
TEST_P(ClipvaneProfileTest, ThePublishedVideoHasTheProfilesCodecSizeAndDuration)
{
    const ProfileRow& row = GetParam();
    qputenv("PAGEWING_VIDEO_RECORDERS", row.recorders);
    const PublishResult result = publishVideo(row.id, QLatin1String(row.extension), QLatin1String(row.size));
    qunsetenv("PAGEWING_VIDEO_RECORDERS");
    ASSERT_EQ(result, PublishResult::Done) << thread->ErrorText().toStdString();
    const Probe found = probe(video(QLatin1String(row.extension)));
    EXPECT_EQ(found.codec, QLatin1String(row.codec));
    EXPECT_EQ(found.size, QLatin1String(row.shown));
    EXPECT_EQ(found.frames, row.frames);
    EXPECT_NEAR(found.seconds, 5.0, row.within); // 10 pages x 0.5 s
}

INSTANTIATE_TEST_SUITE_P(Profiles, ClipvaneProfileTest,
    ::testing::Values(ProfileRow { 1004, "mp4", "640x480", "1", "h264", "640x480", 125 },
        ProfileRow { 1005, "webm", "320X240", "1", "vp9", "320x240", 125 },
        ProfileRow { 1004, "mp4", "595x842", "1", "h264", "596x842", 125 },
        ProfileRow { 1004, "mp4", "64x48", "2", "h264", "64x48", 125 },
        ProfileRow { 1005, "webm", "64x48", "2", "vp9", "64x48", 125 },
        ProfileRow { 1006, "avi", "64x48", "2", "mpeg4", "64x48", 125 },
        ProfileRow { 1007, "wmv", "64x48", "2", "wmv2", "64x48", 125 },
        ProfileRow { 1008, "mov", "64x48", "2", "h264", "64x48", 125 },
        ProfileRow { 1009, "mpg", "64x48", "2", "mpeg2video", "64x48", 125, 0.25 },
        ProfileRow { 1010, "mpg", "64x48", "2", "mpeg2video", "64x48", 150, 0.25 }));

TEST_F(ClipvaneTest, MusicIsAddedAndABookWithoutDelayTakesThreeSecondsAPage)
{
    sample.project->SetDurationPlay(0);
    ASSERT_TRUE(addBackgroundTone());
    ASSERT_EQ(publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("64x48")), PublishResult::Done)
        << thread->ErrorText().toStdString();
    const Probe found = probe(video(QStringLiteral("mp4")));
    EXPECT_EQ(found.audio, QStringLiteral("aac"));
    EXPECT_NEAR(found.seconds, 30.0, 0.05);
}

// The frame of `video` at `seconds`, as a picture (also left in the screenshot folder as `name`).
QImage frameAt(const QString& video, double seconds, const QString& name)
{
    const QString file = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name;
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-ss"),
        QString::number(seconds, 'f', 3), QStringLiteral("-i"), video, QStringLiteral("-frames:v"), QStringLiteral("1"),
        file };
    platform::RunAndCapture(run);
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The share of the picture's pixels within 40 of `colour` in each channel, in the given part of it.
double shareOf(const QImage& image, QColor colour, const QRectF& part)
{
    const QRect area(int(part.x() * image.width()), int(part.y() * image.height()), int(part.width() * image.width()),
        int(part.height() * image.height()));
    int near = 0, all = 0;
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2) {
            const QColor c(image.pixel(x, y));
            near += qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40;
            ++all;
        }
    }
    return all ? double(near) / all : 0;
}

// The share of strongly coloured pixels of `colour`'s hue (within 12 degrees), however shaded, in the picture.
double hueShareOf(const QImage& image, QColor colour)
{
    int near = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c(image.pixel(x, y));
            const int difference = qAbs(c.hsvHue() - colour.hsvHue());
            near += c.hsvSaturation() > 150 && c.value() > 60 && qMin(difference, 360 - difference) <= 12;
            ++all;
        }
    }
    return all ? double(near) / all : 0;
}

// The first column, left to right, of the picture's row at 77 % of its height whose pixel is `colour`.
int leftEdgeOf(const QImage& image, QColor colour)
{
    const int y = image.height() * 77 / 100;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
            && qAbs(c.blue() - colour.blue()) < 40)
            return x;
    }
    return image.width();
}

// The frames of `video` from `from` for `seconds` at 160 x 100, as raw RGB pictures.
QList<QImage> framesOf(const QString& video, double from, double seconds)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-ss"),
        QString::number(from, 'f', 3), QStringLiteral("-t"), QString::number(seconds, 'f', 3), QStringLiteral("-i"),
        video, QStringLiteral("-s"), QStringLiteral("160x100"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-") };
    run.plainLineEnds = true;
    const QByteArray bytes = platform::RunAndCapture(run).output;
    constexpr int FrameBytes = 160 * 100 * 3;
    QList<QImage> frames;
    for (qsizetype at = 0; at + FrameBytes <= bytes.size(); at += FrameBytes)
        frames << QImage(
            reinterpret_cast<const uchar*>(bytes.constData() + at), 160, 100, 160 * 3, QImage::Format_RGB888)
                      .copy();
    return frames;
}

// The frames of the stretch that differ from the frame before them (more than 0.2 % of the pixels changed):
// how many, and the first and last of them.
struct Motion {
    int frames = 0;
    qsizetype first = -1, last = -1;
};

Motion motionIn(const QString& video, double from, double seconds)
{
    const QList<QImage> frames = framesOf(video, from, seconds);
    Motion motion;
    for (qsizetype n = 1; n < frames.size(); ++n) {
        int changed = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 160; ++x) {
                const QColor a(frames[n - 1].pixel(x, y)), b(frames[n].pixel(x, y));
                changed += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60;
            }
        }
        if (changed > 160 * 100 / 500) {
            ++motion.frames;
            motion.last = n;
            if (motion.first < 0)
                motion.first = n;
        }
    }
    return motion;
}

// Headless Chromium's picture of the published book in `folder` at `size`, `ms` after the book shows, with the
// page's clock run as the recorder runs it (left in the screenshot folder as `name`); `state` gets the viewer's
// state at that moment, or the reason there is no picture.
QImage viewerPictureAt(const QString& folder, const QString& size, int ms, const QString& name, QString& state)
{
    const QString file = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name;
    QFile::remove(file);
    platform::ProcessRun run;
    run.program = QStringLiteral(PAGEWING_NODE);
    run.arguments = { QStringLiteral(PAGEWING_SPREADSHOT_SCRIPT), folder, size, QString::number(ms), file };
    run.standardError = platform::ProcessRun::Stderr::Separate;
    run.plainLineEnds = true;
    run.timeLimitMs = 180000;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    state = QString::fromUtf8(outcome.succeeded() ? outcome.output : outcome.errorOutput).trimmed();
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// How far two pictures of one size are apart: the mean difference of a channel over the whole picture and over
// the worst square of `tile` pixels, from 0 to 255. Compression blurs edges a little everywhere; a missing,
// moved or recoloured part of the picture makes its squares differ by far more.
struct Likeness {
    double mean = 0;
    double worstTile = 0;
    QPoint worstAt;
};

Likeness likenessOf(const QImage& a, const QImage& b, int tile = 20)
{
    Likeness found;
    if (a.size() != b.size() || a.isNull()) {
        found.mean = found.worstTile = 255;
        return found;
    }
    double all = 0;
    for (int top = 0; top < a.height(); top += tile) {
        for (int left = 0; left < a.width(); left += tile) {
            double sum = 0;
            int pixels = 0;
            for (int y = top; y < qMin(top + tile, a.height()); ++y) {
                for (int x = left; x < qMin(left + tile, a.width()); ++x) {
                    const QColor p(a.pixel(x, y)), q(b.pixel(x, y));
                    sum += (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue())) / 3.0;
                    ++pixels;
                }
            }
            all += sum;
            if (sum / pixels > found.worstTile) {
                found.worstTile = sum / pixels;
                found.worstAt = QPoint(left, top);
            }
        }
    }
    found.mean = all / (double(a.width()) * a.height());
    return found;
}

std::ostream& operator<<(std::ostream& out, const Likeness& likeness)
{
    return out << "mean " << likeness.mean << ", worst square " << likeness.worstTile << " at " << likeness.worstAt.x()
               << "," << likeness.worstAt.y();
}

// The pitch of the video's sound for a quarter second from `seconds`, in Hz, from the zero crossings of its
// first channel; 0 without sound.
double pitchAt(const QString& video, double seconds)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-ss"),
        QString::number(seconds, 'f', 3), QStringLiteral("-t"), QStringLiteral("0.25"), QStringLiteral("-i"), video,
        QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
        QStringLiteral("22050"), QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-") };
    run.plainLineEnds = true;
    const QByteArray bytes = platform::RunAndCapture(run).output;
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    int crossings = 0;
    for (qsizetype n = 1; n < count; ++n)
        crossings += (samples[n - 1] < 0) != (samples[n] < 0);
    return count ? crossings / 2.0 / (double(count) / 22050) : 0;
}

// An X server of its own (Xvfb), for a session whose environment names X for Qt: its display name, empty when it
// did not start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        QByteArray number;
        for (int wait = 0; wait < 100 && !number.contains('\n') && m_server.waitForStarted(10000); ++wait) {
            m_server.waitForReadyRead(100);
            number += m_server.readAllStandardOutput();
        }
        if (number.contains('\n'))
            name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString name;

private:
    QProcess m_server;
};

// The video is the one a single recorder gives drawing every frame, frame by frame, through turns and rests
// alike: when the recorder repeats the last picture while nothing moves instead of drawing and grabbing it
// again, and when recorders side by side take stretches in turn (moving the book on to each one's first frame
// without drawing, letting the pictures that started loading meanwhile arrive), the stretches starting inside
// turns and at rest; also where the user's session has Qt draw on an X display, which the recorders never use.
TEST_F(ClipvaneTest, FramesRepeatedAtRestAreTheFramesDrawnOneByOne)
{
    // Turns of 0.35 s every 0.5 s: the pictures of the later pages load on the way.
    sample = importtest::BuildPlainProject(sandbox.root() + QStringLiteral("short/"), QString(), 12);
    sample.project->SetFlipSpeed(0.9);
    sample.project->SetDurationPlay(0.5);
    const auto record = [&](const char* recorders, bool everyFrame, const QString& name, const QString& display = {}) {
        qputenv("PAGEWING_VIDEO_RECORDERS", recorders);
        if (everyFrame)
            qputenv("PAGEWING_VIDEO_EVERY_FRAME", "1");
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), screen = qgetenv("DISPLAY");
        if (!display.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", display.toLatin1());
        }
        const PublishResult result = publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("320x200"));
        for (const auto& [variable, value] : { std::pair { "QT_QPA_PLATFORM", platform }, { "DISPLAY", screen } }) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
        qunsetenv("PAGEWING_VIDEO_EVERY_FRAME");
        qunsetenv("PAGEWING_VIDEO_RECORDERS");
        const QString file = sandbox.root() + name;
        EXPECT_EQ(result, PublishResult::Done) << thread->ErrorText().toStdString();
        EXPECT_TRUE(QFile::rename(video(QStringLiteral("mp4")), file));
        return framesOf(file, 0, 6);
    };
    const QList<QImage> everyFrame = record("1", true, QStringLiteral("every-frame.mp4"));
    ASSERT_EQ(everyFrame.size(), 150); // 12 pages x 0.5 s at 25 frames a second
    const struct {
        const char* what;
        const char* recorders;
        bool onX = false;
    } rows[] = {
        { "one recorder, resting frames repeated", "1" },
        // From frames 0, 30 (in the second turn), 60 (at rest), 90 and 120 (in the seventh and ninth turns).
        { "five stretches recorded at once", "5" },
        // Frames 0-36 and 75-111 by one, 37-74 and 112-149 by the other: each passes the other's stretch
        // without drawing it, and its second stretch starts from the picture that stood before.
        { "two recorders taking two stretches each in turn", "2" },
        // Windows of recorders on one screen would cover each other, and a grab of one would take the other's.
        { "two recorders in a session whose Qt draws on X", "2", true },
    };
    VirtualDisplay display;
    // The bounds of the spread against the viewer's own picture: what compression changes, twice over.
    constexpr double MeanBound = 4, SquareBound = 16;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(!row.onX || !display.name.isEmpty()) << "Xvfb did not start";
        const QList<QImage> fast = record(row.recorders, false,
            QStringLiteral("by-%1%2.mp4").arg(row.recorders, row.onX ? "-x" : ""), row.onX ? display.name : QString());
        ASSERT_EQ(fast.size(), everyFrame.size());
        for (qsizetype n = 0; n < fast.size(); ++n) {
            const Likeness same = likenessOf(fast[n], everyFrame[n], 10);
            ASSERT_TRUE(same.mean < MeanBound && same.worstTile < SquareBound) << "frame " << n << ": " << same;
        }
    }
}

// The video is the book as the viewer plays it: the cover first, then a page turning, then the open spread
// with page 2's elements in their places, on the book's background, with the background music.
TEST_F(ClipvaneTest, TheVideoShowsTheViewerTurningTheBooksPages)
{
    const QColor colours[] = { QColor(200, 30, 30), QColor(30, 160, 60), QColor(240, 200, 20), QColor(150, 60, 200) };
    core::Tchapter* chapter = sample.project->book()->GetChapter(0);
    for (int n = 0; n < chapter->Count(); ++n) {
        auto* picture = dynamic_cast<core::Timg*>(chapter->GetPage(n)->GetElement(0));
        ASSERT_NE(picture, nullptr);
        picture->Setfiletype(0);
        const QString file = sandbox.root() + QStringLiteral("outside/page%1.png").arg(n + 1);
        QImage page(600, 800, QImage::Format_RGB32);
        page.fill(colours[n % 4]);
        page.save(file);
        picture->GetSrc(0)->Setnodevalue(file);
    }
    // Page 2: its picture element (a blue photo, from the sample) and a text element placed on it.
    core::Tpage* second = chapter->GetPage(1);
    auto* photo = dynamic_cast<core::Timg*>(second->GetElement(1));
    ASSERT_NE(photo, nullptr);
    photo->Setleft(100);
    photo->Settop(100);
    photo->Setwidth(400);
    photo->Setheight(300);
    auto text = std::make_unique<core::Ttxt>();
    text->Setcontent(QStringLiteral("Second page"));
    text->Setsize(80);
    text->Setbold(true);
    text->Setcolor(0xFFFFFF);
    text->Setleft(100);
    text->Settop(500);
    text->Setwidth(400);
    text->Setheight(200);
    second->AddElement(std::move(text));
    sample.project->SetIsHardCover(1);
    sample.project->SetFlipSpeed(0.5);
    sample.project->SetDurationPlay(1.5);
    sample.project->Backgd()->SetAType(1);
    sample.project->Backgd()->SetBackColor1(0x204060);
    ASSERT_TRUE(addBackgroundTone());
    const QString kept = sandbox.root() + QStringLiteral("recorded/");
    keepRecordedBookIn(kept);

    ASSERT_EQ(publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("640x400")), PublishResult::Done)
        << thread->ErrorText().toStdString();
    const QString file = video(QStringLiteral("mp4"));
    const Probe found = probe(file);
    EXPECT_EQ(found.size, QStringLiteral("640x400"));
    EXPECT_EQ(found.rate, QStringLiteral("25/1"));
    EXPECT_NEAR(found.seconds, 15.0, 0.75); // 10 pages x 1.5 s, within one turn
    EXPECT_EQ(found.audio, QStringLiteral("aac"));

    // The slide show turns a page every 1.5 s: the cover until then, the first turn taking the 0.75 s of flip
    // speed 0.5, the book moving aside in 0.4 s once the cover is open, then the first spread at rest.
    const QImage cover = frameAt(file, 0.75, QStringLiteral("video-cover.png"));
    const QImage turning = frameAt(file, 1.7, QStringLiteral("video-turning.png"));
    const QImage moving = frameAt(file, 2.4, QStringLiteral("video-moving-aside.png"));
    const QImage open = frameAt(file, 2.8, QStringLiteral("video-spread.png"));
    const QImage turned = frameAt(file, 2.2, QStringLiteral("video-turned.png")); // the cover all but down
    ASSERT_FALSE(cover.isNull() || turning.isNull() || moving.isNull() || open.isNull() || turned.isNull());
    const QRectF whole(0, 0, 1, 1), middle(0.35, 0.2, 0.3, 0.6), left(0.2, 0.2, 0.28, 0.6), right(0.52, 0.2, 0.28, 0.6);
    const QRectF caption(0.26, 0.57, 0.18, 0.15); // the text element's box on page 2, in the open spread
    const QColor red = colours[0], green = colours[1], yellow = colours[2], white(255, 255, 255);
    // The closed book: the cover alone, on the book's background colour.
    EXPECT_GT(shareOf(cover, red, middle), 0.8);
    EXPECT_LT(shareOf(cover, green, whole) + shareOf(cover, yellow, whole), 0.01);
    EXPECT_GT(shareOf(cover, QColor(0x20, 0x40, 0x60), whole), 0.3) << "the book's background";
    // A turn in progress: the cover still partly up while page 3 shows beneath it.
    EXPECT_GT(shareOf(turning, red, whole), 0.01) << "the turning cover";
    EXPECT_GT(hueShareOf(turning, yellow), 0.01) << "page 3 under it, in the turning page's shadow";
    // The first spread: page 2 with its photo and its white text on the left, page 3 on the right.
    EXPECT_GT(shareOf(open, green, left) + shareOf(open, QColor(0, 0, 255), left) + shareOf(open, white, left), 0.8);
    EXPECT_GT(shareOf(open, QColor(0, 0, 255), left), 0.1) << "page 2's photo";
    EXPECT_GT(shareOf(open, white, caption), 0.1) << "page 2's text";
    EXPECT_LT(shareOf(cover, white, caption), 0.01);
    EXPECT_GT(shareOf(open, yellow, right), 0.8);
    EXPECT_LT(shareOf(open, red, whole), 0.01);
    // The open spread is what the viewer itself shows of the recorded book at that moment in a browser: the same
    // background and bars, page 2's photo and text in the same places, within what compression changes.
    QString viewerState;
    const QImage viewer = viewerPictureAt(
        kept, QStringLiteral("640x400"), 2800, QStringLiteral("video-spread-viewer.png"), viewerState);
    ASSERT_FALSE(viewer.isNull()) << viewerState.toStdString();
    EXPECT_TRUE(viewerState.contains(QStringLiteral("\"onView\":[1,2]"))) << viewerState.toStdString();
    EXPECT_TRUE(viewerState.contains(QStringLiteral("\"errors\":[]"))) << viewerState.toStdString();
    QImage beside(1280, 400, QImage::Format_RGB32);
    QPainter painter(&beside);
    painter.drawImage(0, 0, open);
    painter.drawImage(640, 0, viewer);
    painter.end();
    beside.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/video-spread-beside-viewer.png"));
    // Compression leaves about 2 on the whole and 7 in the worst square: the bounds allow for twice that.
    constexpr double MeanBound = 4, SquareBound = 16;
    const Likeness same = likenessOf(open, viewer);
    EXPECT_LT(same.mean, MeanBound) << same;
    EXPECT_LT(same.worstTile, SquareBound) << same;
    std::printf("the spread's video frame against the viewer's picture: mean %.2f, worst square %.2f\n", same.mean,
        same.worstTile);
    // The measure tells apart what it must: another spread, a missing or moved element, missing bars, another
    // background colour.
    const QColor backdrop(0x20, 0x40, 0x60);
    const auto changed = [&](const std::function<void(QImage&)>& change) {
        QImage picture = viewer.copy();
        change(picture);
        return picture;
    };
    const auto repaint = [](QImage& picture, const QRect& area, const std::function<QRgb(QColor)>& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                picture.setPixel(x, y, colour(QColor(picture.pixel(x, y))));
    };
    const QRect captionBox(
        int(caption.left() * 640), int(caption.top() * 400), int(caption.width() * 640), int(caption.height() * 400));
    const auto nearBackdrop = [&](QColor c) {
        return qAbs(c.red() - backdrop.red()) < 20 && qAbs(c.green() - backdrop.green()) < 20
            && qAbs(c.blue() - backdrop.blue()) < 20;
    };
    const struct {
        const char* what;
        QImage picture;
    } others[] = {
        { "the cover", cover },
        { "the spread without page 2's text", changed([&](QImage& p) {
             repaint(p, captionBox, [&](QColor c) { return c.lightness() > 200 ? green.rgb() : c.rgb(); });
         }) },
        { "the spread 8 pixels aside", changed([&](QImage& p) {
             p.fill(backdrop);
             QPainter(&p).drawImage(8, 0, viewer);
         }) },
        { "no bar at the bottom",
            changed([&](QImage& p) { repaint(p, QRect(0, 360, 640, 40), [&](QColor) { return backdrop.rgb(); }); }) },
        { "another background colour", changed([&](QImage& p) {
             repaint(p, p.rect(), [&](QColor c) {
                 return nearBackdrop(c) ? qRgb(backdrop.blue(), backdrop.green(), backdrop.red()) : c.rgb();
             });
         }) },
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        EXPECT_GT(likenessOf(open, other.picture).worstTile, 2 * SquareBound);
    }

    // The music plays all along the video: as long as the video, the tone's pitch early, midway and late.
    EXPECT_NEAR(found.audioSeconds, found.seconds, 0.1);
    for (double at : { 0.5, 7.0, 13.5 }) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(pitchAt(file, at), 440, 15);
    }

    // The book moves aside on the recording's clock: part way at 2.4 s, whatever the machine's speed.
    const int closedAt = leftEdgeOf(turned, green), movingAt = leftEdgeOf(moving, green),
              restAt = leftEdgeOf(open, green);
    EXPECT_LT(closedAt + 8, movingAt);
    EXPECT_LT(movingAt + 8, restAt);

    // A turn between soft pages (page 3 to 5, at 4.5 s) lasts what the viewer gives flip speed 0.5: 0.75 s,
    // 19 frames at 25 per second, however small the book is drawn.
    const Motion turn = motionIn(file, 4.3, 1.3);
    EXPECT_GE(turn.frames, 17);
    EXPECT_LE(turn.frames, 21);
    EXPECT_EQ(turn.last - turn.first + 1, turn.frames) << "a frame of the turn repeats the one before it";
}

// The recorder hands ffmpeg each picture once with the frames it stands for: in the video it fills exactly
// those frames, at a rate of whole frames a second or not, also in a container that would otherwise keep a
// picture as one long frame (AVI).
TEST(ClipvaneFrameStream, EachPictureFillsTheFramesItStandsFor)
{
    publish::TFormatList profiles;
    ASSERT_TRUE(publish::LoadFormatProfiles(testsupport::ProgramFolder() + QStringLiteral("Format.dat"), {}, profiles));
    testsupport::TestSandbox sandbox;
    // Red for a frame, green for nine, blue for fifteen, white for the last one.
    const QList<QPair<char, qint64>> pictures = { { 'R', 1 }, { 'G', 9 }, { 'B', 15 }, { 'W', 1 } };
    const QString expected = QStringLiteral("RGGGGGGGGGBBBBBBBBBBBBBBBW");
    const struct {
        int id;
        const char* rate;
    } rows[] = { { 1004, "25" }, { 1004, "30000/1001" }, { 1006, "25" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("profile %1 at %2 frames a second").arg(row.id).arg(row.rate).toStdString());
        clipvane::VideoJob job;
        ASSERT_TRUE(publish::FindFormat(profiles, row.id, job.profile));
        job.profile.FrameRate = QLatin1String(row.rate);
        job.size = QSize(64, 48);
        const double fps = clipvane::FramesPerSecond(job.profile.FrameRate);
        job.durationUs = qint64(std::ceil(double(expected.size()) * 1e6 / fps));
        const QString video = sandbox.root() + QStringLiteral("stream.") + job.profile.Format;
        platform::ProcessRun run;
        run.program = QStringLiteral("ffmpeg");
        run.arguments = clipvane::EncoderArguments(job, fps, QString(), video);
        run.standardError = platform::ProcessRun::Stderr::Forwarded;
        platform::LineChannel ffmpeg(run);
        ASSERT_TRUE(ffmpeg.Start());
        ASSERT_TRUE(ffmpeg.Write(clipvane::FrameStreamHead(job.size, fps)));
        qint64 first = 0;
        for (const auto& [colour, count] : pictures) {
            QImage picture(job.size, QImage::Format_RGB32);
            picture.fill(colour == 'R' ? Qt::red : colour == 'G' ? Qt::green : colour == 'B' ? Qt::blue : Qt::white);
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            ASSERT_TRUE(ffmpeg.Write(clipvane::FramePictureHead(first, count, bytes.size(), fps) + bytes));
            first += count;
        }
        ffmpeg.CloseInput();
        QByteArray line;
        while (ffmpeg.ReadLine(line) == platform::LineChannel::Read::Line) { }
        ASSERT_EQ(ffmpeg.ExitCode(), 0);
        // Each frame as one pixel, named by its colour.
        platform::ProcessRun decode;
        decode.program = QStringLiteral("ffmpeg");
        decode.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"), video,
            QStringLiteral("-vf"), QStringLiteral("scale=1:1,format=rgb24"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-") };
        const QByteArray pixels = platform::RunAndCapture(decode).output;
        QString frames;
        for (qsizetype n = 0; n + 2 < pixels.size(); n += 3) {
            const int r = quint8(pixels[n]), g = quint8(pixels[n + 1]), b = quint8(pixels[n + 2]);
            frames += r > 128 && g > 128 && b > 128 ? u'W' : r > 128 ? u'R' : g > 128 ? u'G' : b > 128 ? u'B' : u'?';
        }
        EXPECT_EQ(frames.toStdString(), expected.toStdString());
    }
}

TEST_F(ClipvaneTest, ArgumentsItCannotUseEndItWithExitTwo)
{
    ASSERT_EQ(publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("64x48")), PublishResult::Done);
    const QString book = sandbox.root() + QStringLiteral("book/");
    QDir().mkpath(book);
    sandbox.writeFile(QStringLiteral("book/book.xml"), "<book/>");
    const QString movie = book + QStringLiteral("book.swf");
    const QString target = sandbox.root() + QStringLiteral("video");
    struct Row {
        const char* what;
        QStringList arguments;
    };
    const Row rows[] = {
        { "four arguments", { movie, "1004", "64x48", "1000000" } },
        { "no book beside the movie", { sandbox.root() + "elsewhere/book.swf", "1004", "64x48", "1000000", target } },
        { "an unknown profile", { movie, "77", "64x48", "1000000", target } },
        { "a size without x", { movie, "1004", "6448", "1000000", target } },
        { "a side too small", { movie, "1004", "15x48", "1000000", target } },
        { "a side too large", { movie, "1004", "7681x48", "1000000", target } },
        { "no duration", { movie, "1004", "64x48", "0", target } },
        { "more than a day", { movie, "1004", "64x48", "86400000001", target } },
        { "a target in no folder", { movie, "1004", "64x48", "1000000", sandbox.root() + "none/video" } },
        // A worker's stretches (25 frames in all here): first frame, count, file; in order, within the video.
        { "stretches out of order",
            { movie, "1004", "64x48", "1000000", target, "10", "5", target + "-a", "0", "5", target + "-b" } },
        { "a stretch past the end", { movie, "1004", "64x48", "1000000", target, "20", "10", target + "-a" } },
        { "a stretch without frames", { movie, "1004", "64x48", "1000000", target, "0", "0", target + "-a" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::ProcessRun run;
        run.program = Converter;
        run.arguments = row.arguments;
        run.standardError = platform::ProcessRun::Stderr::Separate;
        const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.errorOutput.contains("Clipvane: "));
        EXPECT_EQ(QDir(sandbox.root()).entryList({ QStringLiteral("video*") }), QStringList());
    }
}

// Cancel: the converter, stopped while it records, alone or with recorders side by side, ends them and every
// ffmpeg and leaves no part of the video behind, nor any stretch in its temporary folder.
TEST_F(ClipvaneTest, AStopWhileRecordingEndsFfmpegAndRemovesThePartialVideo)
{
    testsupport::RecordingSink htmlSink;
    publish::PublishContext context = playertest::StagedPublication(
        *sample.project, sample.work, sandbox.root() + QStringLiteral("book/"), htmlSink, QStringLiteral("book"));
    publish::ProgramRoutines().HtmlPublishFiles(context);
    publish::WriteFileTwins(context);
    const QString folder = sandbox.root() + QStringLiteral("videos/"),
                  temporary = sandbox.root() + QStringLiteral("tmp/");
    const auto written = [](const QString& path, const QString& pattern = QStringLiteral("*")) {
        return QDir(path).entryList({ pattern }, QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    // The stretches' folders (what else lands in the temporary folder is the web engine's).
    const auto stretches = [&] { return written(temporary, QStringLiteral("clipvane-*")); };
    const auto recording = [&] {
        for (const QString& inside : stretches())
            if (!written(temporary + inside).isEmpty())
                return true;
        return !written(folder).isEmpty();
    };
    for (const char* recorders : { "1", "4" }) {
        SCOPED_TRACE(std::string("recorders: ") + recorders);
        QDir().mkpath(folder);
        QDir().mkpath(temporary);
        QProcess converter;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PAGEWING_VIDEO_RECORDERS"), QLatin1String(recorders));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        converter.setProcessEnvironment(environment);
        // An hour: the book rests after its few turns, and a resting picture costs so little that a shorter
        // video could be whole before the stop.
        converter.start(Converter,
            { context.stagingRoot + QStringLiteral("book.swf"), QStringLiteral("1004"), QStringLiteral("320x200"),
                QStringLiteral("3600000000"), folder + QStringLiteral("video") });
        ASSERT_TRUE(converter.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!recording() && clock.elapsed() < 60000)
            converter.waitForFinished(100);
        ASSERT_TRUE(recording()) << "it was recording";
        converter.waitForFinished(1000); // some frames into the video
        converter.terminate();
        ASSERT_TRUE(converter.waitForFinished(30000));
        EXPECT_EQ(converter.exitCode(), 3) << converter.readAllStandardError().toStdString();
        EXPECT_EQ(written(folder), QStringList());
        EXPECT_EQ(stretches(), QStringList());
    }
}

} // namespace
