/*
 * Runs the thread that reads the first sheet's files and turns its messages into changes of the
 * dialog. StartReader replaces any earlier reader; readerMessage then receives the page count, the
 * sizes, password questions and a cancel, and passes them to setPageTotal, takeSizes and
 * askPassword. m_closing mutes these messages while a reader is being stopped or the dialog
 * closes. Further sheets do not go through the reader: checkSheetPdf opens their document
 * directly.
 */
#include "import/ui/importform.h"

#include "core/uilanguage.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/svtrackbar.h"
#include "core/workermessages.h"
#include "import/filekinds.h"
#include "import/filemanager.h"
#include "import/quickpdf.h"
#include "import/readfilethread.h"
#include "import/sizetexts.h"
#include "import/ui/importhost.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace import::ui {

namespace {

// Waits with the event loop running, so that the thread's sent messages are served.
void waitServing(QThread& thread)
{
    QEventLoop loop;
    // Connected before the isFinished test, so a thread ending between the two still leaves a
    // queued quit for the loop; the other way round the loop could wait for ever.
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!thread.isFinished())
        loop.exec();
    thread.wait();
}

QString notPdfText(const QString& file)
{
    return core::GetLangConstant(QStringLiteral("LANG_NOT_PDF_FILE")) + QLatin1Char(' ') + file;
}

} // namespace

bool TImportForm::IsReading() const { return m_reader && !m_reader->isFinished(); }

void TImportForm::StartReader()
{
    StopReader();
    // An Office document counts as KindPdf here, because its entry already names the PDF made from
    // it.
    m_reader = std::make_unique<TReadFileThread>(
        m_receiver->handle(), m_fileKind == KindPicture ? KindPicture : KindPdf, m_fileBook.get(), m_sizeItems);
    m_reader->start();
}

void TImportForm::StopReader()
{
    if (!m_reader)
        return;
    // Kept and put back because StartReader also comes here with the dialog staying open: the new
    // reader's messages must be heard, whereas after done() they must stay muted.
    const bool wasClosing = m_closing;
    m_closing = true; // its last messages change nothing now
    m_reader->Terminate();
    waitServing(*m_reader);
    m_reader.reset();
    m_closing = wasClosing;
}

void TImportForm::done(int result)
{
    // Set before the waiting, which runs the event loop: a preview conversion that ends meanwhile
    // must not start the next one.
    m_closing = true;
    StopReader();
    stopPreview();
    TBaseForm::done(result);
}

platform::LResult TImportForm::readerMessage(unsigned msg, platform::WParam wParam, platform::LParam lParam)
{
    if (m_closing)
        return 0;
    switch (msg) {
    case core::CM_PROGRESS_START:
        rgb_booksize->setEnabled(false);
        rbt_ok->setEnabled(false);
        rnt_page->setEnabled(false);
        rtb_page->setEnabled(false);
        lb_loading->show();
        break;
    case core::CM_PROGRESS_STEP:
        ShowPreview(int(wParam));
        lb_loading->hide();
        break;
    case core::CM_PUBLISH_FINISH:
        rbt_ok->setEnabled(true);
        if (m_reader && !IsPdfMode()) {
            // The reader's entry numbers are used as list rows; item() gives null for a row that
            // no longer exists.
            for (int row : m_reader->UnreadableEntries()) {
                if (QListWidgetItem* item = rlv_files->item(row))
                    item->setForeground(Qt::red);
            }
        }
        break;
    case core::CM_IMPORT_COUNT:
        // For pictures the total is the number of entries in the first sheet, whatever the message
        // carries.
        setPageTotal(IsPdfMode() ? int(wParam) : (sheetAt(0) ? sheetAt(0)->Count() : 0));
        break;
    case core::CM_IMPORT_SIZES:
        // wParam points to a list owned by the sender; takeSizes copies it before the message
        // returns.
        if (wParam)
            takeSizes(*reinterpret_cast<const QStringList*>(wParam));
        break;
    case core::CM_IMPORT_CANCEL:
        if (wParam == TQuickPDF::OpenNotPdf) {
            const TFilePage* page = entryAt(0, 0);
            m_host.ShowMessage(notPdfText(page ? page->PrivateName() : QString()));
        }
        // No waiting inside a message of the reader: its next message could not reach us. The owner awaits it.
        m_closing = true;
        if (m_reader)
            m_reader->Terminate();
        // Calls the base directly, since this class's own done() would wait for the reader in
        // StopReader.
        TBaseForm::done(core::ui::mrCancel);
        break;
    case core::CM_ASK_PDF_PASSWORD:
        if (wParam && lParam)
            askPassword(*reinterpret_cast<const QString*>(wParam), *reinterpret_cast<const QString*>(lParam));
        break;
    default:
        break;
    }
    return 0;
}

// The password goes to the first sheet, which the reader reads; "" after a cancel.
void TImportForm::askPassword(const QString& file, const QString& tried)
{
    TFilePage* first = entryAt(0, 0);
    if (!first)
        return;
    TQuickPDF pdf;
    pdf.SetFileName(file);
    Q_UNUSED(tried); // the reader has just found that it does not open
    QString password;
    bool again = false;
    // The first question is asked with again false, each further one with true. An empty answer
    // ends the loop without another attempt to open the file.
    do {
        password = m_host.AskPdfPassword(file, again);
        again = true;
    } while (!password.isEmpty() && pdf.OpenWithPassword(password) != TQuickPDF::OpenOk);
    first->SetPassword(password);
}

bool TImportForm::checkSheetPdf(int sheet)
{
    TFilePage* page = entryAt(sheet, 0);
    if (!page)
        return false;
    TQuickPDF pdf;
    pdf.SetFileName(page->FileName());
    QString password = page->Password();
    // The stored password is tried before anything is asked. With none stored, the first question
    // does not speak of a wrong password; if "abc" is then typed and fails, the next one does.
    for (;;) {
        const quint8 opened = pdf.OpenWithPassword(password);
        if (opened == TQuickPDF::OpenOk)
            break;
        if (opened == TQuickPDF::OpenNotPdf) {
            m_host.ShowMessage(notPdfText(page->PrivateName()));
            return false;
        }
        // A password given before (or typed just now) that does not open the file is said to be wrong.
        password = m_host.AskPdfPassword(page->FileName(), !password.isEmpty());
        if (password.isEmpty())
            return false;
    }
    // Stored only once it has opened the file; after a cancel the entry keeps its former password.
    page->SetPassword(password);
    return true;
}

void TImportForm::setPageTotal(int total)
{
    // Must come before the spin box changes below, whose valueChanged leads to pageChosen, which
    // clamps to m_pageTotal.
    m_pageTotal = total;
    lb_page->setText(QString::number(total));
    const bool any = total > 0;
    rnt_page->setEnabled(any);
    rtb_page->setEnabled(any);
    // With no pages the range is 1 to 1 and both controls are disabled, so neither ever holds page
    // 0.
    rnt_page->setRange(1, std::max(1, total));
    rnt_page->setValue(1);
    rtb_page->setMin(1);
    rtb_page->setMax(std::max<qint64>(1, total));
    rtb_page->setPosition(1);
}

void TImportForm::takeSizes(const QStringList& sizes)
{
    m_sizeItems = sizes;
    // Refilling the box would otherwise call sizeChosen for passing states; it is called once by
    // hand below instead.
    const QSignalBlocker blocker(rcb_size);
    rcb_size->clear();
    rcb_size->addItems(ReformatSizeList(sizes, IsPdfMode()));
    if (m_currentSheet == 0) {
        rgb_booksize->setEnabled(true);
        rcb_size->setEnabled(true);
    }
    // Row 0 stands for a custom size, so the first size offered is row 1.
    if (rcb_size->count() > 1) {
        rcb_size->setCurrentIndex(1);
        sizeChosen(1);
    } else {
        sizeChosen(0);
    }
}

void TImportForm::sizeChosen(int index)
{
    // Covers -1 as well, the index of an empty box. Only a custom size leaves the two fields open
    // for typing.
    const bool custom = index <= 0;
    rst_width->setReadOnly(!custom);
    rst_height->setReadOnly(!custom);
    if (custom)
        return;
    const QString item = rcb_size->itemText(index);
    const QSize size = ParseSize(item, IsPdfMode());
    // A zero measure leaves its field at the value it had.
    if (size.width() != 0)
        rst_width->setValue(size.width());
    if (size.height() != 0)
        rst_height->setValue(size.height());
}

} // namespace import::ui
