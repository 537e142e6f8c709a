/*
 * Paints a two-coloured page, wraps it as a JPEG in a movie, and compares colours with a tolerance
 * for lossy compression.
 */
#include "support/pagemovie.h"

#include "platform/swf/swfmovie.h"

#include <QBuffer>
#include <QPainter>

QString WritePageMovie(const QString& path, const QSize& stage)
{
    QImage page(stage, QImage::Format_RGB32);
    page.fill(Qt::green);
    // An odd column goes to the right: a width of 101 gives 50 green and 51 yellow.
    QPainter(&page).fillRect(
        QRect(stage.width() / 2, 0, stage.width() - stage.width() / 2, stage.height()), Qt::yellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 95);
    return platform::swf::WriteBitmapPageSwf(path, stage, jpeg) ? path : QString();
}

bool NearColour(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}
