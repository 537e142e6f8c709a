#pragma once

#include <QList>
#include <QStringList>

namespace core {

class TRecents;

// One picture of the template gallery: its group (0 "recent", n + 1 the n-th style), its picture and its
// name (the picture's file name without extension).
struct GalleryItem {
    int group = 0;
    QString picture;
    QString name;
    bool operator==(const GalleryItem&) const = default;
};

struct TemplateGallery {
    QStringList groups; // "recent", then the styles
    QList<GalleryItem> items;
};

// The styles (sub-folders of StyleFolder, in the order order.xml gives) with their *.jpg pictures, after the
// recent group.
TemplateGallery BuildTemplateGallery(const QString& StyleFolder, const TRecents& Recents);
// The recent group: at most four used entries whose picture exists, most used first.
QList<GalleryItem> RecentGalleryItems(const TRecents& Recents);

} // namespace core
