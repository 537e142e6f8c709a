#include "core/ui/untintedicon.h"

#include <QPixmap>
#include <QSize>
#include <QString>

namespace core::ui {

QIcon UntintedIcon(const QPixmap& picture)
{
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

QIcon UntintedIcon(const QString& file)
{
    QIcon icon(file);
    icon.addFile(file, QSize(), QIcon::Selected);
    return icon;
}

} // namespace core::ui
