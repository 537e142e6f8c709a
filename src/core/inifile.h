#pragma once

#include <QString>
#include <QVariant>

namespace core {

// Windows-style ini files: "[Section]" lines and "key=value" lines; sections and keys match without regard to
// case, blanks around keys and values are ignored, and a value in double quotes loses them. Other lines are
// kept as they stand when a value is written.

// The default when the file, the section or the key is missing.
QString IniReadString(const QString& file, const QString& section, const QString& key, const QString& def);

// Integers as their full decimal value, floats with "." and up to 15 significant digits, Booleans as
// "True"/"False", everything else as its text. Creates the file when missing and replaces it atomically.
// False when the file could not be written.
bool IniWriteValue(const QString& file, const QString& section, const QString& key, const QVariant& value);

} // namespace core
