#pragma once

#include <QStringList>

class QWidget;

namespace core::ui {

// Hands the files to the user's mail program as attachments of a new mail, then tells the result in a box
// captioned "Information". Returns the result code (0 when the mail program took the mail). Main thread only.
int SendMailWithAttachments(QWidget* owner, const QStringList& paths);

} // namespace core::ui
