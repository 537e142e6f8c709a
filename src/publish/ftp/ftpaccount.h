#pragma once

#include <QString>

namespace publish::ftp {

// The account of FtpAccount.ini, section "Ftp": Host, Username, Password (plain text: the user's own file,
// which other copies of the program read) and Port.
struct FtpAccount {
    QString host; // "name", or "ftps://name" for a connection that must be encrypted
    QString user;
    QString password;
    int port = 21;
};

// Values are trimmed; a missing file gives empty values and port 21, as does a port outside 1 to 65535.
FtpAccount LoadFtpAccount(const QString& iniFile);
// Writes the four values through a temporary file created readable by the user alone, then renames it over
// the file, which stays so. False, leaving the file as it was, on any failure or when a value holds a line
// break.
bool SaveFtpAccount(const QString& iniFile, const FtpAccount& account);

} // namespace publish::ftp
