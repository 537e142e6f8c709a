#pragma once

#include "app/dialogs/smalldialog.h"

class QLabel;
class QPlainTextEdit;

namespace app {

// The update window: the program's version, whether a newer one is listed (or why that could not be told),
// what the newest release brings, and a "Download Now" link shown only when that release is newer than this
// program.
class TUpdateForm : public SmallDialog {
    Q_OBJECT
public:
    // The update list file; one that is missing or unreadable says that no check was possible.
    TUpdateForm(QWidget* parent, const QString& updateFile);

    QPlainTextEdit* mmVerInfo = nullptr;
    QLabel* lblCurVerNum = nullptr;
    QLabel* lb_state = nullptr; // the answer of the check
    QLabel* lblDownload = nullptr; // "Download Now"
    QString downloadAddress() const { return m_address; }

private:
    void showList(const QString& updateFile);

    QString m_address;
};

// Shows the update window modally; 1 when it was closed (also by its close button).
int ShowUpdateForm(QWidget* parent, const QString& updateFile);

} // namespace app
