/*
 * Answers registry-style calls from an INI file, except for three values that are worked out from
 * the system on each read. Each file access opens its own QSettings, and settingsKey() maps root,
 * key and value name to one slash-separated path, so reads, writes, listings and deletions agree
 * on where a value lies. Writes and deletions sync at once, so that their result tells whether the
 * file took the change.
 */
#include "platform/registry.h"

#include "platform/processrunner.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

QString settingsFile()
{
    QString file = qEnvironmentVariable("PAGEWING_REGISTRY_FILE");
    if (file.isEmpty())
        file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/pagewing4/registry.ini");
    return file;
}

// Example: CurrentUser, "\Software\App" and an empty name give "HKCU/Software/App/@"; "@" stands
// for the key's default value.
QString settingsKey(RegistryRoot root, const QString& key, const QString& name)
{
    // Indexed by the enum's value, so the order must stay that of RegistryRoot.
    static const char* roots[] = { "HKCU", "HKLM", "HKCR" };
    QString k = key;
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    return QString::fromLatin1(roots[int(root)]) + u'/' + k + u'/' + (name.isEmpty() ? QStringLiteral("@") : name);
}

} // namespace

QString DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString DefaultBrowserId()
{
    ProcessRun run;
    run.program = QStringLiteral("xdg-settings");
    run.arguments = QStringList { QStringLiteral("get"), QStringLiteral("default-web-browser") };
    // The caller is blocked while the tool runs, for about three seconds at most once it has
    // started.
    run.timeLimitMs = 3000;
    run.plainLineEnds = true;
    const ProcessOutcome outcome = RunAndCapture(run);
    return outcome.succeeded() ? QString::fromUtf8(outcome.output).trimmed() : QString();
}

QString FlashHostVersion() { return QStringLiteral("Pagewing SWF host 1.0"); }

// The worked-out values come before the file, so something written under those names is stored but
// not returned here. Their key and name are matched without regard to case.
QString RegReadString(RegistryRoot root, const QString& key, const QString& name)
{
    const QString k = key.toLower();
    if (root == RegistryRoot::CurrentUser && k.endsWith(QLatin1String("explorer\\shell folders"))
        && name.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0)
        return DocumentsFolder();
    if (root == RegistryRoot::LocalMachine && k.endsWith(QLatin1String("macromedia\\flashplayer"))
        && name.compare(QLatin1String("CurrentVersion"), Qt::CaseInsensitive) == 0)
        return FlashHostVersion();
    if (root == RegistryRoot::ClassesRoot && k == QLatin1String("http\\shell\\open\\command") && name.isEmpty()) {
        const QString id = DefaultBrowserId();
        // Both arguments are filled in by one arg() call, so the inserted "%1" stays as text: an
        // id of "x.desktop" gives "x.desktop" "%1", each in quotes.
        return id.isEmpty() ? QString() : QStringLiteral("\"%1\" \"%2\"").arg(id, QStringLiteral("%1"));
    }
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(settingsKey(root, key, name)).toString();
}

bool RegWriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(settingsKey(root, key, name), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QStringList RegSubKeys(RegistryRoot root, const QString& key)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QString group = settingsKey(root, key, QStringLiteral("@"));
    // Cuts the trailing "/@" off, which leaves the path of the key itself: "HKCU/Software/App/@"
    // becomes "HKCU/Software/App".
    group.chop(2);
    settings.beginGroup(group);
    return settings.childGroups();
}

bool RegDeleteKey(RegistryRoot root, const QString& key)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QString group = settingsKey(root, key, QStringLiteral("@"));
    group.chop(2);
    settings.remove(group);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace platform
