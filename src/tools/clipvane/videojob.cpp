#include "tools/clipvane/videojob.h"

#include <QDir>
#include <QFileInfo>

namespace clipvane {

namespace {

constexpr qint64 MaxDurationUs = qint64(24) * 3600 * 1000000;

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

QString BackgroundMusic(const QString& bookFolder)
{
    const QStringList tracks = QDir(bookFolder + QStringLiteral("files/snd/"))
                                   .entryList({ QStringLiteral("bs*.mp3") }, QDir::Files, QDir::Name);
    return tracks.isEmpty() ? QString() : bookFolder + QStringLiteral("files/snd/") + tracks.first();
}

QStringList EncoderArguments(const VideoJob& job, double framesPerSecond, const QString& music, const QString& output)
{
    const publish::TFormatInfo& p = job.profile;
    const QString seconds = QString::number(double(job.durationUs) / 1e6, 'f', 6);
    const QString rate = QString::number(framesPerSecond, 'f', 6);
    QStringList args { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
        QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-s"),
        QStringLiteral("%1x%2").arg(job.size.width()).arg(job.size.height()), QStringLiteral("-framerate"), rate,
        QStringLiteral("-i"), QStringLiteral("pipe:0") };
    if (!music.isEmpty())
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i") << music;
    args << QStringLiteral("-map") << QStringLiteral("0:v");
    if (!music.isEmpty())
        args << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-c:a") << p.AudioEncoder
             << QStringLiteral("-b:a") << QString::number(p.AudioBitrate) + u'k' << QStringLiteral("-ar")
             << QString::number(p.SampleRate) << QStringLiteral("-ac") << QString::number(p.Channel);
    args << QStringLiteral("-c:v") << p.VideoEncoder << QStringLiteral("-b:v") << QString::number(p.VideoBitrate) + u'k'
         << QStringLiteral("-r") << rate << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
         << QStringLiteral("-t") << seconds;
    if (p.Format == QLatin1String("mpg"))
        args << QStringLiteral("-f") << QStringLiteral("dvd");
    else
        args << QStringLiteral("-f") << (p.Format == QLatin1String("wmv") ? QStringLiteral("asf") : p.Format);
    args << output;
    return args;
}

} // namespace clipvane
