/*
 * Gathers facts about the system, the locale, the screen and the program, and writes them to the
 * log as a fixed block of lines. The browser is kept apart from the other facts because finding it
 * can be slow: a caller either lets it be looked up here or passes in a value found earlier. Both
 * ways end in the same formatting.
 */
#include "core/startupreport.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <sys/sysinfo.h>

namespace core {

QString GetTotalMemoryText()
{
    struct sysinfo info { };
    if (sysinfo(&info) != 0)
        return {};
    // totalram counts units of mem_unit bytes, so it is widened before multiplying. The shift by
    // 20 then gives whole megabytes, rounded down.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

QString GetSystemVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (Kernel ") + QSysInfo::kernelVersion() + u')';
}

QString BrowserPathFromCommand(const QString& command)
{
    // In the command "ab" %1, with its quotes, the closing quote followed by a blank is at index
    // 3, so mid(1, 2) gives ab. A quoted path with nothing after it has no such pair and yields
    // "".
    const int end = command.indexOf(QLatin1String("\" "));
    if (!command.startsWith(u'"') || end < 1)
        return {};
    return command.mid(1, end - 1);
}

namespace {

// Leaves the browser field empty for the caller to fill. An empty screen size leaves the metrics
// empty too.
StartupFacts CollectFactsButBrowser(const QSize& screen)
{
    StartupFacts facts;
    facts.systemVersion = GetSystemVersionText();
    facts.memory = GetTotalMemoryText();
    const QLocale locale = QLocale::system();
    facts.language = QLocale::languageToString(locale.language());
    if (!screen.isEmpty())
        facts.screenSize = QStringLiteral("%1 X %2").arg(screen.width()).arg(screen.height());
    facts.programVersion = ProgramVersion() + QStringLiteral(".0");
    facts.country = locale.nativeTerritoryName();
    facts.flashPlayer = platform::RegReadString(platform::RegistryRoot::LocalMachine,
        QStringLiteral("Software\\Macromedia\\FlashPlayer"), QStringLiteral("CurrentVersion"));
    return facts;
}

} // namespace

StartupFacts CollectStartupFacts(const QSize& screen)
{
    StartupFacts facts = CollectFactsButBrowser(screen);
    facts.browser = CollectBrowserFact();
    return facts;
}

QString CollectBrowserFact()
{
    // completeBaseName drops only the last suffix, so "org.name.desktop" becomes "org.name".
    const QString browser = BrowserPathFromCommand(platform::RegReadString(
        platform::RegistryRoot::ClassesRoot, QStringLiteral("HTTP\\shell\\open\\command"), QString()));
    // On Linux the browser is named by its desktop-file id, which carries no version.
    return browser.isEmpty() ? QString() : QFileInfo(browser).completeBaseName() + QStringLiteral("  ");
}

QStringList FormatStartupReport(const StartupFacts& facts)
{
    const QString rule(69, u'=');
    // The labels are padded to 17 characters so that the values line up. A fact that is empty
    // still gets its line, which keeps the count at eleven.
    return {
        rule,
        QStringLiteral("System Version:  ") + facts.systemVersion,
        QStringLiteral("Memory:          ") + facts.memory,
        QStringLiteral("Language:        ") + facts.language,
        QStringLiteral("Country:         ") + facts.country,
        QStringLiteral("Metrics:         ") + facts.screenSize,
        QStringLiteral("Browser:         ") + facts.browser,
        QStringLiteral("Flash Player:    ") + facts.flashPlayer,
        QStringLiteral("Program Version: ") + facts.programVersion,
        rule,
        QString(),
    };
}

void WriteStartupLog(const QSize& screen) { WriteStartupLog(screen, CollectBrowserFact()); }

// Does no browser lookup of its own, so it does not wait for the desktop's answer.
void WriteStartupLog(const QSize& screen, const QString& browser)
{
    StartupFacts facts = CollectFactsButBrowser(screen);
    facts.browser = browser;
    for (const QString& line : FormatStartupReport(facts))
        WriteLog(line);
}

} // namespace core
