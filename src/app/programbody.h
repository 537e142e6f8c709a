#pragma once

#include <QByteArray>
#include <QStringList>

namespace app {

// The arguments joined, each followed by one blank, trimmed at both ends.
QString JoinCommandLine(const QStringList& arguments);
// The hand-off record's bytes: the text in the 8-bit encoding plus the terminating zero byte.
QByteArray CommandLineRecord(const QStringList& arguments);
// Run by a second copy: hands its arguments to the running copy's main window, if one is found.
void SendCommandLineToRunningCopy(const QStringList& arguments);

// The program body of pagewing4: single instance, start-up report, splash, main window, message loop.
int RunProgram(int argc, char** argv);

} // namespace app
