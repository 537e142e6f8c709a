#pragma once

#include <QIcon>

class QPixmap;
class QString;

namespace core::ui {

// A page's picture for a list: drawn the same when its item is selected (the selection shows by its frame),
// never tinted by the style's highlight. The file's picture is read when first drawn.
QIcon UntintedIcon(const QPixmap& picture);
QIcon UntintedIcon(const QString& file);

} // namespace core::ui
