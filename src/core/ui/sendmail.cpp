/*
 * Sends first, then shows the result for each code, success included, and blocks until the box
 * closes.
 */
#include "core/ui/sendmail.h"

#include "core/mailmessage.h"

#include <QMessageBox>

namespace core::ui {

int SendMailWithAttachments(QWidget* owner, const QStringList& paths)
{
    const int code = SendMail(paths);
    QMessageBox::warning(owner, QStringLiteral("Information"), MailResultText(code));
    return code;
}

} // namespace core::ui
