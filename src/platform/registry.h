#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Stands in for the few registry values the program reads or writes. Values that have a Linux
// equivalent are answered from it (documents folder, default browser, Flash host version); the rest are
// kept in a small per-user settings file (PAGEWING_REGISTRY_FILE overrides its place).
enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

QString RegReadString(RegistryRoot root, const QString& key, const QString& name);
bool RegWriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
// The names of the keys right below `key` in the settings file, as written.
QStringList RegSubKeys(RegistryRoot root, const QString& key);
// Removes `key` with its values and every key below it from the settings file.
bool RegDeleteKey(RegistryRoot root, const QString& key);

// The XDG documents folder (created when missing; the home folder when there is none), ending with "/".
QString DocumentsFolder();
// The desktop-file id of the default web browser, or "" when it cannot be told.
QString DefaultBrowserId();
// Version text of the SWF host layer, answered where the Flash Player version was read.
QString FlashHostVersion();

} // namespace platform
