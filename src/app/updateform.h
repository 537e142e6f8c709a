#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace app {

// The update window: the program's version, what the newest release brings, and a "Download Now" link
// shown only when that release is newer than this program.
class TUpdateForm : public QDialog {
    Q_OBJECT
public:
    // The update list file; one that is missing or unreadable shows no release.
    TUpdateForm(QWidget* parent, const QString& updateFile);

    QPlainTextEdit* mmVerInfo = nullptr;
    QLabel* lblCurVerNum = nullptr;
    QLabel* lblDownload = nullptr; // "Download Now"
    QString downloadAddress() const { return m_address; }

private:
    QString m_address;
};

// Shows the update window modally; 1 when it was closed.
int ShowUpdateForm(QWidget* parent, const QString& updateFile);

} // namespace app
