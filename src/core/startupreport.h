#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace core {

// The facts of the system report written at the head of each run's log.
struct StartupFacts {
    QString systemVersion;
    QString memory;
    QString language;
    QString country;
    QString screenSize;
    QString browser;
    QString flashPlayer;
    QString programVersion;
};

// Gathers the facts of this machine; the screen size comes from the caller, which owns the GUI.
StartupFacts CollectStartupFacts(const QSize& screen);
// The browser fact alone. The desktop names its browser only through a process (0.1-0.5 s on a busy
// machine), so a start asks on another thread once its window shows; any thread.
QString CollectBrowserFact();
// The eleven lines of the report, without timestamps.
QStringList FormatStartupReport(const StartupFacts& facts);
void WriteStartupLog(const QSize& screen);
// With the browser fact found beforehand.
void WriteStartupLog(const QSize& screen, const QString& browser);

QString GetTotalMemoryText();
QString GetSystemVersionText();
// The program path of a browser command whose first word is a quoted path; "" when it has none.
QString BrowserPathFromCommand(const QString& command);

} // namespace core
