/*
 * Runs a PDF import from start to end. The constructor picks the usable sheets and the sink; run()
 * calls Execute, which lists the pages of the sheets, prepares the book, imports sheet after sheet
 * and then the outline, and DoTerminate closes the job, also after a stop or a caught exception.
 * Workers convert pages side by side, while importSheet takes their results in page order and
 * enters them in the book on this thread. m_pdf holds the sheet in progress, and m_completed is
 * set only as Execute's last step.
 */
#include "import/importthread.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/messagesink.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/pagebatch.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "import/bookarrangement.h"
#include "import/converterdocument.h"
#include "import/filemanager.h"
#include "import/pagerange.h"
#include "import/pdfinfoparser.h"
#include "import/pageworkers.h"
#include "import/quickpdf.h"
#include "platform/swf/swfstreamreader.h"

#include <QFileInfo>

namespace import {

using namespace core;

namespace {

// The import while publishing: the publishing dialog's bar follows the pages, nothing else is reported.
class StepsOnlySink : public JobSink {
public:
    // No main window is passed on, and only ProgressStep is overridden, so the other reports go to
    // JobSink's own versions.
    explicit StepsOnlySink(platform::WindowHandle progress)
        : m_messages(progress, 0, MessageSink::Delivery::PreparationSent)
    {
    }
    void ProgressStep(int done, int total) override { m_messages.ProgressStep(done, total); }

private:
    MessageSink m_messages;
};

std::unique_ptr<JobSink> windowSink(platform::WindowHandle progress, platform::WindowHandle mainWindow, bool showUI)
{
    if (!showUI)
        return std::make_unique<StepsOnlySink>(progress);
    return std::make_unique<MessageSink>(progress, mainWindow, MessageSink::Delivery::PreparationSent);
}

} // namespace

// One per sheet, alive until Execute returns. openSheet fills it, importSheet uses its pages and
// converter, and pdf is moved into m_pdf when the sheet's turn comes.
struct TImportThread::SheetDocument {
    TQuickPDF pdf;
    QStringList pages;
    std::unique_ptr<ConverterDocument> converter; // outlives the sheet's page workers, its first one takes it over
    QByteArray outline;
    bool outlineRead = false;
};

TImportThread::TImportThread(TProject* Project, TFileBook* FileBook, const QString& WorkId,
    platform::WindowHandle ProgressWindow, platform::WindowHandle MainWindow, bool ShowUI, const QString& WorkFolder)
    : TImportThread(Project, FileBook, WorkId, windowSink(ProgressWindow, MainWindow, ShowUI), nullptr, WorkFolder)
{
    m_keepsQuickJob = ShowUI;
}

TImportThread::TImportThread(
    TProject* Project, TFileBook* FileBook, const QString& WorkId, JobSink& Sink, const QString& WorkFolder)
    : TImportThread(Project, FileBook, WorkId, nullptr, &Sink, WorkFolder)
{
}

// Either OwnSink or Sink has to be given, because m_sink is a reference and is bound without a
// check. The class must keep m_ownSink declared before m_sink, which may refer to the object it
// owns.
TImportThread::TImportThread(TProject* Project, TFileBook* FileBook, const QString& WorkId,
    std::unique_ptr<JobSink> OwnSink, JobSink* Sink, const QString& WorkFolder)
    : m_project(Project)
    , m_fileBook(FileBook)
    , m_workId(WorkId)
    , m_workFolder(WorkFolder.isEmpty() ? GetWorkFolder(true) : WorkFolder)
    , m_ownSink(std::move(OwnSink))
    , m_sink(Sink ? *Sink : *m_ownSink)
    , m_pageTimeLimitMs(PageTimeLimitMs)
    , m_pdf(std::make_unique<TQuickPDF>())
{
    // Later methods rely on these checks: they use GetPage(0) without testing it and build folder
    // names from the language. A Sheet index elsewhere counts m_sheets, not the file book: if the
    // book's sheet 0 is dropped here, its sheet 1 becomes index 0 and is the one that adds the
    // pages.
    for (int i = 0; FileBook && i < FileBook->Count(); ++i) {
        TFileSheet* sheet = FileBook->GetSheet(i);
        if (!sheet || !sheet->GetPage(0))
            continue;
        if (IsValidLanguageCode(sheet->Language()))
            m_sheets.push_back(sheet);
        else
            WriteLog(QStringLiteral("import: sheet skipped, invalid language code \"%1\"").arg(sheet->Language()));
    }
}

TImportThread::~TImportThread() = default;

TImportThread* TImportThread::Launch(TProject* Project, TFileBook* FileBook, const QString& WorkId,
    platform::WindowHandle ProgressWindow, platform::WindowHandle MainWindow, bool ShowUI)
{
    auto* thread = new TImportThread(Project, FileBook, WorkId, ProgressWindow, MainWindow, ShowUI);
    // The object goes away after it has finished, so a caller must not use the returned pointer
    // beyond that point, not even to read Completed().
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

// For the private name "report.pdf", page 12, id "x7" and language "en" this gives
// "report_12_x7_en.swf". The language keeps the files of several sheets apart when they share a
// base name.
QString TImportThread::PageSwfName(int PageNumber, int Sheet) const
{
    const TFileSheet* sheet = m_sheets.at(Sheet);
    return QStringLiteral("%1_%2_%3_%4.swf")
        .arg(QFileInfo(sheet->GetPage(0)->PrivateName()).completeBaseName())
        .arg(PageNumber)
        .arg(m_workId, sheet->Language());
}

QString TImportThread::highFolder(int Sheet) const
{
    return m_workFolder + GetPagesFolder(false) + m_sheets.at(Sheet)->Language() + QStringLiteral("/high/");
}

QString TImportThread::lowFolder(int Sheet) const
{
    return m_workFolder + GetImagesFolder(false) + m_sheets.at(Sheet)->Language() + QStringLiteral("/low/");
}

void TImportThread::run()
{
    // Taken before Execute can add pages, so that DoTerminate can tell the new pages from the old
    // ones even if Execute ends early.
    m_pagesAtStart = m_project ? m_project->GetPageCount() : 0;
    try {
        Execute();
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("import: %1").arg(QString::fromUtf8(error.what())));
    }
    // A stop request that comes in after Execute has finished does not turn a completed import
    // into a cancelled one.
    if (isInterruptionRequested() && !m_completed) {
        m_cancelled = true;
        WriteLog(QStringLiteral("import cancelled"));
    }
    DoTerminate();
}

void TImportThread::Execute()
{
    if (!m_project || m_sheets.empty())
        return;
    const QString searchFolder = GetSearchTextFolder(false);
    // The first language is a plain path, further ones are written as language(path). With the
    // folder "s/" and the sheets en and de the result is "s/en.txt,de(s/de.txt)".
    QString searchIndex = searchFolder + m_sheets.front()->Language() + QStringLiteral(".txt");
    for (size_t p = 1; p < m_sheets.size(); ++p) {
        const QString lang = m_sheets[p]->Language();
        searchIndex += QStringLiteral(",%1(%2%1.txt)").arg(lang, searchFolder);
    }
    m_project->book()->Setsearchindex(searchIndex);
    if (m_project->IsQuick() && m_keepsQuickJob) {
        try {
            m_fileBook->SaveToFile(m_workFolder + GetOtherFolder(false) + QStringLiteral("name.dat"));
        } catch (const ModelError& error) {
            // The import goes on without name.dat; only the log tells of the failure.
            WriteLog(QStringLiteral("import: name.dat not written: %1").arg(error.message()));
        }
    }
    m_sink.ProgressStart();
    if (isInterruptionRequested())
        return;
    // Every sheet's pages are listed first, so that the progress total is the sum over the sheets; each
    // sheet's PDF stays open for its import, in the converter that listed them.
    std::vector<SheetDocument> documents(m_sheets.size());
    int total = 0;
    for (size_t p = 0; p < m_sheets.size(); ++p) {
        openSheet(int(p), documents[p], p == 0);
        total += int(documents[p].pages.size());
    }
    // The position in the book where this import begins: with 4 pages present, entry q of a sheet
    // is looked for at page index 4 + q. It must be read before the loop below adds pages.
    const int pagesBefore = m_project->GetPageCount();
    if (pagesBefore == 0) {
        const TQuickPDF& first = documents.front().pdf;
        const QSize size(first.FirstPageWidth(), first.FirstPageHeight());
        SetUpEmptyBook(*m_project, QFileInfo(m_sheets.front()->GetPage(0)->PrivateName()).completeBaseName(), size);
    } else if (m_project->IsLandScape() != 0) {
        if (Tpage* last = GetPageAt(*m_project, pagesBefore - 1))
            last->Setlandscape(true); // no longer the back page
    }
    if (isInterruptionRequested())
        return;
    // A copy, because the loop moves each sheet's pdf into m_pdf and the outline step after it
    // needs the first document again.
    const TQuickPDF firstPdf = documents.front().pdf;
    int done = 0;
    for (size_t p = 0; p < m_sheets.size(); ++p) {
        *m_pdf = std::move(documents[p].pdf);
        // Returning here leaves m_completed false, so run() records the cancellation and the
        // outline is not imported.
        if (!importSheet(int(p), pagesBefore, done, total, documents[p]))
            return;
        // Counts the pages listed, not those added, so a page that was skipped does not shift the
        // progress of the next sheet.
        done += int(documents[p].pages.size());
    }
    // The book's contents are its first language's outline, as in a one-language import: a further language
    // has the same pages in another tongue, and often no outline at all.
    const SheetDocument& first = documents.front();
    if (!first.pages.isEmpty()) {
        *m_pdf = firstPdf;
        ImportPdfOutline(first.pages, pagesBefore, first.outlineRead ? &first.outline : nullptr);
    }
    m_completed = true;
}

void TImportThread::openSheet(int Sheet, SheetDocument& sheet, bool withOutline)
{
    const TFilePage* first = m_sheets.at(Sheet)->GetPage(0);
    TQuickPDF& pdf = sheet.pdf;
    const QString converter = pdf.ToolPath(PdfToSwfTool);
    sheet.converter = std::make_unique<ConverterDocument>(
        converter, ExeFolder(), core::PageBatchDocument { first->FileName(), first->Password(), first->Quality(), 9 });
    core::PageBatchInfo info;
    // On this path outlineRead stays false, which later makes ImportPdfOutline export the first
    // sheet's outline through m_pdf.
    if (!sheet.converter->AskInfo(withOutline, info, m_pageTimeLimitMs)) {
        // Without a converter that answers, the tools say it as before.
        sheet.pages = listSheetPages(Sheet, pdf);
        return;
    }
    pdf.SetFileName(first->FileName());
    const QByteArray text = PdfInfoText(info);
    // Returning here leaves the page list empty: the sheet adds 0 to the progress total and the
    // other sheets are still imported.
    if (text.isEmpty() || ParsePdfInfo(text).unreadableSize) {
        WriteLog(QStringLiteral("import: %1 cannot be opened, no pages imported from it").arg(first->FileName()));
        return;
    }
    pdf.SetPassword(first->Password());
    pdf.ParseInfo(text);
    sheet.outline = info.outline;
    sheet.outlineRead = withOutline;
    sheet.pages = pageList(first->Range(), pdf.PageCount());
}

// A range that cannot be parsed gives an empty list instead of an exception, so it costs only its
// own sheet.
QStringList TImportThread::pageList(const QString& range, int pageCount) const
{
    try {
        return ParsePageRange(range, pageCount);
    } catch (const PageRangeError& error) {
        WriteLog(QStringLiteral("import: %1").arg(QString::fromUtf8(error.what())));
        return {};
    }
}

QStringList TImportThread::listSheetPages(int Sheet, TQuickPDF& pdf)
{
    const TFilePage* first = m_sheets.at(Sheet)->GetPage(0);
    // Has to come before OpenFile, which is given only the file name.
    pdf.SetPassword(first->Password());
    if (!pdf.OpenFile(first->FileName())) {
        WriteLog(QStringLiteral("import: %1 cannot be opened, no pages imported from it").arg(first->FileName()));
        return {};
    }
    return pageList(first->Range(), pdf.PageCount());
}

bool TImportThread::importSheet(int Sheet, int PagesBefore, int DoneBefore, int Total, SheetDocument& document)
{
    const QStringList& PageList = document.pages;
    const TFilePage* first = m_sheets.at(Sheet)->GetPage(0);
    m_sink.ProgressText(
        GetLangConstant(QStringLiteral("LANG_PROCESS_FILE")) + QFileInfo(first->PrivateName()).fileName());
    // pages, requests and replies run parallel to PageList. For a range that yields pages 5 and 9,
    // q = 1 means page 9 in all four.
    std::vector<ConvertedPage> pages;
    std::vector<PageBatchRequest> requests;
    for (const QString& number : PageList) {
        pages.push_back(PagePaths(number.toInt(), Sheet));
        const ConvertedPage& page = pages.back();
        requests.push_back({ number.toInt(), page.swf, page.snapshot, page.thumbnail, page.text });
    }
    // Given its full size before the workers exist, as they are handed this vector to answer into;
    // resizing it later would move the replies.
    std::vector<PageBatchReply> replies(requests.size());
    const PageBatchDocument batch { first->FileName(), m_pdf->Password(), first->Quality(), 9 };
    const QString converter = m_pdf->ToolPath(PdfToSwfTool);
    const QString toolFolder = ExeFolder();
    ConverterDocument* started = document.converter.get();
    if (started)
        started->HandOver();
    // Declared after requests and replies, which the factory captures by reference, so that it is
    // destroyed before them.
    PageWorkers workers(int(requests.size()), m_workerCount, [&] {
        return MakeConverterWorker(converter, toolFolder, batch, requests, replies, started, m_pageTimeLimitMs);
    });
    const auto stop = [this] { return isInterruptionRequested(); };
    for (int q = 0; q < PageList.size(); ++q) {
        AddImportChapter(*m_project, PagesBefore, q);
        // Waiting by index keeps the book in PageList order: if q = 2 is converted first, it stays
        // out until 0 and 1 have been handled. The second test catches a stop that arrives while a
        // page becomes ready.
        if (!workers.WaitFor(q, stop) || isInterruptionRequested()) {
            // Nothing of a page that is not in the book stays behind, finished or not.
            workers.Stop();
            // The workers must be stopped by now, or one could write a file again after its
            // removal. Pages before q have had their turn and keep their files.
            for (size_t rest = size_t(q); rest < pages.size(); ++rest)
                removePageFiles(pages[rest]);
            return false;
        }
        const PageBatchReply& reply = replies[size_t(q)];
        // For a failed page stage stays empty, and addPage then measures the SWF on disk, which is
        // the placeholder that FinishPdfPage wrote.
        if (reply.converted)
            pages[size_t(q)].stage = reply.stage;
        FinishPdfPage(
            pages[size_t(q)], PageList.at(q).toInt(), reply.converted ? QString() : reply.error, reply.overTime);
        try {
            addPage(Sheet, PagesBefore, q, pages[size_t(q)], q == PageList.size() - 1);
        } catch (const std::exception& error) {
            // One page that cannot be added does not end the import; it is logged and its progress
            // step is left out.
            WriteLog(
                QStringLiteral("import: page %1 not added: %2").arg(PageList.at(q), QString::fromUtf8(error.what())));
            continue;
        }
        // q starts at 0, so with DoneBefore 10 the third page reports step 12, and the last page
        // of the whole job reports Total - 1.
        m_sink.ProgressStep(DoneBefore + q, Total);
    }
    return true;
}

void TImportThread::addPage(int Sheet, int PagesBefore, int Index, const ConvertedPage& page, bool LastOfImport)
{
    const QString lang = m_sheets.at(Sheet)->Language();
    auto source = std::make_unique<Tsrc>();
    source->Setlang(lang);
    source->Setnodevalue(page.swf);
    Timg* img = nullptr;
    // The page count decides between adding a language and adding a page. With 4 pages before and
    // 3 from the first sheet the count is 7: Index 0 of the second sheet is page 4 and gets a
    // source, while an Index 3 would be page 7 and is appended as a new page.
    if (PagesBefore + Index < m_project->GetPageCount()) {
        Tpage* existing = GetPageAt(*m_project, PagesBefore + Index);
        img = existing && existing->Count() > 0 ? dynamic_cast<Timg*>(existing->GetElement(0)) : nullptr;
        if (!img)
            throw std::runtime_error("the page holds no picture to add a language to");
        img->Setposition(QStringLiteral("center middle"));
        img->AddSrc(std::move(source));
    } else {
        TBook& book = *m_project->book();
        Tchapter* chapter = book.GetChapter(book.Count() - 1);
        if (!chapter)
            throw std::runtime_error("the book has no chapter");
        Tpage* newPage = chapter->AddPage();
        // In a landscape book the last page of an import is left as the back page; a later import
        // turns it to landscape in Execute before adding its own pages.
        newPage->Setlandscape(m_project->IsLandScape() != 0 && !LastOfImport);
        auto picture = std::make_unique<Timg>();
        picture->Setfiletype(1);
        picture->Setposition(QStringLiteral("center middle"));
        picture->AddSrc(std::move(source));
        // Taken before the picture moves into the page, since the size is set through it below.
        img = picture.get();
        newPage->AddElement(std::move(picture));
        m_sink.PageThumb(page.thumbnail);
    }
    int width = page.stage.width();
    int height = page.stage.height();
    // The converter's stage spares reading the file. The languages of a page share one picture, so
    // the size from the last sheet stands; if neither source gives a size, the picture keeps what
    // it had.
    if (!page.stage.isEmpty() || (QFileInfo::exists(page.swf) && platform::swf::GetSwfSize(page.swf, width, height))) {
        img->Setwidth(width);
        img->Setwidthorg(width);
        img->Setheight(height);
        img->Setheightorg(height);
    }
}

// Called at the end of run() for stopped and failed imports too. The book is arranged before
// completion is reported, so whoever reacts to the report finds it in order.
void TImportThread::DoTerminate()
{
    if (m_project)
        FinishImportedBook(*m_project, m_pagesAtStart, isInterruptionRequested(), m_sink);
    if (m_completed)
        ReportImportCompleted(m_sink);
}

} // namespace import
