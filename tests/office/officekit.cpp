/*
 * Supports the Office tests with scripts that stand in for programs, a receiver that collects a
 * print job's messages, and a look into /proc for processes still running. A script is found by
 * name once PathOverride puts its folder on PATH, or run as a print monitor once UseMonitor has
 * entered it in the registry.
 */
#include "office/officekit.h"

#include "core/workermessages.h"
#include "spoolmint/printerstore.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace officetest {

// With `only` the folder replaces PATH and programs elsewhere are no longer found by name;
// otherwise it goes in front and wins over programs of the same name. Nested overrides must end in
// reverse order, as each restores the value it found.
PathOverride::PathOverride(const QString& folder, bool only)
    : m_previous(qgetenv("PATH"))
{
    qputenv("PATH", only ? folder.toUtf8() : folder.toUtf8() + ':' + m_previous);
}

PathOverride::~PathOverride() { qputenv("PATH", m_previous); }

QString WriteScript(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/bash\n" + body);
    // Closed before the script can be run, since Linux refuses to execute a file that is still
    // open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

// Each script appends its own name as a line to ran.log, so RecordedRuns() sees repeated runs too.
void WriteRecordingTools(const QString& folder, const QStringList& tools)
{
    for (const QString& tool : tools)
        WriteScript(folder + u'/' + tool, "echo " + tool.toUtf8() + " >> '" + folder.toUtf8() + "/ran.log'\n");
}

QStringList RecordedRuns(const QString& folder)
{
    QFile log(folder + QStringLiteral("/ran.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The loop keeps the argument after --outdir: "--outdir /tmp/x in.docx" gives /tmp/x, and the PDF
// is copied to /tmp/x/document.pdf whatever the source is called.
QString WriteFakeSoffice(const QString& folder, const QString& pdf)
{
    return WriteScript(folder + QStringLiteral("/soffice"),
        "out=\nwhile [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
        "cp '"
            + pdf.toUtf8() + "' \"$out/document.pdf\"\n");
}

// Takes the output path and the value's file from the registry file, reads its input to the end,
// then writes 16, 64 and 128, pausing 0.6 s after each.
QString WriteFakeMonitor(const QString& path, const QString& pdf, bool finishes)
{
    // The value is written as 4 little-endian bytes at offset 0, as the real monitor keeps it.
    QByteArray body = "reg=\"$PAGEWING_REGISTRY_FILE\"\n"
                      "out=$(sed -n 's/^.*OutPutFilePath=//p' \"$reg\")\n"
                      "pg=$(sed -n 's/^.*SendMessageHandle=//p' \"$reg\")\n"
                      "put() { printf \"$1\" | dd of=\"$pg\" bs=4 count=1 conv=notrunc status=none; }\n"
                      "cat > /dev/null\n"
                      "for v in '\\x10\\x00' '\\x40\\x00' '\\x80\\x00'; do put \"$v\\x00\\x00\"; sleep 0.6; done\n";
    // The PDF is copied before the last value, -2 as a signed 32-bit number, so a reader that sees
    // it finds the file.
    if (finishes)
        body += "cp '" + pdf.toUtf8() + "' \"$out\"\nput '\\xfe\\xff\\xff\\xff'\n";
    else
        body += "while :; do sleep 0.2; done\n";
    return WriteScript(path, body);
}

// Changes only monitors already in the registry, so it has to be called after they are registered.
void UseMonitor(const QString& program)
{
    for (const QString& monitor : platform::RegSubKeys(
             platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\OrlPrinter\\spooler\\Monitors")))
        platform::RegWriteString(platform::RegistryRoot::CurrentUser,
            QStringLiteral("Software\\OrlPrinter\\spooler\\Monitors\\") + monitor, QStringLiteral("Driver"), program);
}

MessageLog::MessageLog()
{
    m_handle = platform::RegisterReceiver([this](unsigned msg, platform::WParam w, platform::LParam) {
        messages.emplace_back(msg, int(w));
        return platform::LResult(0);
    });
}

// The receiver holds `this`, so it must be gone before the log is.
MessageLog::~MessageLog() { platform::UnregisterReceiver(m_handle); }

bool MessageLog::WaitForDone(int ms)
{
    QElapsedTimer clock;
    clock.start();
    const auto done = [this] {
        for (const auto& [msg, w] : messages)
            if (msg == core::CM_PRINT_DONE)
                return true;
        return false;
    };
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // Picks up what arrived during the last sleep, so an end reported just at the deadline still
    // counts.
    QCoreApplication::processEvents();
    return done();
}

QStringList ProcessesMatching(const QString& marker)
{
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        // Entries without a command line file, and processes that ended since the listing, are
        // skipped.
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
        if (line.contains(marker))
            found << pid + u' ' + line;
    }
    return found;
}

// Gives the processes up to `ms` to end; the result is empty as soon as none matches, else what
// the last look found.
QStringList ProcessesMatchingAfter(const QString& marker, int ms)
{
    QElapsedTimer waited;
    waited.start();
    QStringList found = ProcessesMatching(marker);
    while (!found.isEmpty() && waited.elapsed() < ms) {
        QThread::msleep(20);
        found = ProcessesMatching(marker);
    }
    return found;
}

} // namespace officetest
