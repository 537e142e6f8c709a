/*
 * Logs the close, then frees the project the host owns.
 */
#include "standinhost.h"

namespace importtest {

void StandInHost::CloseProject()
{
    log << QStringLiteral("close");
    project.reset();
}

} // namespace importtest
