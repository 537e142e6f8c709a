/*
 * Starts the desktop's helper programs with an argument list. Opening is detached, so only the
 * start can be judged; mailing waits and turns the way the run ended into a number.
 */
#include "core/xdgopen.h"

#include "platform/processrunner.h"

namespace core {

namespace {

constexpr int MailWaitMs = 60000;

} // namespace

bool XdgOpen(const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'-'))
        return false;
    platform::ProcessRun run;
    run.program = QStringLiteral("xdg-open");
    run.arguments = QStringList { target };
    return platform::StartDetached(run);
}

int XdgEmail(const QString& subject, const QString& body, const QStringList& attachments)
{
    QStringList args { QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"), body };
    // Each file needs its own --attach in front: two files add four arguments.
    for (const QString& file : attachments)
        args << QStringLiteral("--attach") << file;
    platform::ProcessRun run;
    run.program = QStringLiteral("xdg-email");
    run.arguments = args;
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    run.timeLimitMs = MailWaitMs;
    // At the limit the process is left alone instead of being ended, and the run comes back as
    // LeftRunning, which counts as success below.
    run.leaveRunningAtLimit = true;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    switch (outcome.end) {
    case platform::ProcessOutcome::End::NotStarted:
        return -1;
    case platform::ProcessOutcome::End::Exited:
        return outcome.exitCode;
    case platform::ProcessOutcome::End::LeftRunning:
        return 0; // the mail program still has it
    // Any other end of the run is reported as 1, the same number an exit code of 1 gives.
    default:
        return 1;
    }
}

} // namespace core
