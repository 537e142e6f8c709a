/*
 * Writes a bash script that relays requests to the real converter, kept running as a coprocess,
 * and breaks down at chosen pages. One line goes in and one reply comes out at a time, so replies
 * keep the order of the requests.
 */
#include "support/fakeconverter.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>

namespace testsupport {

// Page numbers are matched with the comma behind them, so 1 does not catch page 12. The exec
// before sleep keeps the process id, so `pidFile` names the sleeping process.
void WriteFakeConverter(const QString& folder, int diesOn, int hangsOn, const QString& pidFile)
{
    const QByteArray real = (ProgramFolder() + QStringLiteral("Orlswf.dll")).toUtf8();
    // The requests are JSON objects whose first key is the page.
    const QByteArray script = "#!/bin/bash\n[ \"$1\" = --batch ] || exec '" + real
        + "' \"$@\"\n"
          "coproc REAL { exec '"
        + real
        + "' --batch; }\n"
          "IFS= read -r doc; printf '%s\\n' \"$doc\" >&\"${REAL[1]}\"\n"
          "while IFS= read -r line; do\n"
          "  case \"$line\" in\n"
          "    *'{\"page\":"
        + QByteArray::number(diesOn)
        + ",'*) kill -SEGV $$ ;;\n"
          "    *'{\"page\":"
        + QByteArray::number(hangsOn) + ",'*) echo $$ > '" + pidFile.toUtf8()
        + "'; exec sleep 60 ;;\n"
          "  esac\n"
          "  printf '%s\\n' \"$line\" >&\"${REAL[1]}\"; IFS= read -r reply <&\"${REAL[0]}\"; printf '%s\\n' "
          "\"$reply\"\n"
          "done\n";
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("Orlswf.dll")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(script);
    file.close();
    // The script is started as a program, which needs the execute bit.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace testsupport
