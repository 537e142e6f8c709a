#include "app/controls/bookcasepictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <future>

namespace app {

namespace {

// Drawn into an image, so that it may be drawn on a worker.
QImage drawBackground()
{
    const int width = BookcaseSize().width();
    const int height = BookcaseSize().height();
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient wall(0, 0, width, 0);
    wall.setColorAt(0, QColor(92, 58, 33));
    wall.setColorAt(0.5, QColor(120, 78, 45));
    wall.setColorAt(1, QColor(92, 58, 33));
    painter.fillRect(image.rect(), wall);
    // Grain: thin darker lines, the same every time.
    painter.setPen(QColor(80, 50, 28, 90));
    for (int y = 7; y < height; y += 11)
        painter.drawLine(0, y, width, y + (y % 3) - 1);
    const int shelf = height / 3;
    for (int row = 1; row <= 3; ++row) {
        const int top = shelf * row - 22;
        QLinearGradient board(0, top, 0, top + 22);
        board.setColorAt(0, QColor(176, 122, 74));
        board.setColorAt(0.4, QColor(150, 100, 58));
        board.setColorAt(1, QColor(70, 42, 22));
        painter.fillRect(0, top, width, 22, board);
        painter.fillRect(0, top + 22, width, 4, QColor(40, 24, 12, 160));
    }
    painter.fillRect(0, 0, 10, height, QColor(60, 36, 18));
    painter.fillRect(width - 10, 0, 10, height, QColor(60, 36, 18));
    painter.end();
    return image;
}

QPixmap drawTitlePlate()
{
    QPixmap pixmap(100, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 28, 18, 210));
    painter.setPen(QColor(210, 170, 110));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 99, 19), 4, 4);
    return pixmap;
}

QPixmap drawFrame(int number)
{
    static const std::array<QColor, 6> colours { QColor(184, 134, 11), QColor(120, 72, 40), QColor(40, 40, 40),
        QColor(160, 160, 170), QColor(110, 30, 30), QColor(30, 70, 110) };
    QPixmap pixmap(114, 138);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor colour = colours.at((number - 1) % 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRect(4, 4, 110, 134); // shadow
    painter.setBrush(colour);
    painter.drawRect(0, 0, 110, 134);
    painter.setBrush(colour.lighter(140));
    painter.drawRect(3, 3, 104, 128);
    painter.setBrush(colour);
    painter.drawRect(6, 6, 98, 122);
    // The cover goes into the frame shrunk by 8 pixels; the frame's inside stays clear.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawRect(8, 8, 98, 122);
    return pixmap;
}

// The case's slanted grain lines take the raster engine 10-20 ms: the picture is drawn on a worker from the
// moment a bookcase is made, and its first paint takes it from there.
std::shared_future<QImage>& bookcaseBackgroundDrawing()
{
    static std::shared_future<QImage> drawing = [] {
        // Done before the process's statics go, some of which the drawing uses.
        qAddPostRoutine([] { bookcaseBackgroundDrawing().wait(); });
        return std::async(std::launch::async, drawBackground).share();
    }();
    return drawing;
}

} // namespace

void StartDrawingBookcaseBackground() { bookcaseBackgroundDrawing(); }

const QPixmap& BookcaseBackground()
{
    static const QPixmap pixmap = QPixmap::fromImage(bookcaseBackgroundDrawing().get());
    return pixmap;
}

const QPixmap& BookcaseTitlePlate()
{
    static const QPixmap pixmap = drawTitlePlate();
    return pixmap;
}

const QPixmap& BookcaseFrame(int number)
{
    static const std::array<QPixmap, 6> frames { drawFrame(1), drawFrame(2), drawFrame(3), drawFrame(4), drawFrame(5),
        drawFrame(6) };
    return frames.at(qBound(1, number, 6) - 1);
}

} // namespace app
