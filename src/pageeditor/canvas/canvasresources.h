#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>

namespace pageeditor::canvas {

// The pictures the canvas draws, read once and kept: picture files, the preview beside a movie (or the movie's
// first frame), a gallery's first photo. Nothing is sized by what a file claims: pictures are read at most
// kMaxSide on a side. Each missing file is logged once.
class CanvasResources {
public:
    static constexpr int kMaxSide = 4096;

    // Relative paths are read against `baseFolder` (the work folder the movie was loaded from).
    explicit CanvasResources(const QString& baseFolder = {});

    QString resolve(const QString& path) const;
    static bool isWebAddress(const QString& path);

    // A null image when the file cannot be read (logged once).
    QImage picture(const QString& path);
    // An SWF by the .jpg beside it, else its first frame drawn at `size`.
    QImage movie(const QString& path, const QSize& size);
    // The first photo of a gallery file; its path in `photoPath`. A bare file name lies in `photoFolder` (the
    // gallery's `src`), a path is read as any other, as the viewer reads them.
    QImage galleryPreview(const QString& galleryFile, const QString& photoFolder, QString* photoPath);

    // The picture smoothly reduced to `size` when it is much bigger, kept for the next frame: a drag draws
    // the same page many times.
    QImage reduced(const QString& key, const QImage& image, const QSize& size);

    // Reads these files again at their next use (a reload asked for by the host).
    void forget(const QStringList& paths);
    // The paths logged as missing so far.
    const QSet<QString>& missing() const { return m_missing; }

private:
    void reportMissing(const QString& path);

    QString m_base;
    QHash<QString, QImage> m_images;
    QHash<QString, QString> m_galleries;
    QHash<QString, QImage> m_reduced; // by file and size // gallery file -> its first photo
    QSet<QString> m_missing;
};

} // namespace pageeditor::canvas
