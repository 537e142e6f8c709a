#pragma once

#include "platform/messages.h"

#include <QList>
#include <QStringList>
#include <QThread>

namespace import {

class TFileBook;

// Reads the files of an import dialog's first sheet in the background: for a PDF (or the PDF made from an
// Office document) the open check, the password prompt when needed, the page count and sizes; for pictures
// and SWF movies their count and sizes. Reports to the dialog's receiver only by messages:
// CM_PROGRESS_START; CM_ASK_PDF_PASSWORD (wParam `const QString*` file, lParam `const QString*` password
// tried), after which the dialog has left the password in the first sheet's first entry (empty: cancelled);
// CM_IMPORT_COUNT (count); CM_PROGRESS_STEP (0, 0); CM_IMPORT_SIZES (wParam `const QStringList*`); always
// last CM_PUBLISH_FINISH. Posted: CM_IMPORT_CANCEL, wParam 255 when the file is no PDF or damaged (no
// prompt then), else 0 (the prompt was cancelled).
//
// The job is borrowed; the dialog writes to it only while the thread waits in a sent message. Terminate()
// stops a running tool at once; the owner waits for the thread (serving its messages) before freeing it.
class TReadFileThread : public QThread {
    Q_OBJECT
public:
    // `toolFolder`: where the PDF tools are looked up first (the program folder when empty).
    TReadFileThread(platform::WindowHandle Dialog, int Kind, TFileBook* FileBook, const QStringList& SizeItems,
        const QString& toolFolder = QString());

    void Terminate() { requestInterruption(); }
    // The first sheet's entries whose size could not be read; valid once CM_PUBLISH_FINISH has arrived.
    QList<int> UnreadableEntries() const { return m_unreadable; }

protected:
    void run() override;

private:
    void readPdf();
    void readPictures();
    platform::LResult send(unsigned msg, platform::WParam wParam = 0, platform::LParam lParam = 0) const;

    platform::WindowHandle m_dialog;
    int m_kind;
    TFileBook* m_fileBook;
    QStringList m_sizeList;
    QString m_toolFolder;
    QList<int> m_unreadable;
};

} // namespace import
