/*
 * Stands in for the page editor's movie with a scripted runtime, so editor tests need no real one.
 * Requests from the host are parsed and answered by the script, while tests can raise further
 * notifications from outside. Both ways build their message with the same helper.
 */
#include "pageeditorruntime.h"

#include "core/flashparams.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"

#include <QObject>
#include <QTimer>

namespace mainformtest {

namespace {

// Arguments are added as strings in the given order, which is the order the receiver reads them
// in.
QString invoke(const QString& name, const QStringList& args)
{
    core::TFlashParamMerger merger(name);
    for (const QString& arg : args)
        merger.AddString(arg);
    return merger.GetXml();
}

// Its queued notifications die with it.
class ScriptedRuntime : public platform::ui::TestFlashRuntime {
public:
    explicit ScriptedRuntime(platform::ui::FlashRuntimeHost& host)
        : TestFlashRuntime(host)
    {
        SetScript([this](TestFlashRuntime& self, const QString& request) {
            const core::TFlashParamParser parser(request);
            if (parser.GetFunctionName() == QLatin1String("as_loadxml"))
                QTimer::singleShot(0, &m_context, [this] { Raise(invoke(QStringLiteral("de_xmlcomplete"), {})); });
            else if (parser.GetFunctionName() == QLatin1String("as_select"))
                self.Raise(invoke(QStringLiteral("de_select"), { parser.Argument(0) }));
            return platform::ui::FlashCallResult::Reply(QString());
        });
    }

private:
    // Receiver of the zero-delay timers: once it is destroyed, a pending one no longer fires into
    // the runtime.
    QObject m_context;
};

} // namespace

void RegisterScriptedPageEditorRuntime()
{
    platform::ui::RegisterFlashRuntime(QStringLiteral("pageeditor"),
        [](platform::ui::FlashRuntimeHost& host) { return std::make_unique<ScriptedRuntime>(host); });
}

void RaisePageEditorNotification(QWidget* flash, const QString& name, const QStringList& args)
{
    // If the widget is not a flash host or plays another kind of runtime, nothing is raised and no
    // error is reported.
    auto* host = qobject_cast<platform::ui::TShockwaveFlashEx*>(flash);
    if (auto* movie = host ? dynamic_cast<platform::ui::TestFlashRuntime*>(host->Runtime()) : nullptr)
        movie->Raise(invoke(name, args));
}

} // namespace mainformtest
