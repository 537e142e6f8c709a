#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The virtual printer: a spooler of the program's own, kept in the registry stand-in's file. Monitors, ports,
// drivers, printers and the default printer are entries there; no printer of the system is ever touched.
// Names are compared ignoring case. Results: 0 success, -1 failure; the Find operations answer 0 present,
// 1 absent, -1 the store could not be read.
namespace spoolmint {

inline const QString DefaultPrinterName = QStringLiteral("Orlanta Printer 100 PS");
inline const QString DriverName = QStringLiteral("Orlanta printer driver PS");
inline const QString MonitorName = QStringLiteral("Orlanta Monitor");
inline const QString MonitorLibrary = QStringLiteral("OXPrinterMon.dll");
inline const QString PortName = QStringLiteral("Orl Port:");
inline const QString FilePortName = QStringLiteral("FILE:");

// The platform the store's driver and monitor are registered for.
QString SelectSpoolerEnvironment();
// The programs the printing chain runs, in this order: soffice, gs, the monitor. A missing one is "".
QStringList PrinterDriverFiles();
// 0 when every program of the chain is found, else -1.
int PreparePrinterDriverFiles();

// The Ghostscript values the monitor reads ("Software\OrlPrinter\gs").
int WriteGhostscriptSettings();
// 0 when the stored Ghostscript program is the one found now, else -1.
int IsGhostscriptPathCurrent();

int FindMonitor(const QString& name);
int InstallMonitor(const QString& name);
int RemoveMonitor(const QString& name);
int FindPort(const QString& name);
int InstallPort();
int RemovePort();
int FindPrinterDriver(const QString& name);
int InstallPrinterDriver(const QString& name = QString());
int RemovePrinterDriver(const QString& name);
int FindPrinter(const QString& name);
int InstallPrinter(const QString& name);
int TempInstallPrinter(const QString& name);
int RemovePrinter(const QString& name);

// The whole chain, idempotent; the printer (the default name when null) becomes the store's default.
int InstallPrinter2(const QString& name);
// Removes that printer, the default-named one, the port, the monitor and the driver; always 0.
int UnInstallPrinter2(const QString& name);
// The same with 8-bit names (at most 511 bytes are read).
int InstallPrinter3(const QByteArray& name);
int UnInstallPrinter3(const QByteArray& name);

// Makes an installed printer the store's default: 0; a printer that is not installed changes nothing: -1.
int SetDefaultPrinter(const QString& name);
// The store's default printer, "" when none.
QString DefaultPrinter();
// The monitor program serving the default printer's port; a relative library name is taken from
// `programFolder`. "" when the chain is incomplete.
QString DefaultPrinterMonitorProgram(const QString& programFolder);

} // namespace spoolmint
