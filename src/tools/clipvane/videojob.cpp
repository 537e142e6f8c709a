#include "tools/clipvane/videojob.h"

#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <functional>

namespace clipvane {

namespace {

constexpr qint64 MaxDurationUs = qint64(24) * 3600 * 1000000;

// The picture of a page: the JPEG beside an SWF, else the picture itself.
QString pagePicture(const QString& bookFolder, const core::Tpage& page)
{
    const auto* picture = dynamic_cast<const core::Timg*>(page.Count() > 0 ? page.GetElement(0) : nullptr);
    if (!picture || picture->Count() == 0)
        return {};
    const QString source = picture->GetSrc(0)->nodevalue();
    if (source.isEmpty() || QDir::isAbsolutePath(source) || source.contains(QStringLiteral("..")))
        return {};
    const QFileInfo file(bookFolder + source);
    if (file.suffix().compare(QStringLiteral("swf"), Qt::CaseInsensitive) == 0) {
        const QString jpeg = file.path() + u'/' + file.completeBaseName() + QStringLiteral(".jpg");
        return QFileInfo(jpeg).isFile() ? jpeg : QString();
    }
    return file.isFile() ? file.filePath() : QString();
}

QImage compose(const QImage& picture, const QSize& size, const QColor& background, int resizeStyle, int interpolation)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(background);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != 0);
    QSize drawn = picture.size();
    if (resizeStyle == 1)
        drawn = size;
    else
        drawn.scale(size, resizeStyle == 2 ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRect target(QPoint((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    painter.drawImage(target, picture);
    return frame;
}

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

bool CapturePages(const VideoJob& job, const QString& folder, QStringList& frames, QString& reason,
    const std::function<void(int)>& progress)
{
    core::TBook book;
    book.LoadFromFile(job.bookFolder + QStringLiteral("book.xml"));
    std::vector<const core::Tpage*> pages;
    for (int c = 0; c < book.Count(); ++c) {
        const core::Tchapter* chapter = book.GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p)
            pages.push_back(chapter->GetPage(p));
    }
    if (pages.empty()) {
        reason = QStringLiteral("the book has no pages");
        return false;
    }
    const QColor background = QColor::fromRgb(QRgb(book.bgcolor() & 0xFFFFFF));
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString source = pagePicture(job.bookFolder, *pages[i]);
        QImage picture;
        if (source.isEmpty() || !picture.load(source)) {
            reason = QStringLiteral("page %1 has no picture to show").arg(i + 1);
            return false;
        }
        const QString frame = folder + QStringLiteral("page%1.png").arg(i + 1);
        if (!compose(picture, job.size, background, job.profile.ResizeStyle, job.profile.Interpolation).save(frame)) {
            reason = QStringLiteral("cannot write ") + frame;
            return false;
        }
        frames << frame;
        progress(int(qint64(i + 1) * 9999 / qint64(pages.size())));
    }
    return true;
}

QByteArray ConcatList(const QStringList& frames, qint64 durationUs)
{
    QByteArray list("ffconcat version 1.0\n");
    const double each = double(durationUs) / 1e6 / double(frames.size());
    for (const QString& frame : frames)
        list += "file '" + QFileInfo(frame).fileName().toUtf8() + "'\nduration " + QByteArray::number(each, 'f', 6)
            + "\n";
    // The last picture again, so that its duration counts.
    list += "file '" + QFileInfo(frames.last()).fileName().toUtf8() + "'\n";
    return list;
}

QString BackgroundMusic(const QString& bookFolder)
{
    const QStringList tracks = QDir(bookFolder + QStringLiteral("files/snd/"))
                                   .entryList({ QStringLiteral("bs*.mp3") }, QDir::Files, QDir::Name);
    return tracks.isEmpty() ? QString() : bookFolder + QStringLiteral("files/snd/") + tracks.first();
}

QStringList EncoderArguments(const VideoJob& job, const QString& list, const QString& music, const QString& output)
{
    const publish::TFormatInfo& p = job.profile;
    const QString seconds = QString::number(double(job.durationUs) / 1e6, 'f', 6);
    QStringList args { QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"),
        QStringLiteral("error"), QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-f"),
        QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"), QStringLiteral("-i"), list };
    if (!music.isEmpty())
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i") << music;
    args << QStringLiteral("-map") << QStringLiteral("0:v");
    if (!music.isEmpty())
        args << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-c:a") << p.AudioEncoder
             << QStringLiteral("-b:a") << QString::number(p.AudioBitrate) + u'k' << QStringLiteral("-ar")
             << QString::number(p.SampleRate) << QStringLiteral("-ac") << QString::number(p.Channel);
    const QString rate = p.FrameRate.isEmpty() ? QStringLiteral("25") : p.FrameRate;
    // A constant frame rate whatever the container (WebM would keep only the page changes), and the last page
    // held past the end, so that the cut at the duration never falls short.
    args << QStringLiteral("-c:v") << p.VideoEncoder << QStringLiteral("-b:v") << QString::number(p.VideoBitrate) + u'k'
         << QStringLiteral("-r") << rate << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
         << QStringLiteral("-vf") << QStringLiteral("fps=%1,tpad=stop_mode=clone:stop_duration=2").arg(rate)
         << QStringLiteral("-t") << seconds;
    if (p.Format == QLatin1String("mpg"))
        args << QStringLiteral("-f") << QStringLiteral("dvd");
    else
        args << QStringLiteral("-f") << (p.Format == QLatin1String("wmv") ? QStringLiteral("asf") : p.Format);
    args << output;
    return args;
}

} // namespace clipvane
