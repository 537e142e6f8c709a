#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

// The mail with attachments that the program hands to the user's mail program, and the result codes the
// program reports for it (the Simple MAPI codes of the original system).

// Subject of every such mail.
QString MailSubject();
// The signature block with the given time in the locale's short date and long time form.
QString MailBodyText(const QDateTime& now);
// The English result text of a code, shown as it stands.
QString MailResultText(int code);
// Hands subject, body and attachments to the mail program; 0 when it took them, 11 when an attachment is
// missing, 2 for any other failure.
int SendMail(const QStringList& paths);

} // namespace core
