/*
 * Checks the effective user id and, for root, sets an environment variable for the web engine to
 * read at its start; one already set, even to an empty value, is kept.
 */
#include "platform/ui/web/webenginestart.h"

#include <QtGlobal>

#include <unistd.h>

namespace platform::ui::web {

QString PrepareWebEngineStart(bool runsAsRoot)
{
    if (!runsAsRoot || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return {};
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return QStringLiteral("Running as root: the web views start without Chromium's sandbox");
}

QString PrepareWebEngineStart() { return PrepareWebEngineStart(::geteuid() == 0); }

} // namespace platform::ui::web
