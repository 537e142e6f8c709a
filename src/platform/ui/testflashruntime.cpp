/*
 * Logs requests and input in the order they arrive, so that a test can compare the lists
 * afterwards. Register() ties the runtime to a role, the host then creates and loads it, and
 * answers come from the script if one is set. Loading accepts whatever it is given, without
 * opening the file.
 */
#include "platform/ui/testflashruntime.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::ui {

namespace {

QString buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("LeftButton");
    case Qt::RightButton:
        return QStringLiteral("RightButton");
    default:
        return QStringLiteral("OtherButton");
    }
}

} // namespace

TestFlashRuntime::TestFlashRuntime(FlashRuntimeHost& host)
    : m_host(host)
{
}

void TestFlashRuntime::Register(const QString& role)
{
    RegisterFlashRuntime(role, [](FlashRuntimeHost& host) { return std::make_unique<TestFlashRuntime>(host); });
}

bool TestFlashRuntime::Load(const QString& path, const swf::SwfInfo& info)
{
    m_path = path;
    m_info = info;
    return true;
}

FlashCallResult TestFlashRuntime::CallFunction(const QString& request)
{
    // Logged first, so a script that looks at calls() finds its own request there, and nested
    // calls are listed in the order they began.
    m_calls << request;
    return m_script ? m_script(*this, request) : FlashCallResult::Reply(QString());
}

QImage TestFlashRuntime::RenderFrame(const QSize& size, const QColor& letterbox)
{
    // A movie without a stage size is drawn at the size asked for.
    QImage stage(m_info.stage.isEmpty() ? size : m_info.stage, QImage::Format_RGB32);
    stage.fill(m_info.background);
    return LetterboxFrame(stage, size, letterbox);
}

void TestFlashRuntime::HandleInput(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_input << QStringLiteral("press ") + buttonName(static_cast<QMouseEvent*>(event)->button());
        break;
    case QEvent::MouseButtonRelease:
        m_input << QStringLiteral("release ") + buttonName(static_cast<QMouseEvent*>(event)->button());
        break;
    case QEvent::MouseButtonDblClick:
        m_input << QStringLiteral("double ") + buttonName(static_cast<QMouseEvent*>(event)->button());
        break;
    case QEvent::MouseMove:
        m_input << QStringLiteral("move");
        break;
    case QEvent::KeyPress:
        // The A key is logged as "key 65", after its Qt key code.
        m_input << QStringLiteral("key %1").arg(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::Wheel:
        m_input << QStringLiteral("wheel");
        break;
    default:
        break;
    }
}

} // namespace platform::ui
