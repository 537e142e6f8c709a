/*
 * Loads the images the painter asks for and keeps them in memory. picture(), movie() and
 * galleryPreview() resolve the path, look in a cache and go to disk only on a miss. Failures are
 * cached as well, as a null image or an empty photo path, so an unreadable file is not tried again
 * at each repaint until forget() drops it. Where a still image exists, the movie and gallery
 * lookups end in picture(). reduced() keeps a second cache of scaled copies, emptied by each
 * forget().
 */
#include "pageeditor/canvas/canvasresources.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/orllog.h"
#include "platform/swf/swfmovie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace pageeditor::canvas {

namespace {

// A gallery file is a short list; a bigger one is not read.
constexpr qint64 kMaxGalleryFile = 4 * 1024 * 1024;

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before decoding, because a scaled size only counts if set before
    // read(): a picture of 8000 by 6000 comes back as 4096 by 3072.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > CanvasResources::kMaxSide || size.height() > CanvasResources::kMaxSide))
        reader.setScaledSize(size.scaled(CanvasResources::kMaxSide, CanvasResources::kMaxSide, Qt::KeepAspectRatio));
    return reader.read();
}

QString firstPhoto(const QString& file)
{
    QFile in(file);
    if (in.size() > kMaxGalleryFile || !in.open(QIODevice::ReadOnly))
        return {};
    try {
        const auto gallery = core::XmlElement::parse(in.readAll());
        // Only direct children count, and the first photo decides: if its filename is blank the
        // result is empty and later photos are not tried. A parse error gives an empty result too.
        for (const auto& node : gallery->nodes()) {
            if (node.element && node.element->name() == QLatin1String("photo"))
                return node.element->attribute(QStringLiteral("filename")).trimmed();
        }
    } catch (const core::ModelError&) {
    }
    return {};
}

} // namespace

CanvasResources::CanvasResources(const QString& baseFolder)
    : m_base(baseFolder)
{
}

bool CanvasResources::isWebAddress(const QString& path)
{
    return path.contains(QLatin1String("://")) || path.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

QString CanvasResources::resolve(const QString& path) const
{
    if (path.isEmpty() || isWebAddress(path))
        return path;
    QString native = path;
    // Slashes are unified before isAbsolute() looks at the path. Resolving a resolved path again
    // changes nothing, which galleryPreview() needs, as it hands one to picture().
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(native).isAbsolute() || m_base.isEmpty())
        return native;
    return QDir(m_base).absoluteFilePath(native);
}

void CanvasResources::reportMissing(const QString& path)
{
    if (m_missing.contains(path))
        return;
    m_missing.insert(path);
    core::WriteLog(QStringLiteral("Page editor: cannot read %1; a placeholder is drawn.").arg(path));
}

QImage CanvasResources::picture(const QString& path)
{
    const QString file = resolve(path);
    if (file.isEmpty() || isWebAddress(file))
        return {};
    const auto it = m_images.constFind(file);
    if (it != m_images.constEnd())
        return *it;
    const QImage image = readPicture(file);
    if (image.isNull())
        reportMissing(file);
    m_images.insert(file, image);
    return image;
}

QImage CanvasResources::movie(const QString& path, const QSize& size)
{
    const QString file = resolve(path);
    if (file.isEmpty() || isWebAddress(file))
        return {};
    QString preview = file;
    preview.replace(QRegularExpression(QStringLiteral("\\.swf$"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(".jpg"));
    // The comparison matters for a path without the .swf ending: the replacement leaves it
    // unchanged, and it would be taken for its own preview.
    if (preview != file && QFileInfo::exists(preview))
        return picture(preview);
    // The mark keeps a rendered movie apart from a picture read under the same path; forget() has
    // to remove both keys.
    const QString key = file + QLatin1Char('#');
    const auto it = m_images.constFind(key);
    if (it != m_images.constEnd())
        return *it;
    const QSize bounded = size.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(QSize(1, 1));
    const QImage image = platform::swf::RenderSwf(file, bounded);
    if (image.isNull())
        reportMissing(file);
    m_images.insert(key, image);
    return image;
}

QImage CanvasResources::galleryPreview(const QString& galleryFile, const QString& photoFolder, QString* photoPath)
{
    const QString file = resolve(galleryFile);
    if (!m_galleries.contains(file)) {
        QString photo = firstPhoto(file);
        if (photo.isEmpty() && !QFileInfo::exists(file))
            reportMissing(file);
        const bool bare = !photo.contains(QLatin1Char('/')) && !photo.contains(QLatin1Char('\\'));
        // In the editor a gallery's src is its style movie, no folder.
        const bool folder = !photoFolder.isEmpty() && !photoFolder.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive);
        if (!photo.isEmpty() && bare && folder)
            photo = photoFolder + (photoFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + photo;
        m_galleries.insert(file, photo.isEmpty() ? QString() : resolve(photo));
    }
    const QString photo = m_galleries.value(file);
    // Without a photo the gallery file itself is named, so the caller's placeholder has something
    // to show.
    if (photoPath)
        *photoPath = photo.isEmpty() ? file : photo;
    return photo.isEmpty() ? QImage() : picture(photo);
}

QImage CanvasResources::reduced(const QString& key, const QImage& image, const QSize& size)
{
    // Scaling starts when both sides are at least one and a half times the target: for 200 by 100
    // the picture must be 300 by 150 or more.
    if (size.isEmpty() || image.width() < size.width() * 3 / 2 || image.height() < size.height() * 3 / 2)
        return image;
    const QString id = QStringLiteral("%1@%2x%3").arg(key).arg(size.width()).arg(size.height());
    auto it = m_reduced.constFind(id);
    if (it == m_reduced.constEnd()) {
        if (m_reduced.size() > 256) // a zoom through many sizes
            m_reduced.clear();
        it = m_reduced.insert(id, image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *it;
}

void CanvasResources::forget(const QStringList& paths)
{
    // These keys hold the path as the caller wrote it plus a size, so they cannot be matched to a
    // resolved file; all are dropped.
    m_reduced.clear();
    for (const QString& path : paths) {
        const QString file = resolve(path);
        m_images.remove(file);
        m_images.remove(file + QLatin1Char('#'));
        m_galleries.remove(file);
        m_missing.remove(file);
    }
}

} // namespace pageeditor::canvas
