#include "fuzz/fuzzentries.h"

#include "core/inifile.h"

namespace fuzz {

// Whatever the file holds: a value written reads back, and writing one key leaves another one alone.
QString IniFile(QByteArrayView input)
{
    Prepare();
    // Emptied once: the input is written over the last one in place.
    static const QString file = Scratch(QStringLiteral("inifile")) + QStringLiteral("input.ini");
    if (const QString problem = WriteInput(file, input); !problem.isEmpty())
        return problem;
    const QString other = core::IniReadString(file, QStringLiteral("Ftp"), QStringLiteral("Host"), QStringLiteral("-"));
    const QString value = QStringLiteral("a value = with \"quotes\"");
    if (!core::IniWriteValue(file, QStringLiteral("Fuzz"), QStringLiteral("Key"), value))
        return QStringLiteral("the value could not be written");
    const QString read = core::IniReadString(file, QStringLiteral("Fuzz"), QStringLiteral("Key"), QString());
    if (read != value)
        return QStringLiteral("written \"%1\", read \"%2\"").arg(value, read);
    const QString otherAfter
        = core::IniReadString(file, QStringLiteral("Ftp"), QStringLiteral("Host"), QStringLiteral("-"));
    if (otherAfter != other)
        return QStringLiteral("another key changed from \"%1\" to \"%2\"").arg(other, otherAfter);
    return {};
}

} // namespace fuzz
