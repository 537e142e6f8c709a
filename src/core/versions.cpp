/*
 * Compares dotted version texts number by number, and gives the program's version for the path of
 * its own executable.
 */
#include "core/versions.h"

#include "core/pathgetter.h"
#include "core/textutils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace core {

int CompareVersions(const QString& A, const QString& B)
{
    if (A.trimmed().isEmpty())
        return 2;
    if (B.trimmed().isEmpty())
        return 1;
    QStringList a = SplitString(A, QStringLiteral("."));
    QStringList b = SplitString(B, QStringLiteral("."));
    while (a.size() < b.size())
        a << QStringLiteral("0");
    while (b.size() < a.size())
        b << QStringLiteral("0");
    // Parts compare as integers, so 4.10 is newer than 4.9. The first difference decides: "4.1"
    // against "5.x" gives 2 before the "x" is read.
    for (qsizetype i = 0; i < a.size(); ++i) {
        int x = 0;
        int y = 0;
        if (!TryParseInteger(a[i], x) || !TryParseInteger(b[i], y))
            return 1;
        if (x != y)
            return x > y ? 1 : 2;
    }
    return 0;
}

QString GetFileVersionText(const QString& file, bool Short)
{
    // Canonical paths resolve links, so a link to the program matches; a file that does not exist
    // has none and gives "".
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (file.isEmpty() || self.isEmpty() || QFileInfo(file).canonicalFilePath() != self)
        return {};
    const QString version = ProgramVersion();
    return Short ? version : version + QStringLiteral(".0");
}

} // namespace core
