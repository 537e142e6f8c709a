#pragma once

#include "platform/messages.h"

#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace core {
class TProject;
class Tpage;
}

namespace import {

class TFileBook;
class TFileSheet;
class TQuickPDF;

// Turns the selected pages of the PDF files of an import job into book pages of a project: per page an
// SWF, a JPEG snapshot (rendered by the progress dialog), a 200-pixel thumbnail and the page text in the
// work folder; the PDF outline goes into that folder's toc.xml. One sheet per book language: the first
// adds pages, further sheets add their language's source to the same pages.
//
// The thread changes the project's book without locks while the main thread waits in the progress
// dialog; the main window may read the model again on CM_PREPARE_WORK_FILES or CM_PROJECT_READY. The
// project and the job are borrowed and must outlive the thread. Terminate() stops the thread after the
// page in hand (the tools running for it are stopped); the book is still arranged for the pages made, and
// the project is marked changed whenever pages were added.
class TImportThread : public QThread {
    Q_OBJECT
public:
    // WorkFolder: the folder the pages, toc.xml and name.dat are written into (ends with "/"); the
    // program's work folder at creation when empty.
    TImportThread(core::TProject* Project, TFileBook* FileBook, const QString& WorkId,
        platform::WindowHandle ProgressWindow, platform::WindowHandle MainWindow, bool ShowUI,
        const QString& WorkFolder = QString());
    ~TImportThread() override;

    // Starts a thread that deletes itself when it has finished.
    static TImportThread* Launch(core::TProject* Project, TFileBook* FileBook, const QString& WorkId,
        platform::WindowHandle ProgressWindow, platform::WindowHandle MainWindow, bool ShowUI);

    void Terminate() { requestInterruption(); }
    // Execute ran to its end (not cancelled).
    bool Completed() const { return m_completed; }
    bool Cancelled() const { return m_cancelled; }

    // <base>_<n>_<id>_<lang>.swf
    QString PageSwfName(int PageNumber, int Sheet) const;

protected:
    void run() override;

private:
    // The files of one converted page.
    struct ConvertedPage {
        QString swf;
        QString snapshot;
        QString thumbnail;
        QString text;
    };

    void Execute();
    void DoTerminate();
    // Opens the sheet's PDF in `pdf` and lists the pages to import; none when it does not open.
    QStringList listSheetPages(int Sheet, TQuickPDF& pdf);
    // False when the thread was asked to stop.
    bool importSheet(int Sheet, int PagesBefore, int DoneBefore, int Total, const QStringList& PageList);
    void addPage(int Sheet, int PagesBefore, int Index, const ConvertedPage& page, bool LastOfImport);
    ConvertedPage ConvertPdfPage(int PageNumber, int Sheet);
    void removePageFiles(const ConvertedPage& page) const;
    void writePlaceholder(const ConvertedPage& page, bool withSwf) const;
    void ImportPdfOutline(const QStringList& PageList, int PagesBefore);
    QString highFolder(int Sheet) const;
    QString lowFolder(int Sheet) const;

    core::TProject* m_project;
    TFileBook* m_fileBook;
    std::vector<TFileSheet*> m_sheets; // the sheets whose language code is fit for paths
    QString m_workId;
    QString m_workFolder;
    platform::WindowHandle m_progressWindow;
    platform::WindowHandle m_mainWindow;
    bool m_showUI;
    std::unique_ptr<TQuickPDF> m_pdf;
    int m_pagesAtStart = 0;
    std::atomic<bool> m_completed { false };
    std::atomic<bool> m_cancelled { false };
};

} // namespace import
