/*
 * Loads the slider's default pictures from the Qt resources and groups them into the sets a new
 * slider starts with.
 */
#include "core/ui/trackbarpictures.h"

namespace core::ui {

QPixmap TrackbarResource(const QString& name)
{
    // Resource paths are case-sensitive, so the name is lowered: SegmentStartUp becomes
    // :/svtrackbar/segmentstartup.png.
    return QPixmap(QStringLiteral(":/svtrackbar/") + name.toLower() + QStringLiteral(".png"));
}

TBGImg DefaultTrackImages()
{
    return { TrackbarResource(QStringLiteral("left")), TrackbarResource(QStringLiteral("center")),
        TrackbarResource(QStringLiteral("right")) };
}

TPngImg DefaultTickImages()
{
    // The order has to follow the fields of TPngImg: Up, Down, Hot, Disabled.
    return { TrackbarResource(QStringLiteral("up")), TrackbarResource(QStringLiteral("down")),
        TrackbarResource(QStringLiteral("hot")), TrackbarResource(QStringLiteral("disabled")) };
}

TPngImg DefaultSegmentStartImages()
{
    // The markers have no Disabled picture, so that field is null.
    return { TrackbarResource(QStringLiteral("SegmentStartUp")), TrackbarResource(QStringLiteral("SegmentStartDown")),
        TrackbarResource(QStringLiteral("SegmentStartHot")), QPixmap() };
}

TPngImg DefaultSegmentEndImages()
{
    return { TrackbarResource(QStringLiteral("SegmentEndUp")), TrackbarResource(QStringLiteral("SegmentEndDown")),
        TrackbarResource(QStringLiteral("SegmentEndHot")), QPixmap() };
}

} // namespace core::ui
