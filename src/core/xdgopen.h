#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The desktop's opener, xdg-open: hands one path or address to the program the desktop associates with it.
// Never through a shell and never executing the file. Returns at once; false when xdg-open could not start
// or the argument would read as an option.
bool XdgOpen(const QString& target);

// The desktop's mail hand-over, xdg-email, with a subject, a body and attachments and no recipient. Waits up
// to a minute for its exit code (0: the mail program took the mail; 2: an attachment is missing); a mail
// program still holding it after that counts as 0. -1 when xdg-email could not start.
int XdgEmail(const QString& subject, const QString& body, const QStringList& attachments);

} // namespace core
