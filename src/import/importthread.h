#pragma once

#include "platform/messages.h"

#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace core {
class JobSink;
class TProject;
class Tpage;
}

namespace import {

class TFileBook;
class TFileSheet;
class TQuickPDF;

// Turns the selected pages of the PDF files of an import job into book pages of a project: per page an
// SWF, a JPEG snapshot, a 200-pixel thumbnail and the page text in the work folder, all from one render by
// the converters of the page pipeline (PageWorkers); the PDF outline goes into that folder's toc.xml. One sheet per
// book language: the first adds pages, further sheets add their language's source to the same pages. It reports through
// a core::JobSink.
//
// The thread changes the project's book without locks while the main thread waits in the progress
// dialog; the main window may read the model again when the sink's PrepareWorkFiles or ProjectReady reach
// it. The project, the job and a given sink are borrowed and must outlive the thread. Terminate() stops the
// thread before the next page enters the book: its converters are killed and the files of every page not in
// the book removed; the book is still arranged for the pages made, and the project is marked changed
// whenever pages were added.
class TImportThread : public QThread {
    Q_OBJECT
public:
    // WorkFolder: the folder the pages, toc.xml and name.dat are written into (ends with "/"); the
    // program's work folder at creation when empty.
    TImportThread(core::TProject* Project, TFileBook* FileBook, const QString& WorkId, core::JobSink& Sink,
        const QString& WorkFolder = QString());
    // Reports by window messages with ShowUI; without (the import while publishing) only the steps reach the
    // progress window, the snapshots are drawn on the worker and the quick job is not written.
    TImportThread(core::TProject* Project, TFileBook* FileBook, const QString& WorkId,
        platform::WindowHandle ProgressWindow, platform::WindowHandle MainWindow, bool ShowUI,
        const QString& WorkFolder = QString());
    ~TImportThread() override;

    // A quick import writes its job to name.dat for publishing to complete it (the default); the import that
    // completes it leaves the file alone.
    void SetKeepsQuickJob(bool keep) { m_keepsQuickJob = keep; }
    // The converters run side by side; 0 (the default) runs one per core the process may use.
    void SetWorkerCount(int count) { m_workerCount = count; }
    // The most one page may take (PageTimeLimitMs unless set); a page over it gets a placeholder.
    void SetPageTimeLimit(int ms) { m_pageTimeLimitMs = ms; }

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
        QSize stage; // the movie's stage when the converter said it
    };

    // `Sink` when given, else the owned one.
    TImportThread(core::TProject* Project, TFileBook* FileBook, const QString& WorkId,
        std::unique_ptr<core::JobSink> OwnSink, core::JobSink* Sink, const QString& WorkFolder);
    void Execute();
    void DoTerminate();
    // A sheet's PDF while its pages are imported.
    struct SheetDocument;
    // Opens the sheet's PDF in its first converter and lists the pages to import (none when it does not
    // open); the converter also reads the outline when asked.
    void openSheet(int Sheet, SheetDocument& sheet, bool withOutline);
    QStringList pageList(const QString& range, int pageCount) const;
    // Opens the sheet's PDF in `pdf` through the information tool and lists the pages to import.
    QStringList listSheetPages(int Sheet, TQuickPDF& pdf);
    // False when the thread was asked to stop.
    bool importSheet(int Sheet, int PagesBefore, int DoneBefore, int Total, SheetDocument& document);
    void addPage(int Sheet, int PagesBefore, int Index, const ConvertedPage& page, bool LastOfImport);
    // Where the page's files go; the folders are made.
    ConvertedPage PagePaths(int PageNumber, int Sheet) const;
    // A page the converter failed gets a placeholder, and its text from the text tool unless it failed for
    // taking too long (its text would take as long).
    void FinishPdfPage(const ConvertedPage& page, int PageNumber, const QString& failure, bool overTime = false);
    void removePageFiles(const ConvertedPage& page) const;
    void writePlaceholder(const ConvertedPage& page, bool withSwf) const;
    // `outline`: the converter's outline block, already read; else the outline tool is asked.
    void ImportPdfOutline(const QStringList& PageList, int PagesBefore, const QByteArray* outline);
    QString highFolder(int Sheet) const;
    QString lowFolder(int Sheet) const;

    core::TProject* m_project;
    TFileBook* m_fileBook;
    std::vector<TFileSheet*> m_sheets; // the sheets whose language code is fit for paths
    QString m_workId;
    QString m_workFolder;
    std::unique_ptr<core::JobSink> m_ownSink;
    core::JobSink& m_sink;
    bool m_keepsQuickJob = true;
    int m_workerCount = 0;
    int m_pageTimeLimitMs;
    std::unique_ptr<TQuickPDF> m_pdf;
    int m_pagesAtStart = 0;
    std::atomic<bool> m_completed { false };
    std::atomic<bool> m_cancelled { false };
};

} // namespace import
