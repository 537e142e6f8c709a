#include "platform/swf/swfrender.h"

#include "platform/swf/swfbitmap.h"
#include "platform/swf/swfframe.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>

namespace platform::swf {

namespace {

// The pixels the pictures of all frames drawn at the same time decode to, held to MaxDecodedPixels in all:
// an open or an import draws a page on every core, and each frame may take the whole cap on its own. A
// frame takes what its pictures claim before it decodes any, at once, so two frames never wait for each other.
class DecodeBudget {
public:
    void acquire(qint64 pixels)
    {
        std::unique_lock lock(m_lock);
        m_freed.wait(lock, [&] { return m_used + pixels <= MaxDecodedPixels; });
        m_used += pixels;
    }
    void release(qint64 pixels)
    {
        {
            std::lock_guard lock(m_lock);
            m_used -= pixels;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_freed;
    qint64 m_used = 0;
};

DecodeBudget& sharedBudget()
{
    static DecodeBudget budget;
    return budget;
}

// What a frame holds of the shared budget while it draws.
class BudgetLease {
public:
    BudgetLease() = default;
    ~BudgetLease() { sharedBudget().release(m_pixels); }
    BudgetLease(const BudgetLease&) = delete;
    BudgetLease& operator=(const BudgetLease&) = delete;
    void take(qint64 pixels)
    {
        sharedBudget().acquire(pixels);
        m_pixels += pixels;
    }
    qint64 pixels() const { return m_pixels; }

private:
    qint64 m_pixels = 0;
};

class FramePainter {
public:
    FramePainter(const SwfFrame& frame, QPainter& painter, RenderReport& report)
        : m_frame(frame)
        , m_painter(painter)
        , m_report(report)
    {
    }

    // Decides, in drawing order, which pictures fit the frame's cap by the sizes their headers claim, and takes
    // that much of the shared budget; a picture whose header tells nothing may take the rest of the cap.
    void reserve()
    {
        qint64 planned = 0;
        bool unknown = false;
        for (const auto& [depth, placement] : m_frame.displayList) {
            const auto shape = m_frame.shapes.find(placement.characterId);
            if (shape == m_frame.shapes.end())
                continue;
            for (const SwfFill& fill : shape->second.fills) {
                const auto tag = m_frame.bitmapTags.find(fill.bitmapId);
                if (fill.kind != SwfFill::Kind::Bitmap || tag == m_frame.bitmapTags.end()
                    || m_claimed.count(fill.bitmapId))
                    continue;
                const QSize claimed = BitmapTagSize(tag->second.first, tag->second.second, m_frame.jpegTables);
                const qint64 pixels = qint64(std::max(0, claimed.width())) * std::max(0, claimed.height());
                m_claimed.emplace(fill.bitmapId, claimed);
                if (claimed.isEmpty())
                    unknown = true;
                else if (pixels <= MaxDecodedPixels - planned)
                    planned += pixels;
            }
        }
        m_lease.take(unknown ? MaxDecodedPixels : planned);
    }

    void drawShape(const SwfShape& shape, const QTransform& toDevice)
    {
        for (size_t i = 0; i < shape.fills.size(); ++i) {
            const SwfFill& fill = shape.fills[i];
            const QPainterPath& path = shape.paths[i];
            if (path.isEmpty())
                continue;
            m_painter.setTransform(toDevice);
            if (fill.kind == SwfFill::Kind::Solid)
                m_painter.fillPath(path, fill.color);
            else if (fill.kind == SwfFill::Kind::Bitmap)
                drawBitmapFill(fill, path, toDevice);
        }
    }

private:
    const QImage& bitmap(quint16 id)
    {
        auto cached = m_bitmaps.find(id);
        if (cached != m_bitmaps.end())
            return cached->second;
        QImage image;
        const auto tag = m_frame.bitmapTags.find(id);
        const auto weighed = m_claimed.find(id);
        if (tag != m_frame.bitmapTags.end() && weighed != m_claimed.end()) {
            const auto& [code, data] = tag->second;
            // Weighed before decoding: the size in the header is what the decoder would allocate.
            const QSize claimed = weighed->second;
            const qint64 pixels = qint64(std::max(0, claimed.width())) * std::max(0, claimed.height());
            if (pixels > m_lease.pixels() - m_report.decodedPixels) {
                ++m_report.picturesLeftOut;
                qWarning("SWF picture %d (%d x %d px) left out: the movie's pictures exceed %lld px in all", int(id),
                    claimed.width(), claimed.height(), MaxDecodedPixels);
            } else {
                image = DecodeBitmapTag(code, data, m_frame.jpegTables);
                // A header that told nothing is weighed after decoding (Qt bounds one picture's allocation).
                const qint64 decoded = qint64(image.width()) * image.height();
                if (decoded > m_lease.pixels() - m_report.decodedPixels) {
                    image = QImage();
                    ++m_report.picturesLeftOut;
                } else {
                    m_report.decodedPixels += decoded;
                }
            }
        }
        return m_bitmaps.emplace(id, std::move(image)).first->second;
    }

    void drawBitmapFill(const SwfFill& fill, const QPainterPath& path, const QTransform& toDevice)
    {
        const QImage& image = bitmap(fill.bitmapId);
        if (image.isNull())
            return;
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
        if (fill.repeat) {
            QBrush brush(image);
            brush.setTransform(fill.matrix);
            m_painter.fillPath(path, brush);
            return;
        }
        m_painter.save();
        m_painter.setClipPath(path, Qt::IntersectClip);
        m_painter.setTransform(fill.matrix * toDevice);
        m_painter.drawImage(QPointF(0, 0), image);
        m_painter.restore();
    }

    const SwfFrame& m_frame;
    QPainter& m_painter;
    RenderReport& m_report;
    std::map<quint16, QSize> m_claimed;
    // Given back only once the pictures below are gone.
    BudgetLease m_lease;
    std::map<quint16, QImage> m_bitmaps;
};

} // namespace

QSize BoundedRenderSize(const QSize& size)
{
    if (size.isEmpty())
        return size;
    const double width = size.width();
    const double height = size.height();
    const double scale = std::min(
        { 1.0, MaxRenderSide / std::max(width, height), std::sqrt(double(MaxRenderArea) / (width * height)) });
    if (scale >= 1.0)
        return size;
    // Rounded down, so that the bounds hold; never below one pixel.
    return QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
}

QImage RenderFrame(const SwfFrame& frame, const QSize& requested, RenderReport* report)
{
    RenderReport local;
    RenderReport& told = report ? *report : local;
    const QSize size = BoundedRenderSize(requested);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QColor background = frame.background;
    background.setAlpha(255);
    image.fill(background);
    const double stageWidth = frame.stage.Xmax - frame.stage.Xmin;
    const double stageHeight = frame.stage.Ymax - frame.stage.Ymin;
    if (stageWidth <= 0 || stageHeight <= 0)
        return image;
    const double scale = std::min(size.width() / stageWidth, size.height() / stageHeight);
    const QRectF shown((size.width() - stageWidth * scale) / 2, (size.height() - stageHeight * scale) / 2,
        stageWidth * scale, stageHeight * scale);
    QTransform toDevice;
    toDevice.translate(shown.x(), shown.y());
    toDevice.scale(scale, scale);
    toDevice.translate(-frame.stage.Xmin, -frame.stage.Ymin);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(shown);
    FramePainter draw(frame, painter, told);
    draw.reserve();
    for (const auto& [depth, placement] : frame.displayList) {
        const auto shape = frame.shapes.find(placement.characterId);
        if (shape != frame.shapes.end())
            draw.drawShape(shape->second, placement.matrix * toDevice);
    }
    painter.end();
    return image;
}

} // namespace platform::swf
