/*
 * Keeps a process-wide table of runtime factories by role, creates runtimes from it, and holds the
 * scaling geometry for drawing a frame inside a larger area.
 */
#include "platform/ui/flashruntime.h"

#include "platform/ui/staticswfruntime.h"

#include <QHash>
#include <QPainter>

#include <mutex>

namespace platform::ui {

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, FlashRuntimeFactory> factories;
};

Registry& registry()
{
    // Built on first use, so registrations made during static initialisation find it ready.
    static Registry r;
    return r;
}

} // namespace

void RegisterFlashRuntime(const QString& role, FlashRuntimeFactory factory)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (factory)
        r.factories.insert(role, std::move(factory));
    else
        r.factories.remove(role);
}

std::unique_ptr<FlashRuntime> CreateFlashRuntime(const QString& role, FlashRuntimeHost& host)
{
    if (role.isEmpty())
        return std::make_unique<StaticSwfRuntime>();
    // The factory is copied under the lock but called after its release, so it may use the
    // registry itself without deadlock. An unknown role leaves it empty.
    FlashRuntimeFactory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        factory = r.factories.value(role);
    }
    return factory ? factory(host) : nullptr;
}

QRect ShowAllRect(const QSize& stage, const QSize& area)
{
    if (stage.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = stage.scaled(area, Qt::KeepAspectRatio);
    // A 400 x 300 stage in a 1000 x 600 area becomes 800 x 600 at 100, 0.
    return QRect(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
}

QImage LetterboxFrame(const QImage& frame, const QSize& size, const QColor& letterbox)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(letterbox);
    if (!frame.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ShowAllRect(frame.size(), size), frame);
    }
    return image;
}

} // namespace platform::ui
