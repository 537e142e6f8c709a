/*
 * Builds the picture list of the template gallery from a folder tree and the recorded uses. The
 * group names and the items are tied by position only: an item's group number is an index into the
 * groups list, so both come from the same ordered list of styles. The recent items go in first and
 * take number 0.
 */
#include "core/templates/templategallery.h"

#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/templates/orders.h"
#include "core/templates/recents.h"

#include <QDir>
#include <QFileInfo>

namespace core {

TemplateGallery BuildTemplateGallery(const QString& StyleFolder, const TRecents& Recents)
{
    TemplateGallery gallery;
    QStringList styles;
    ListSubfolders(StyleFolder, styles);
    const QString orderFile = StyleFolder + QStringLiteral("order.xml");
    if (QFileInfo::exists(orderFile)) {
        TOrders orders;
        // Order.xml only rearranges the names found on disk; when reading it throws, the error is
        // logged and the gallery is still built.
        try {
            orders.LoadFromFile(orderFile);
            orders.Reorder(styles);
        } catch (const std::exception& error) {
            WriteLog(QStringLiteral("order.xml not read: ") + QString::fromUtf8(error.what()));
        }
    }
    gallery.groups << QStringLiteral("recent") << styles;
    gallery.items = RecentGalleryItems(Recents);
    for (int s = 0; s < styles.size(); ++s) {
        const QFileInfoList pictures = QDir(StyleFolder + styles[s])
                                           .entryInfoList({ QStringLiteral("*.jpg"), QStringLiteral("*.JPG") },
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
        // The group is s + 1 because groups[0] is "recent": the first style folder, s = 0, gets
        // group 1.
        for (const QFileInfo& picture : pictures)
            gallery.items.append({ s + 1, picture.filePath(), picture.completeBaseName() });
    }
    return gallery;
}

QList<GalleryItem> RecentGalleryItems(const TRecents& Recents)
{
    QList<GalleryItem> items;
    // The limit counts accepted items, not entries looked at, so an entry whose picture is gone
    // leaves its place to a later one.
    for (int i = 0; i < Recents.Count() && items.size() < 4; ++i) {
        const TRecent* recent = Recents.Recent(i);
        // Every recorded use shows: a row that waits for a third use looks broken to whoever chose once.
        if (recent && recent->RecentCount > 0 && QFileInfo(recent->ImagePath).isFile())
            items.append({ 0, recent->ImagePath, recent->value });
    }
    return items;
}

} // namespace core
