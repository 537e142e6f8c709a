/*
 * Composes the mail's subject and signature, hands them with the attachments to XdgEmail and
 * explains result codes in English. SendMail translates XdgEmail's exit code into the program's
 * own numbering, and MailResultText expects a code of that second numbering. The two must not be
 * mixed, since the same number can mean different things in each.
 */
#include "core/mailmessage.h"

#include "core/xdgopen.h"

#include <QLocale>

namespace core {

namespace {

const char* const MakerWebAddress = "https://www.orlanta.example/leafwright4";

} // namespace

QString MailSubject() { return QStringLiteral("Pagewing"); }

// The time is a parameter, so the text depends only on it and on the default locale. The signature
// stands between two rules of 32 "=" signs, below blank lines that leave room for the user's own
// words.
QString MailBodyText(const QDateTime& now)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString rule(32, u'=');
    const QLocale locale;
    const QString stamp
        = locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
    return QStringLiteral("\n") + crlf + crlf + rule + crlf + QStringLiteral("Created by Orlanta Leafwright4") + crlf
        + QString::fromLatin1(MakerWebAddress) + crlf + stamp + crlf + rule;
}

QString MailResultText(int code)
{
    switch (code) {
    case 0:
        // xdg-email only tells that the mail program has the mail, not that it was sent.
        return QStringLiteral("The mail has been handed to your mail program.");
    case 1:
        return QStringLiteral("User cancels the sending email.");
    case 2:
        return QStringLiteral("One or more unspecified errors occurred.");
    case 3:
        return QStringLiteral("There was no default logon, and the user failed to log on successfully when the "
                              "logon dialog box was displayed.");
    case 5:
        return QStringLiteral("There was insufficient memory to proceed.");
    case 9:
        return QStringLiteral("There were too many file attachments.");
    case 10:
        return QStringLiteral("There were too many recipients.");
    case 11:
        return QStringLiteral("The specified attachment was not found.");
    case 12:
        return QStringLiteral("The specified attachment could not be open.");
    case 14:
        return QStringLiteral("A recipient did not appear in the address list.");
    case 15:
        return QStringLiteral("The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC.");
    case 18:
        return QStringLiteral("The text in the message was too large to sent.");
    case 21:
        return QStringLiteral("A recipient matched more than one of the recipient descriptor structures and "
                              "MAPI_DIALOG was not set.");
    // Codes without a case of their own, such as 4 or a negative number, end here.
    default:
        return QStringLiteral("An unknown error, failed to send the email");
    }
}

int SendMail(const QStringList& paths)
{
    const int code = XdgEmail(MailSubject(), MailBodyText(QDateTime::currentDateTime()), paths);
    if (code == 0)
        return 0;
    // XdgEmail's 2 becomes 11, the text for an attachment that was not found. Other failures, such
    // as 1 or 4, become 2, the unspecified error.
    return code == 2 ? 11 : 2;
}

} // namespace core
