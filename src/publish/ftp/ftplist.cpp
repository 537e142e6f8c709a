/*
 * Turns the text of a LIST reply into entries by trying a Unix pattern and then a DOS pattern on
 * each line. The patterns are compiled once and reused. A line that fits neither is dropped
 * without an error, so a reply in another form gives an empty list.
 */
#include "publish/ftp/ftplist.h"

#include <QRegularExpression>

namespace publish::ftp {

namespace {

// Type and permissions, links, owner, group, size, a date of three words, then the name.
const QRegularExpression& unixLine()
{
    // The group is optional, so lines with an owner alone match too. Exactly one blank stands
    // before the name, so further leading blanks belong to it.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([-dlbcps])[-rwxsStTl]{9}[+@.]?\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+\S+\s+\S+\s+\S+ (.+)$)"));
    return pattern;
}

// Date, time, <DIR> or a size, then the name.
const QRegularExpression& dosLine()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\d{1,2}-\d{1,2}-\d{2,4}\s+\d{1,2}:\d{2}\s*(?:[AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));
    return pattern;
}

} // namespace

QList<FtpListEntry> ParseFtpList(const QByteArray& reply)
{
    QList<FtpListEntry> entries;
    for (QByteArray raw : reply.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        FtpListEntry entry;
        if (const auto unix = unixLine().match(line); unix.hasMatch()) {
            const QChar type = unix.captured(1).at(0);
            entry.isDir = type == u'd';
            entry.isLink = type == u'l';
            entry.size = unix.captured(2).toLongLong();
            entry.name = unix.captured(3);
            if (entry.isLink) {
                // "latest -> books/2024" is cut at the first arrow, leaving "latest".
                const qsizetype arrow = entry.name.indexOf(QStringLiteral(" -> "));
                if (arrow >= 0)
                    entry.name.truncate(arrow);
            }
        } else if (const auto dos = dosLine().match(line); dos.hasMatch()) {
            entry.isDir = dos.captured(1) == QLatin1String("<DIR>");
            // A DOS folder line carries no size, so the entry keeps -1.
            if (!entry.isDir)
                entry.size = dos.captured(1).toLongLong();
            entry.name = dos.captured(2);
        } else {
            continue;
        }
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String(".."))
            continue;
        entries << entry;
    }
    return entries;
}

} // namespace publish::ftp
