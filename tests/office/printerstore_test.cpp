/*
 * Checks the installing, finding, choosing as default and removing of printers, whose records land
 * in registry.ini under the sandbox. Installing sets up a monitor, port, driver and printer
 * together and makes that printer the default; uninstalling takes them away again. The finders
 * return 0 for found and 1 for absent, so their results must not be read as booleans. Tests that
 * change PATH do it through a scoped override, which ends with its block.
 */
#include "spoolmint/printerstore.h"

#include "office/officekit.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace spoolmint;

namespace {

class PrinterStore : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    QString storeText() const { return QString::fromUtf8(testsupport::ReadFile(sandbox.root() + "registry.ini")); }
};

TEST_F(PrinterStore, InstallingTwiceGivesTheSameStoreAndAFixedDefault)
{
    // Installing fails without Ghostscript, so a machine that lacks the tools stops here with a
    // clear cause.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty());
    EXPECT_EQ(InstallPrinter2(QStringLiteral("Orlanta LWM4 Printer")), 0);
    const QString first = storeText();
    // The name differs only in case. An unchanged store text shows that no second entry was added
    // and the first spelling was kept.
    EXPECT_EQ(InstallPrinter2(QStringLiteral("orlanta lwm4 printer")), 0);
    EXPECT_EQ(storeText(), first);
    EXPECT_EQ(DefaultPrinter(), QStringLiteral("Orlanta LWM4 Printer"));
    EXPECT_EQ(DefaultPrinterMonitorProgram(QStringLiteral("/prog")), QStringLiteral("/prog/OXPrinterMon.dll"));

    // A null name installs the default-named printer and makes it the default.
    EXPECT_EQ(InstallPrinter2(QString()), 0);
    EXPECT_EQ(FindPrinter(DefaultPrinterName), 0);
    EXPECT_EQ(DefaultPrinter(), DefaultPrinterName);
    EXPECT_EQ(FindPrinter(QStringLiteral("Orlanta LWM4 Printer")), 0);
}

TEST_F(PrinterStore, FindIgnoresCaseAndRemovalOfNothingSucceeds)
{
    // Nothing is installed yet, and removal still reports success, so callers may uninstall
    // without looking first.
    EXPECT_EQ(UnInstallPrinter2(QStringLiteral("Nobody")), 0);
    EXPECT_EQ(FindPort(PortName), 1);
    ASSERT_EQ(InstallPrinter2(QString()), 0);
    const struct {
        int (*find)(const QString&);
        QString name;
    } cases[] = {
        { FindMonitor, QStringLiteral("ORLANTA MONITOR") },
        { FindPort, QStringLiteral("orl port:") },
        { FindPrinterDriver, QStringLiteral("orlanta PRINTER driver ps") },
        { FindPrinter, QStringLiteral("orlanta printer 100 ps") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.find(c.name), 0) << c.name.toStdString();
        // One extra letter must miss, which rules out a match on the beginning of a name.
        EXPECT_EQ(c.find(c.name + u'x'), 1) << c.name.toStdString();
    }
    EXPECT_EQ(UnInstallPrinter2(QString()), 0);
    // Removing the printer also removed its monitor, port and driver.
    for (const auto& c : cases)
        EXPECT_EQ(c.find(c.name), 1) << c.name.toStdString();
    EXPECT_TRUE(DefaultPrinter().isEmpty());
}

TEST_F(PrinterStore, APrinterNotInstalledNeverBecomesTheDefault)
{
    ASSERT_EQ(InstallPrinter2(QStringLiteral("Mine")), 0);
    // A refused change keeps the earlier default instead of clearing it.
    EXPECT_EQ(SetDefaultPrinter(QStringLiteral("Elsewhere")), -1);
    EXPECT_EQ(DefaultPrinter(), QStringLiteral("Mine"));
    // Removing the default printer, here by another spelling, clears the default too, and with it
    // the monitor program derived from it.
    EXPECT_EQ(RemovePrinter(QStringLiteral("MINE")), 0);
    EXPECT_TRUE(DefaultPrinter().isEmpty());
    EXPECT_TRUE(DefaultPrinterMonitorProgram(QStringLiteral("/prog")).isEmpty());
}

TEST_F(PrinterStore, MissingGhostscriptFailsAndTheSystemSpoolerIsNeverAsked)
{
    const QString tools = sandbox.root() + QStringLiteral("tools");
    officetest::WriteRecordingTools(tools,
        { QStringLiteral("lp"), QStringLiteral("lpr"), QStringLiteral("lpadmin"), QStringLiteral("lpoptions"),
            QStringLiteral("lpstat"), QStringLiteral("cupsaccept"), QStringLiteral("cupsenable") });
    {
        // The folder only comes first on PATH here, so the recording tools hide the real ones
        // while gs and soffice are still found further on.
        officetest::PathOverride path(tools);
        EXPECT_EQ(InstallPrinter2(QString()), 0);
        EXPECT_EQ(UnInstallPrinter2(QString()), 0);
    }
    // With soffice present in the only folder on PATH, gs is what is missing when the calls below
    // fail.
    officetest::WriteScript(tools + QStringLiteral("/soffice"), "exit 0\n");
    officetest::PathOverride only(tools, true);
    EXPECT_EQ(PreparePrinterDriverFiles(), -1);
    EXPECT_EQ(InstallPrinter2(QString()), -1);
    EXPECT_EQ(FindPrinter(DefaultPrinterName), 1);
    EXPECT_TRUE(officetest::RecordedRuns(tools).isEmpty()) << officetest::RecordedRuns(tools).join(u' ').toStdString();
}

} // namespace
