#include "tools/clipvane/videojob.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace clipvane {

namespace {

constexpr qint64 MaxDurationUs = qint64(24) * 3600 * 1000000;
// A recorder's browser takes about a second to start and show the book, more with others starting beside it: a
// stretch should take far longer.
constexpr qint64 MinFramesPerRecorder = 250;
// Beyond this many browsers at once (measured on 8 cores) their starts, passes and drawing outweigh the waits
// they overlap: the recorders keep the machine busy, so a fifth adds more work than it spreads.
constexpr qint64 MaxRecorders = 4;
// A recorder takes its stretches in turn with the others, so that each gets its share of the turns wherever in
// the video they lie (the slide show may end long before the video does). Each stretch after its first costs
// a recorder the frames between passed without drawing: two shared the turns best (measured on 8 cores).
constexpr qint64 StretchFrames = 25;
constexpr qint64 MaxStretchesPerRecorder = 2;

} // namespace

bool ParseJob(const QStringList& arguments, const QString& formatFile, VideoJob& job, QString& reason)
{
    if (arguments.size() != 5) {
        reason = QStringLiteral("five arguments are needed: movie, format id, size, duration, target");
        return false;
    }
    job.movie = arguments[0];
    job.bookFolder = QFileInfo(job.movie).absolutePath() + u'/';
    if (!QFileInfo(job.bookFolder + QStringLiteral("book.xml")).isFile()) {
        reason = QStringLiteral("no book.xml beside ") + job.movie;
        return false;
    }
    bool ok = false;
    const int id = arguments[1].toInt(&ok);
    publish::TFormatList profiles;
    QString error;
    if (!publish::LoadFormatProfiles(formatFile, QString(), profiles, &error)) {
        reason = error;
        return false;
    }
    if (!ok || !publish::FindFormat(profiles, id, job.profile)) {
        reason = QStringLiteral("no video profile with the id ") + arguments[1];
        return false;
    }
    const QStringList sides = arguments[2].toLower().split(u'x');
    int width = 0, height = 0;
    bool wide = false, high = false;
    if (sides.size() == 2) {
        width = sides[0].toInt(&wide);
        height = sides[1].toInt(&high);
    }
    if (!wide || !high || width < 16 || width > 7680 || height < 16 || height > 7680) {
        reason = QStringLiteral("the size must be WxH with sides from 16 to 7680: ") + arguments[2];
        return false;
    }
    job.size = QSize(width + width % 2, height + height % 2);
    job.durationUs = arguments[3].toLongLong(&ok);
    if (!ok || job.durationUs < 1 || job.durationUs > MaxDurationUs) {
        reason = QStringLiteral("the duration must be 1 to 86400000000 microseconds: ") + arguments[3];
        return false;
    }
    job.target = arguments[4];
    if (job.target.isEmpty() || !QFileInfo(QFileInfo(job.target).absolutePath()).isDir()) {
        reason = QStringLiteral("the target's folder does not exist: ") + job.target;
        return false;
    }
    return true;
}

double FramesPerSecond(const QString& rate)
{
    const QStringList parts = rate.trimmed().split(u'/');
    bool ok = false, okDivisor = true;
    const double value = parts.value(0).toDouble(&ok);
    const double divisor = parts.size() == 2 ? parts[1].toDouble(&okDivisor) : 1.0;
    if (!ok || !okDivisor || divisor <= 0 || value <= 0 || parts.size() > 2)
        return 25.0;
    return value / divisor;
}

QString BackgroundMusic(const QString& bookFolder)
{
    const QStringList tracks = QDir(bookFolder + QStringLiteral("files/snd/"))
                                   .entryList({ QStringLiteral("bs*.mp3") }, QDir::Files, QDir::Name);
    return tracks.isEmpty() ? QString() : bookFolder + QStringLiteral("files/snd/") + tracks.first();
}

namespace {

// The Matroska elements the frame stream is made of.
enum ElementId : quint32 {
    Ebml = 0x1A45DFA3,
    EbmlVersion = 0x4286,
    EbmlReadVersion = 0x42F7,
    EbmlMaxIdLength = 0x42F2,
    EbmlMaxSizeLength = 0x42F3,
    DocType = 0x4282,
    DocTypeVersion = 0x4287,
    DocTypeReadVersion = 0x4285,
    Segment = 0x18538067,
    Info = 0x1549A966,
    TimestampScale = 0x2AD7B1,
    MuxingApp = 0x4D80,
    WritingApp = 0x5741,
    Tracks = 0x1654AE6B,
    TrackEntry = 0xAE,
    TrackNumber = 0xD7,
    TrackUid = 0x73C5,
    TrackType = 0x83,
    CodecId = 0x86,
    FlagLacing = 0x9C,
    DefaultDuration = 0x23E383,
    Video = 0xE0,
    PixelWidth = 0xB0,
    PixelHeight = 0xBA,
    ColourSpace = 0x2EB524,
    Cluster = 0x1F43B675,
    Timestamp = 0xE7,
    BlockGroup = 0xA0,
    Block = 0xA1,
    BlockDuration = 0x9B,
};

// An element's size of all ones: "unknown", the element runs to the end of the stream.
constexpr qint64 UnknownSize = 0x00FFFFFFFFFFFFFF;

// An element's head: its id's bytes, then the size of the data that follows in eight bytes (0x01, then seven
// of the size).
QByteArray elementHead(ElementId id, qint64 size)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (id >> shift || !out.isEmpty())
            out += char(id >> shift);
    }
    out += char(0x01);
    for (int shift = 48; shift >= 0; shift -= 8)
        out += char(quint64(size) >> shift);
    return out;
}

QByteArray element(ElementId id, const QByteArray& data) { return elementHead(id, data.size()) + data; }

QByteArray element(ElementId id, quint64 value)
{
    QByteArray data;
    do {
        data.prepend(char(value));
        value >>= 8;
    } while (value);
    return element(id, data);
}

// The stream's clock counts microseconds.
constexpr qint64 TicksPerSecond = 1000000;

qint64 tickOf(qint64 frame, double framesPerSecond)
{
    return qRound64(double(frame) * double(TicksPerSecond) / framesPerSecond);
}

} // namespace

QByteArray FrameStreamHead(const QSize& size, double framesPerSecond)
{
    const QByteArray header = element(Ebml,
        element(EbmlVersion, 1) + element(EbmlReadVersion, 1) + element(EbmlMaxIdLength, 4)
            + element(EbmlMaxSizeLength, 8) + element(DocType, "matroska") + element(DocTypeVersion, 4)
            + element(DocTypeReadVersion, 2));
    const QByteArray info = element(Info,
        element(TimestampScale, 1000000000 / TicksPerSecond) + element(MuxingApp, "Clipvane")
            + element(WritingApp, "Clipvane"));
    const QByteArray video = element(Video,
        element(PixelWidth, quint64(size.width())) + element(PixelHeight, quint64(size.height()))
            + element(ColourSpace, "BGRA"));
    // One video track of uncompressed pictures, one picture a block.
    const QByteArray track = element(TrackEntry,
        element(TrackNumber, 1) + element(TrackUid, 1) + element(TrackType, 1) + element(CodecId, "V_UNCOMPRESSED")
            + element(FlagLacing, 0) + element(DefaultDuration, quint64(qRound64(1e9 / framesPerSecond))) + video);
    // The segment ends with the stream, when the input closes.
    return header + elementHead(Segment, UnknownSize) + info + element(Tracks, track);
}

QByteArray FramePictureHead(qint64 first, qint64 count, qint64 bytes, double framesPerSecond)
{
    // A cluster for each picture, at the picture's time: a block's time within its cluster has only sixteen bits.
    const qint64 at = tickOf(first, framesPerSecond);
    const QByteArray time = element(Timestamp, quint64(at));
    const QByteArray duration = element(BlockDuration, quint64(tickOf(first + count, framesPerSecond) - at));
    // Track 1, at the cluster's time, not laced.
    const QByteArray block = elementHead(Block, 4 + bytes) + QByteArray::fromHex("81000000");
    const QByteArray group = elementHead(BlockGroup, duration.size() + block.size() + bytes) + duration + block;
    return elementHead(Cluster, time.size() + group.size() + bytes) + time + group;
}

namespace {

QStringList frameStreamInput()
{
    return { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
        QStringLiteral("matroska"), QStringLiteral("-i"), QStringLiteral("pipe:0") };
}

// The music as input 1, looped, and its encoding; nothing without music.
QStringList musicInput(const QString& music)
{
    if (music.isEmpty())
        return {};
    return { QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-i"), music };
}

QStringList musicOutput(const publish::TFormatInfo& p, const QString& music)
{
    if (music.isEmpty())
        return {};
    return { QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-c:a"), p.AudioEncoder,
        QStringLiteral("-b:a"), QString::number(p.AudioBitrate) + u'k', QStringLiteral("-ar"),
        QString::number(p.SampleRate), QStringLiteral("-ac"), QString::number(p.Channel) };
}

QStringList videoOutput(const publish::TFormatInfo& p, const QString& rate)
{
    // Every frame at its time, a picture repeated for as long as it stands, whatever the container would do.
    return { QStringLiteral("-c:v"), p.VideoEncoder, QStringLiteral("-b:v"), QString::number(p.VideoBitrate) + u'k',
        QStringLiteral("-r"), rate, QStringLiteral("-fps_mode"), QStringLiteral("cfr"), QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p") };
}

// ffmpeg's name of the profile's container.
QString containerOf(const publish::TFormatInfo& p)
{
    if (p.Format == QLatin1String("mpg"))
        return QStringLiteral("dvd");
    if (p.Format == QLatin1String("wmv"))
        return QStringLiteral("asf");
    return p.Format;
}

QStringList containerOutput(const publish::TFormatInfo& p, const QString& output)
{
    return { QStringLiteral("-f"), containerOf(p), output };
}

QString cut(const VideoJob& job) { return QString::number(double(job.durationUs) / 1e6, 'f', 6); }

} // namespace

QStringList EncoderArguments(const VideoJob& job, double framesPerSecond, const QString& music, const QString& output)
{
    const QString rate = QString::number(framesPerSecond, 'f', 6);
    return frameStreamInput() + musicInput(music) + QStringList { QStringLiteral("-map"), QStringLiteral("0:v") }
    + musicOutput(job.profile, music) + videoOutput(job.profile, rate) + QStringList { QStringLiteral("-t"), cut(job) }
    + containerOutput(job.profile, output);
}

QStringList SegmentArguments(
    const VideoJob& job, double framesPerSecond, const QList<qint64>& counts, const QString& pattern)
{
    const QString rate = QString::number(framesPerSecond, 'f', 6);
    QStringList cuts, keys;
    qint64 at = 0;
    for (qsizetype n = 0; n + 1 < counts.size(); ++n) {
        at += counts[n];
        cuts << QString::number(at);
        keys << QStringLiteral("eq(n,%1)").arg(at);
    }
    QStringList arguments = frameStreamInput() + QStringList { QStringLiteral("-map"), QStringLiteral("0:v") }
        + videoOutput(job.profile, rate);
    // Recorders side by side share the machine: more encoder threads each only add hand-offs between them.
    arguments << QStringLiteral("-threads") << QStringLiteral("2");
    if (!cuts.isEmpty())
        arguments << QStringLiteral("-force_key_frames") << QStringLiteral("expr:") + keys.join(u'+');
    arguments << QStringLiteral("-f") << QStringLiteral("segment") << QStringLiteral("-segment_format")
              << containerOf(job.profile);
    if (!cuts.isEmpty())
        arguments << QStringLiteral("-segment_frames") << cuts.join(u',');
    return arguments << QStringLiteral("-reset_timestamps") << QStringLiteral("1") << pattern;
}

QStringList JoinArguments(const VideoJob& job, const QString& concatList, const QString& music, const QString& output)
{
    // The list may come through a pipe and name its files as file: addresses.
    return QStringList { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
        QStringLiteral("-protocol_whitelist"), QStringLiteral("file,pipe"), QStringLiteral("-i"), concatList }
    + musicInput(music) + QStringList { QStringLiteral("-map"), QStringLiteral("0:v") }
    + musicOutput(job.profile, music)
        + QStringList { QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-t"), cut(job) }
    + containerOutput(job.profile, output);
}

QByteArray ConcatList(const QStringList& files, const QList<qint64>& frames, double framesPerSecond)
{
    QByteArray list("ffconcat version 1.0\n");
    for (qsizetype n = 0; n < files.size(); ++n) {
        QString name = files[n];
        name.replace(u'\'', QLatin1String("'\\''"));
        list += QStringLiteral("file '%1'\nduration %2\n")
                    .arg(name, QString::number(double(frames.value(n)) / framesPerSecond, 'f', 6))
                    .toUtf8();
    }
    return list;
}

int RecorderCount(int cores, qint64 frames)
{
    return int(std::clamp<qint64>(std::min<qint64>(cores, frames / MinFramesPerRecorder), 1, MaxRecorders));
}

QList<QPair<qint64, qint64>> PlanStretches(qint64 frames, int recorders)
{
    QList<QPair<qint64, qint64>> stretches;
    const qint64 sharing = std::max(1, recorders);
    const qint64 each = std::clamp<qint64>(frames / (sharing * StretchFrames), 1, MaxStretchesPerRecorder);
    const qint64 count = std::clamp<qint64>(sharing * each, 1, std::max<qint64>(1, frames));
    for (qint64 n = 0; n < count; ++n) {
        const qint64 first = frames * n / count;
        stretches.append({ first, frames * (n + 1) / count - first });
    }
    return stretches;
}

} // namespace clipvane
