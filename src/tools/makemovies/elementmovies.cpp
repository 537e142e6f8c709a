/*
 * Walks a tree of JPEG thumbnails and mirrors it as a tree of movies, then adds one movie from a
 * picture drawn in memory. Both kinds go through the same writer. The first failure ends the run,
 * and movies already written stay.
 */
#include "elementmovies.h"

#include "platform/swf/swfmovie.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// Decoding serves to reject bad data and to learn the picture's size; the JPEG bytes themselves
// are passed on, not encoded again.
bool writeMovie(const QString& target, const QByteArray& jpeg)
{
    QImage picture;
    return picture.loadFromData(jpeg, "JPG") && QDir().mkpath(QFileInfo(target).absolutePath())
        && platform::swf::WriteBitmapPageSwf(target, picture.size(), jpeg);
}

QByteArray plainRectangle()
{
    QImage plain(100, 100, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    plain.save(&buffer, "JPG", 90);
    return jpeg;
}

} // namespace

bool WriteElementMovies(const QString& dataElements, const QString& programFolder, QString& failed)
{
    const QDir source(dataElements);
    const QString target = programFolder + QStringLiteral("/elements/");
    QDirIterator it(dataElements, { QStringLiteral("*.jpg") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (relative == QLatin1String("image/none.jpg"))
            continue;
        QFile in(file);
        // A file that cannot be opened yields no bytes, which fail to decode in writeMovie, so it
        // is reported under its movie's path.
        const QByteArray jpeg = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        // Dropping three characters keeps the dot: "snds/a.jpg" gives "snds/a.swf".
        const QString movie = target + relative.left(relative.size() - 3) + QStringLiteral("swf");
        if (!writeMovie(movie, jpeg)) {
            failed = movie;
            return false;
        }
        if (relative.startsWith(QLatin1String("snds/"))) {
            // Here the dot goes too: "a.swf" gives "a_mini.swf".
            const QString mini = movie.left(movie.size() - 4) + QStringLiteral("_mini.swf");
            if (!writeMovie(mini, jpeg)) {
                failed = mini;
                return false;
            }
        }
    }
    const QString none = target + QStringLiteral("shape/Action Button/None.swf");
    if (!writeMovie(none, plainRectangle())) {
        failed = none;
        return false;
    }
    return true;
}
