/*
 * Keeps a printer setup as per-user registry entries: monitors, ports, drivers and printers are
 * subkeys of one store key and refer to each other by name. A printer names its port and driver, a
 * port its monitor, and a monitor its library, which is the chain DefaultPrinterMonitorProgram
 * follows. The Find calls return 0 when the entry exists and 1 when not; the calls that change the
 * store return 0 or -1. InstallPrinter2 builds the whole chain in the order its parts depend on
 * each other, and UnInstallPrinter2 takes it down from the printer end.
 */
#include "spoolmint/printerstore.h"

#include "core/pathgetter.h"

#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace spoolmint {

namespace {

using platform::RegistryRoot;

const QString StoreKey = QStringLiteral("Software\\OrlPrinter\\spooler");
const QString GsKey = QStringLiteral("Software\\OrlPrinter\\gs");

// "Ports" gives Software\OrlPrinter\spooler\Ports, the parent key of the port entries.
QString kind(const char* name) { return StoreKey + u'\\' + QLatin1String(name); }

// The stored spelling of `name` among the entries of a kind, "" when absent.
QString storedName(const char* kindName, const QString& name)
{
    for (const QString& entry : platform::RegSubKeys(RegistryRoot::CurrentUser, kind(kindName)))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

int find(const char* kindName, const QString& name)
{
    // An empty name counts as absent without a look at the registry.
    return name.isEmpty() || storedName(kindName, name).isEmpty() ? 1 : 0;
}

int write(const char* kindName, const QString& name, std::initializer_list<std::pair<const char*, QString>> values)
{
    if (name.isEmpty())
        return -1;
    // An entry already stored under another case is updated under its stored spelling, so "PORT"
    // and "Port" do not become two entries.
    const QString existing = storedName(kindName, name);
    const QString key = kind(kindName) + u'\\' + (existing.isEmpty() ? name : existing);
    // Values are written one at a time and the first failure ends the call; those written before
    // it remain.
    for (const auto& [valueName, value] : values)
        if (!platform::RegWriteString(RegistryRoot::CurrentUser, key, QLatin1String(valueName), value))
            return -1;
    return 0;
}

QString read(const char* kindName, const QString& name, const char* valueName)
{
    const QString entry = storedName(kindName, name);
    return entry.isEmpty()
        ? QString()
        : platform::RegReadString(RegistryRoot::CurrentUser, kind(kindName) + u'\\' + entry, QLatin1String(valueName));
}

int remove(const char* kindName, const QString& name)
{
    // Removing an absent entry is reported as -1, which lets RemovePrinter tell it from a real
    // removal.
    const QString entry = storedName(kindName, name);
    if (entry.isEmpty())
        return -1;
    return platform::RegDeleteKey(RegistryRoot::CurrentUser, kind(kindName) + u'\\' + entry) ? 0 : -1;
}

QString ghostscriptProgram() { return QStandardPaths::findExecutable(QStringLiteral("gs")); }

} // namespace

QString SelectSpoolerEnvironment() { return QStringLiteral("Linux x86-64"); }

// The places in the list are fixed: soffice, gs, then the monitor library. A program that is not
// found keeps its place as an empty string, which is what PreparePrinterDriverFiles looks for.
QStringList PrinterDriverFiles()
{
    const QString monitor = core::ExeFolder() + MonitorLibrary;
    return { QStandardPaths::findExecutable(QStringLiteral("soffice")), ghostscriptProgram(),
        QFileInfo(monitor).isExecutable() ? monitor : QString() };
}

int PreparePrinterDriverFiles() { return PrinterDriverFiles().contains(QString()) ? -1 : 0; }

int WriteGhostscriptSettings()
{
    // The argument text is written only if the program path was stored. Its %1 goes into the
    // registry as it stands; nothing here replaces it.
    const bool written = platform::RegWriteString(RegistryRoot::CurrentUser, GsKey,
                             QStringLiteral("DirectoryGSBinaries"), ghostscriptProgram())
        && platform::RegWriteString(RegistryRoot::CurrentUser, GsKey, QStringLiteral("GSArguments"),
            QStringLiteral(
                "-q -dNOPAUSE -dBATCH -dSAFER -r600 -sDEVICE=pdfwrite -sOutputFile=\"%1\" -c save pop -f -"));
    return written ? 0 : -1;
}

int IsGhostscriptPathCurrent()
{
    const QString stored
        = platform::RegReadString(RegistryRoot::CurrentUser, GsKey, QStringLiteral("DirectoryGSBinaries"));
    // Nothing stored never counts as current, not even when gs is not found either and both
    // strings are empty.
    return !stored.isEmpty() && stored == ghostscriptProgram() ? 0 : -1;
}

int FindMonitor(const QString& name) { return find("Monitors", name); }

int InstallMonitor(const QString& name)
{
    return write("Monitors", name, { { "Environment", SelectSpoolerEnvironment() }, { "Driver", MonitorLibrary } });
}

int RemoveMonitor(const QString& name) { return remove("Monitors", name); }

int FindPort(const QString& name) { return find("Ports", name); }

// Needs the monitor entry first and returns -1 without it, so InstallMonitor has to run before
// this.
int InstallPort()
{
    // The monitor names the port it adds.
    return FindMonitor(MonitorName) == 0 ? write("Ports", PortName, { { "Monitor", MonitorName } }) : -1;
}

int RemovePort() { return remove("Ports", PortName); }

int FindPrinterDriver(const QString& name) { return find("Drivers", name); }

int InstallPrinterDriver(const QString& name)
{
    // Only a null name stands for the default driver. An empty name that is not null goes to
    // write, which refuses it.
    return write("Drivers", name.isNull() ? DriverName : name,
        { { "Environment", SelectSpoolerEnvironment() }, { "Version", QStringLiteral("3") },
            { "Files", PrinterDriverFiles().join(u';') } });
}

int RemovePrinterDriver(const QString& name) { return remove("Drivers", name); }

int FindPrinter(const QString& name) { return find("Printers", name); }

namespace {

int addPrinter(const QString& name, const QString& port)
{
    // The driver and the port must already be in the store, so that a new printer never names a
    // missing entry.
    if (FindPrinterDriver(DriverName) != 0 || FindPort(port) != 0)
        return -1;
    return write("Printers", name,
        { { "Port", port }, { "Driver", DriverName }, { "PrintProcessor", QStringLiteral("winprint") },
            { "Datatype", QStringLiteral("RAW") }, { "Attributes", QStringLiteral("4") } });
}

} // namespace

int InstallPrinter(const QString& name) { return addPrinter(name, PortName); }

int TempInstallPrinter(const QString& name)
{
    // The file port is created on first use and has no monitor, so for a default printer on this
    // port DefaultPrinterMonitorProgram finds no library and returns an empty string.
    if (FindPort(FilePortName) != 0 && write("Ports", FilePortName, { { "Monitor", QString() } }) != 0)
        return -1;
    return addPrinter(name, FilePortName);
}

int RemovePrinter(const QString& name)
{
    if (remove("Printers", name) != 0)
        return -1;
    // Without this the default would go on naming a removed printer. Case is ignored because the
    // caller's spelling may differ from the stored one.
    if (DefaultPrinter().compare(name, Qt::CaseInsensitive) == 0)
        platform::RegWriteString(RegistryRoot::CurrentUser, StoreKey, QStringLiteral("DefaultPrinter"), QString());
    return 0;
}

int SetDefaultPrinter(const QString& name)
{
    const QString entry = storedName("Printers", name);
    if (entry.isEmpty())
        return -1;
    // Stores the spelling of the entry, not the one passed in.
    return platform::RegWriteString(RegistryRoot::CurrentUser, StoreKey, QStringLiteral("DefaultPrinter"), entry) ? 0
                                                                                                                  : -1;
}

QString DefaultPrinter()
{
    return platform::RegReadString(RegistryRoot::CurrentUser, StoreKey, QStringLiteral("DefaultPrinter"));
}

QString DefaultPrinterMonitorProgram(const QString& programFolder)
{
    const QString printer = DefaultPrinter();
    // Each step needs the name found by the one before, and a gap anywhere makes the rest empty.
    const QString port = printer.isEmpty() ? QString() : read("Printers", printer, "Port");
    const QString monitor = port.isEmpty() ? QString() : read("Ports", port, "Monitor");
    const QString library = monitor.isEmpty() ? QString() : read("Monitors", monitor, "Driver");
    if (library.isEmpty())
        return QString();
    // A relative library is taken from the program folder: lib.so with /opt/app gives
    // /opt/app/lib.so. An absolute path is returned unchanged.
    return QFileInfo(library).isAbsolute() ? library : QDir(programFolder).absoluteFilePath(library);
}

// The order matters: InstallPort needs the monitor, and InstallPrinter needs the driver and the
// port. Entries that exist are left alone, so a repeated call adds just what is lacking and sets
// the default printer again.
int InstallPrinter2(const QString& name)
{
    if (PreparePrinterDriverFiles() != 0)
        return -1;
    // The driver entry lists the path of gs, so when that path has changed the old entries are
    // removed and built anew. This must come before the settings are written, since afterwards the
    // stored path matches and the change can no longer be seen. On a first installation the
    // removals find nothing, which does no harm.
    if (IsGhostscriptPathCurrent() != 0)
        UnInstallPrinter2(name);
    if (WriteGhostscriptSettings() != 0)
        return -1;
    if (FindPrinterDriver(DriverName) != 0 && InstallPrinterDriver(DriverName) != 0)
        return -1;
    if (FindMonitor(MonitorName) != 0 && InstallMonitor(MonitorName) != 0)
        return -1;
    if (FindPort(PortName) != 0 && InstallPort() != 0)
        return -1;
    // Null selects the default printer name; an empty name that is not null fails in the
    // installation below.
    const QString printer = name.isNull() ? DefaultPrinterName : name;
    if (FindPrinter(printer) != 0 && InstallPrinter(printer) != 0)
        return -1;
    return SetDefaultPrinter(printer);
}

// Removes the named printer and the default one as well, then the port, monitor and driver they
// rest on. The single results are ignored, so a missing entry does not stop the rest, and the call
// returns 0 in any case.
int UnInstallPrinter2(const QString& name)
{
    if (!name.isEmpty())
        RemovePrinter(name);
    RemovePrinter(DefaultPrinterName);
    RemovePort();
    RemoveMonitor(MonitorName);
    RemovePrinterDriver(DriverName);
    return 0;
}

int InstallPrinter3(const QByteArray& name)
{
    // A null array is passed on as a null string, which selects the default printer name.
    // Otherwise at most the first 511 bytes are used, cut before the conversion from the local
    // encoding.
    return InstallPrinter2(name.isNull() ? QString() : QString::fromLocal8Bit(name.left(511)));
}

// A null or empty array gives an empty name, so only the default printer is removed along with the
// shared entries.
int UnInstallPrinter3(const QByteArray& name) { return UnInstallPrinter2(QString::fromLocal8Bit(name.left(511))); }

} // namespace spoolmint
