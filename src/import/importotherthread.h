#pragma once

#include "platform/messages.h"

#include <QImage>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace core {
class JobSink;
class TProject;
class Timg;
}

namespace import {

class TFileBook;
class TFileSheet;

// Turns the pictures and SWF movies of an import job into book pages: each entry of the first sheet becomes
// a page whose picture shows a copy of the file in the work folder (SWF and GIF byte copies, PNG re-encoded,
// other pictures as JPEG on white), with a 200-pixel thumbnail, an empty page text and a contents entry;
// entry j of a further sheet adds its language's copy to the page of the first sheet's entry j.
//
// Like TImportThread it changes the project's book without locks while the main thread waits, reports
// through a core::JobSink, and after Terminate() stops before the next entry enters the book (the files of the
// entries not in it removed), the book arranged for the pages made. The copies are made on the workers of the page
// pipeline (PageWorkers) and enter the book in order on this thread. An entry that cannot be copied, converted or
// measured is skipped and named in FailedFiles().
class TImportOtherThread : public QThread {
    Q_OBJECT
public:
    TImportOtherThread(
        core::TProject* Project, TFileBook* FileBook, core::JobSink& Sink, const QString& WorkFolder = QString());
    TImportOtherThread(TFileBook* FileBook, bool ShowUI, platform::WindowHandle MainWindow,
        platform::WindowHandle ProgressWindow, core::TProject* Project);
    ~TImportOtherThread() override;

    // The entries are converted side by side; 0 (the default) uses one worker per core the process may use.
    void SetWorkerCount(int count) { m_workerCount = count; }
    void Terminate() { requestInterruption(); }
    bool Completed() const { return m_completed; }
    QString Id() const { return m_id; }
    // The files that made no page or source; read after the thread has ended.
    QStringList FailedFiles() const { return m_failed; }
    // The copy's name for a source: its extension replaced by "_" + the id + the copy's extension.
    QString CopyName(const QString& path) const;

protected:
    void run() override;

private:
    struct Copy {
        QString copy; // what the page's source names
        QString shown; // the picture the page shows
        int width = 0;
        int height = 0;
        int filetype = 0;
        QImage picture; // the picture written, while its thumbnail is made
    };
    // One entry through the page pipeline: converted on a worker, entered on this thread.
    struct Entry {
        int sheet = 0;
        int entry = 0;
        QString source;
        bool made = false;
        Copy copy;
        QString thumbnail;
    };

    TImportOtherThread(core::TProject* Project, TFileBook* FileBook, std::unique_ptr<core::JobSink> OwnSink,
        core::JobSink* Sink, const QString& WorkFolder);
    void Execute();
    void DoTerminate();
    // False when the entry is skipped (logged). Any thread.
    bool makeCopy(const QString& source, const QString& highFolder, Copy& copy) const;
    // The copy, the thumbnail and the empty page text of an entry, on a worker.
    void convertEntry(Entry& entry) const;
    void removeEntryFiles(const Entry& entry) const;
    core::Timg* addPicturePage(const Copy& copy, bool landscape);
    void importEntry(const Entry& entry, std::vector<int>& pageOfEntry, int& done, int total);
    QString folderOf(const char* kind, int sheet) const;

    core::TProject* m_project;
    TFileBook* m_fileBook;
    std::vector<TFileSheet*> m_sheets;
    QString m_workFolder;
    QString m_id;
    std::unique_ptr<core::JobSink> m_ownSink;
    core::JobSink& m_sink;
    int m_workerCount = 0;
    int m_pagesAtStart = 0;
    int m_lastMade = -1; // the global index of the last page made
    QStringList m_failed;
    std::atomic<bool> m_completed { false };
};

} // namespace import
