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
// The eleven lines of the report, without timestamps.
QStringList FormatStartupReport(const StartupFacts& facts);
void WriteStartupLog(const QSize& screen);

QString GetTotalMemoryText();
QString GetSystemVersionText();
// The program path of a browser command whose first word is a quoted path; "" when it has none.
QString BrowserPathFromCommand(const QString& command);

} // namespace core
