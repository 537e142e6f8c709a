#pragma once

#include <QList>
#include <QString>

namespace publish::ftp {

// One entry of a server's LIST reply.
struct FtpListEntry {
    QString name;
    bool isDir = false;
    bool isLink = false;
    qint64 size = -1; // unknown: -1
};

// Reads a LIST reply in the Unix form ("drwxr-xr-x 2 owner group 4096 Jan 01 12:00 name", links as
// "name -> target") and the DOS form ("01-31-24  09:15PM  <DIR>  name" or a size instead of <DIR>). Lines
// in neither form ("total 12", blank lines) and the entries "." and ".." are left out; names keep their
// inner and trailing blanks.
QList<FtpListEntry> ParseFtpList(const QByteArray& reply);

} // namespace publish::ftp
