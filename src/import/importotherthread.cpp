/*
 * Imports picture and SWF files into a book project, with one sheet of files per book language.
 * Page workers copy each source into the work folder and make its thumbnail and page text without
 * touching the project, while the import thread waits for the entries in order and adds them to
 * the model. The first sheet makes the pages; later sheets add their language's source to the page
 * made from the same position. Whether Execute ends, stops or throws a standard exception, run
 * goes on to DoTerminate, which arranges the pages that exist.
 */
#include "import/importotherthread.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/bookhelpers/tocfiles.h"
#include "core/gdiutils.h"
#include "core/messagesink.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pagethumbnail.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/uilanguage.h"
#include "import/bookarrangement.h"
#include "import/filemanager.h"
#include "import/pagefiles.h"
#include "import/pageworkers.h"
#include "platform/swf/swfstreamreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace import {

using namespace core;

// Only a reference to Sink is kept, so the caller must keep it alive until the thread has ended.
TImportOtherThread::TImportOtherThread(TProject* Project, TFileBook* FileBook, JobSink& Sink, const QString& WorkFolder)
    : TImportOtherThread(Project, FileBook, nullptr, &Sink, WorkFolder)
{
}

// Without a user interface a plain JobSink is owned instead, so the import can report without
// asking whether a window exists.
TImportOtherThread::TImportOtherThread(TFileBook* FileBook, bool ShowUI, platform::WindowHandle MainWindow,
    platform::WindowHandle ProgressWindow, TProject* Project)
    : TImportOtherThread(Project, FileBook,
        ShowUI ? std::make_unique<MessageSink>(ProgressWindow, MainWindow, MessageSink::Delivery::PreparationSent)
               : std::make_unique<JobSink>(),
        nullptr, QString())
{
}

// One of OwnSink and Sink must be set. m_sink may refer to what m_ownSink holds, so m_ownSink has
// to stay declared before it.
TImportOtherThread::TImportOtherThread(
    TProject* Project, TFileBook* FileBook, std::unique_ptr<JobSink> OwnSink, JobSink* Sink, const QString& WorkFolder)
    : m_project(Project)
    , m_fileBook(FileBook)
    , m_workFolder(WorkFolder.isEmpty() ? GetWorkFolder(true) : WorkFolder)
    , m_id(NewGuidString())
    , m_ownSink(std::move(OwnSink))
    , m_sink(Sink ? *Sink : *m_ownSink)
{
    // Sheet numbers elsewhere count in this filtered list: if the job's first sheet is empty, its
    // second becomes sheet 0 and makes the pages. A null FileBook leaves the list empty and
    // Execute returns at once.
    for (int i = 0; FileBook && i < FileBook->Count(); ++i) {
        TFileSheet* sheet = FileBook->GetSheet(i);
        if (sheet && sheet->Count() > 0 && IsValidLanguageCode(sheet->Language()))
            m_sheets.push_back(sheet);
        else if (sheet && sheet->Count() > 0)
            WriteLog(QStringLiteral("import: sheet skipped, invalid language code \"%1\"").arg(sheet->Language()));
    }
    if (m_project) {
        // The book's size is the cover's, raised to the page size.
        TBook& book = *m_project->book();
        // A cover of 800 x 600 with pages of 820 x 580 gives a book of 820 x 600.
        book.Setpagewidth(std::max(m_project->CoverWidth(), m_project->PageWidth()));
        book.Setpageheight(std::max(m_project->CoverHeight(), m_project->PageHeight()));
    }
}

TImportOtherThread::~TImportOtherThread() = default;

// The id is shared by the whole import and keeps its copies apart from those of earlier imports.
// Formats other than swf, gif and png are written as JPEG, so photo.bmp becomes photo_, the id and
// .jpg.
QString TImportOtherThread::CopyName(const QString& path) const
{
    const QFileInfo info(path);
    const QString ext = info.suffix().toLower();
    const QString copyExt = ext == QLatin1String("swf") || ext == QLatin1String("gif") || ext == QLatin1String("png")
        ? ext
        : QStringLiteral("jpg");
    return info.completeBaseName() + QLatin1Char('_') + m_id + QLatin1Char('.') + copyExt;
}

// Only "high" lies under the pages folder; other kinds go under the images folder. The path ends
// in a slash, so callers append a file name directly.
QString TImportOtherThread::folderOf(const char* kind, int sheet) const
{
    const bool high = qstrcmp(kind, "high") == 0;
    return m_workFolder + (high ? GetPagesFolder(false) : GetImagesFolder(false)) + m_sheets.at(sheet)->Language()
        + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/');
}

void TImportOtherThread::run()
{
    // Taken before Execute adds pages, because the chapter choice and the final arrangement both
    // count from it.
    m_pagesAtStart = m_project ? m_project->GetPageCount() : 0;
    try {
        Execute();
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("import: %1").arg(QString::fromUtf8(error.what())));
    }
    DoTerminate();
}

void TImportOtherThread::Execute()
{
    if (!m_project || m_sheets.empty())
        return;
    const QString searchFolder = GetSearchTextFolder(false);
    // For the languages en and de and a search folder F/ the result is "F/en.txt,de(F/de.txt)":
    // the first language has a bare path, the others are named.
    QString searchIndex = searchFolder + m_sheets.front()->Language() + QStringLiteral(".txt");
    for (size_t p = 1; p < m_sheets.size(); ++p)
        searchIndex += QStringLiteral(",%1(%2%1.txt)").arg(m_sheets[p]->Language(), searchFolder);
    m_project->book()->Setsearchindex(searchIndex);
    m_sink.ProgressStart();
    if (isInterruptionRequested())
        return;
    const int before = m_project->GetPageCount();
    if (before == 0) {
        // The constructor kept only sheets with items, so position 0 exists.
        const QString first = m_sheets.front()->GetPage(0)->PrivateName();
        SetUpEmptyBook(*m_project, QFileInfo(first).completeBaseName(), GetPageFileSize(first, QString()));
    } else if (m_project->IsLandScape() != 0) {
        if (Tpage* last = GetPageAt(*m_project, before - 1))
            last->Setlandscape(true); // no longer the back page
    }
    // All entries of the first sheet come before those of the next, because a further language
    // needs the pages the first one has made.
    std::vector<Entry> entries;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (!QDir().mkpath(folderOf("high", int(i))) || !QDir().mkpath(folderOf("low", int(i))))
            WriteLog(QStringLiteral("import: the folders of %1 cannot be made").arg(m_sheets[i]->Language()));
        for (int j = 0; j < m_sheets[i]->Count(); ++j) {
            const QString source = m_sheets[i]->GetPage(j)->FileName();
            // A dropped link still uses up its position j, so the files after it keep matching the
            // same positions in the other languages.
            if (QFileInfo(source).suffix().toLower() != QLatin1String("lnk"))
                entries.push_back({ int(i), j, source, false, {}, {} });
        }
    }
    class EntryWorker : public PageWorker {
    public:
        EntryWorker(const TImportOtherThread& thread, std::vector<Entry>& entries)
            : m_thread(thread)
            , m_entries(entries)
        {
        }
        // Writes only the element at index, and the vector does not grow once the workers exist,
        // so the entries need no lock.
        void Convert(int index) override { m_thread.convertEntry(m_entries[size_t(index)]); }

    private:
        const TImportOtherThread& m_thread;
        std::vector<Entry>& m_entries;
    };
    // Declared after entries and so destroyed before them, while the elements its workers refer to
    // still exist.
    PageWorkers workers(
        int(entries.size()), m_workerCount, [&] { return std::make_unique<EntryWorker>(*this, entries); });
    // Maps a position in the first sheet to the page made from it; -1 means that no page was made.
    std::vector<int> pageOfEntry(size_t(m_sheets.front()->Count()), -1);
    int done = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        // The stop is asked for again after the wait, since it may arrive just as the entry
        // becomes ready.
        if (!workers.WaitFor(int(k), [this] { return isInterruptionRequested(); }) || isInterruptionRequested()) {
            // The workers stop before the files are removed, or one still converting could write
            // its files afterwards. Entries before k keep their pages and files.
            workers.Stop();
            for (size_t rest = k; rest < entries.size(); ++rest)
                removeEntryFiles(entries[rest]);
            return;
        }
        importEntry(entries[k], pageOfEntry, done, int(entries.size()));
    }
    // Reached only when each entry has had its turn; entries that failed do not prevent it.
    m_completed = true;
}

namespace {

// The bytes of the source, replacing the target whole.
bool copyWhole(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    // readAll gives no sign of a read that broke off, so the error is checked before the commit.
    // Without a commit the target stays as it was.
    return in.error() == QFileDevice::NoError && out.commit();
}

// JPEG has no transparency: what was transparent becomes white, not black.
// `flat` keeps the picture written, for the thumbnail.
bool writeJpegOnWhite(const QImage& picture, const QString& target, QImage& flat)
{
    flat = FlattenOnWhite(picture);
    return SaveBitmapByExtension(flat, target);
}

} // namespace

// Movies and GIFs are copied byte for byte, other pictures are decoded and saved again. `shown` is
// the file that stands for the page in its thumbnail and text name: the snapshot for a movie,
// otherwise the copy itself.
bool TImportOtherThread::makeCopy(const QString& source, const QString& highFolder, Copy& copy) const
{
    const QString ext = QFileInfo(source).suffix().toLower();
    copy.copy = highFolder + CopyName(source);
    copy.shown = copy.copy;
    QString message;
    bool made = false;
    try {
        if (ext == QLatin1String("swf")) {
            // The size is tested first, so a movie without a usable size is refused before
            // anything is copied.
            made = platform::swf::GetSwfSize(source, copy.width, copy.height, &message) && copy.width > 0
                && copy.height > 0 && copyWhole(source, copy.copy);
            copy.filetype = 1;
            copy.shown = SnapshotPathOf(copy.copy);
            if (made)
                SnapshotSwfAtStage(copy.copy, copy.shown); // a page without its snapshot is still a page
        } else if (ext == QLatin1String("gif")) {
            made = GetImageSize(source, copy.width, copy.height) && copyWhole(source, copy.copy);
            copy.filetype = 4;
        } else {
            // Read once: the size, the copy and the thumbnail all come from this picture.
            const QImage picture = LoadImageFile(source, &message);
            copy.width = picture.width();
            copy.height = picture.height();
            // Both saving branches leave their result in copy.picture, PNG with its transparency
            // and the rest flattened, for convertEntry to scale.
            if (picture.isNull())
                made = false;
            else if (ext == QLatin1String("png"))
                made = SaveBitmapByExtension(copy.picture = picture.convertToFormat(QImage::Format_ARGB32), copy.copy);
            else
                made = writeJpegOnWhite(picture, copy.copy, copy.picture);
        }
    } catch (const ImageError& error) {
        message = QString::fromUtf8(error.what());
        made = false;
    }
    // A failed save may leave part of a file behind; removing one that does not exist does no
    // harm.
    if (!made) {
        WriteLog(QStringLiteral("import: %1 skipped. %2").arg(source, message).trimmed());
        QFile::remove(copy.copy);
    }
    return made;
}

// Adds the page to the last chapter, so AddImportChapter has to run first. The picture starts at
// its source size and is fitted when the book is arranged at the end.
Timg* TImportOtherThread::addPicturePage(const Copy& copy, bool landscape)
{
    TBook& book = *m_project->book();
    Tchapter* chapter = book.Count() > 0 ? book.GetChapter(book.Count() - 1) : nullptr;
    if (!chapter)
        throw std::runtime_error("the book has no chapter");
    Tpage* page = chapter->AddPage();
    page->Setlandscape(landscape);
    auto picture = std::make_unique<Timg>();
    picture->Setposition(QStringLiteral("center middle"));
    picture->Setwidth(copy.width);
    picture->Setwidthorg(copy.width);
    picture->Setheight(copy.height);
    picture->Setheightorg(copy.height);
    picture->Setfiletype(copy.filetype);
    // Taken before the move: ownership passes to the page, but the object stays where it is and
    // the pointer remains good.
    Timg* img = picture.get();
    page->AddElement(std::move(picture));
    return img;
}

namespace {

QString pageTextOf(const QString& shown)
{
    // Used for both writing and removing the text file, so the two agree on its name.
    return QFileInfo(shown).path() + u'/' + QFileInfo(shown).completeBaseName() + QStringLiteral(".txt");
}

} // namespace

// Runs on a worker. It changes nothing but its entry and files on disk; the project, the counters
// and the progress reports belong to importEntry.
void TImportOtherThread::convertEntry(Entry& entry) const
{
    entry.made = makeCopy(entry.source, folderOf("high", entry.sheet), entry.copy);
    if (!entry.made)
        return;
    entry.thumbnail
        = folderOf("low", entry.sheet) + QFileInfo(entry.copy.shown).completeBaseName() + QStringLiteral(".jpg");
    // No picture is held for movies and GIFs, so their thumbnail is made from the file.
    if (entry.copy.picture.isNull()) {
        WritePageThumbnail(entry.copy.shown, entry.thumbnail);
    } else {
        // The picture just written serves its thumbnail as well, instead of being read back.
        const QImage& picture = entry.copy.picture;
        // Both sides are settled here, which is why the scaling below ignores the aspect ratio.
        const QSize size = FitSizeInBox(picture.width(), picture.height(), 200, 200);
        if (size.isEmpty()
            || !SaveBitmapByExtension(
                picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), entry.thumbnail))
            WriteLog(QStringLiteral("no thumbnail of %1").arg(entry.copy.shown));
    }
    entry.copy.picture = QImage(); // not kept for the whole import
    // Nothing is written before the commit, so the page gets an empty text file. A failure is only
    // logged and the page is still made.
    QSaveFile text(pageTextOf(entry.copy.shown));
    if (!text.open(QIODevice::WriteOnly) || !text.commit())
        WriteLog(QStringLiteral("import: no page text beside %1").arg(entry.copy.shown));
}

void TImportOtherThread::removeEntryFiles(const Entry& entry) const
{
    // Entries not converted yet have no paths, and makeCopy has already removed a failed copy.
    if (!entry.made)
        return;
    for (const QString& file : { entry.copy.copy, entry.copy.shown, entry.thumbnail, pageTextOf(entry.copy.shown) })
        QFile::remove(file);
}

// Runs on the import thread in entry order and turns a converted entry into a page or into a
// further language of one.
void TImportOtherThread::importEntry(const Entry& entry, std::vector<int>& pageOfEntry, int& done, int total)
{
    const int sheet = entry.sheet;
    const QString& source = entry.source;
    const Copy& copy = entry.copy;
    m_sink.ProgressText(GetLangConstant(QStringLiteral("LANG_PROCESS_FILE")) + QFileInfo(source).fileName());
    // A further sheet may have more files than the first: with 3 against 5, positions 3 and 4 have
    // no page and give -1.
    int page = sheet == 0 ? -1 : (size_t(entry.entry) < pageOfEntry.size() ? pageOfEntry[size_t(entry.entry)] : -1);
    if (!entry.made || (sheet > 0 && page < 0)) {
        removeEntryFiles(entry); // a further language's copy of a page that was not made
        m_failed << source;
        return;
    }
    const QString& thumbnail = entry.thumbnail;
    auto src = std::make_unique<Tsrc>();
    src->Setlang(m_sheets[sheet]->Language());
    src->Setnodevalue(copy.copy);
    Timg* img = nullptr;
    if (sheet == 0) {
        // The index is the number of pages this import has made so far: with 10 pages at the start
        // and 12 now, it is 2.
        AddImportChapter(*m_project, m_pagesAtStart, m_project->GetPageCount() - m_pagesAtStart);
        img = addPicturePage(copy, m_project->IsLandScape() != 0);
        // The page was appended to the last chapter, so it is the last one counted through the
        // book.
        page = m_project->GetPageCount() - 1;
        pageOfEntry[size_t(entry.entry)] = page;
        m_lastMade = page;
    } else {
        Tpage* existing = GetPageAt(*m_project, page);
        // A page made by this import has its Timg as element 0; anything else there counts as a
        // failure.
        img = existing && existing->Count() > 0 ? dynamic_cast<Timg*>(existing->GetElement(0)) : nullptr;
        if (!img) {
            removeEntryFiles(entry);
            m_failed << source;
            return;
        }
    }
    img->AddSrc(std::move(src));
    // Further languages share the page, so its thumbnail is reported once.
    if (sheet == 0)
        m_sink.PageThumb(thumbnail);
    // The contents entry follows the page it names.
    QDir().mkpath(m_workFolder + GetBookDataFolder(false));
    // Pages count from 0 here and from 1 in the contents, so page 0 is entered as 1.
    AddContentsEntry(m_workFolder + GetTocXmlPath(false), GetSourceBaseName(copy.shown), page + 1);
    m_sink.ProgressStep(done, total);
    // Raised after the report, so the first successful entry is reported with 0.
    ++done;
}

// Also runs after a stop or a caught exception. The book is arranged before the completion is
// reported, so whoever hears of it finds the pages in their final chapters.
void TImportOtherThread::DoTerminate()
{
    if (m_project) {
        // The last page of a landscape book's import stays a single page, as in the PDF import.
        if (m_project->IsLandScape() != 0 && m_lastMade >= 0) {
            // Takes back the landscape flag that addPicturePage set. m_lastMade follows
            // first-sheet pages only, so further languages do not change which page this is.
            if (Tpage* last = GetPageAt(*m_project, m_lastMade))
                last->Setlandscape(false);
        }
        FinishImportedBook(*m_project, m_pagesAtStart, isInterruptionRequested(), m_sink);
    }
    // A stopped or failed import leaves m_completed false and sends no completion report.
    if (m_completed)
        ReportImportCompleted(m_sink);
}

} // namespace import
