/*
 * Manages the list of documents in a batch. Files from the Add button go through AddFiles to
 * addFile, which converts Office documents, opens the PDF to learn its password and page count,
 * and hands the finished row to appendRow. The table and m_rows run in parallel, row i of one
 * describing entry i of the other, so every insertion or removal must touch both. m_fillingRows is
 * set while code writes cells, which keeps rangeEdited from taking them for user input.
 */
#include "publish/ui/publishform.h"

#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "import/officeconversion.h"
#include "import/officeconverter.h"
#include "import/pagerange.h"
#include "import/quickpdf.h"
#include "publish/ui/publishformlogic.h"
#include "publish/ui/publishhost.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>

#include <algorithm>

namespace publish::ui {

namespace {

const QString PdfFilter = QStringLiteral("PDF Files(*.pdf)|*.pdf");

} // namespace

void TPublishForm::rbt_addClick() { AddFiles(m_host.ChooseFiles(PdfFilter)); }

// Paths that are not existing files are passed over silently. When one file ends the add, the rows
// added before it stay and the files after it are not tried.
bool TPublishForm::AddFiles(const QStringList& files)
{
    for (const QString& file : files) {
        if (QFileInfo(file).isFile() && !addFile(file))
            return false;
    }
    return true;
}

// False ends the whole add. A file that is no PDF is named and skipped; asking again for its password would
// never end.
bool TPublishForm::addFile(const QString& file)
{
    BatchRow row;
    row.source = file;
    row.pdf = file;
    // A file that is neither PDF nor Office is not opened at all: it gets a row with 0 pages, for
    // which rangeEdited accepts just the whole document.
    const BatchFileKind kind = BatchKindOf(file);
    if (kind == BatchFileKind::Office) {
        // Each conversion gets a name of its own: earlier rows keep pointing at their documents.
        row.pdf
            = core::GetWorkPagesFolder() + QStringLiteral("batch_") + core::NewGuidString() + QStringLiteral(".pdf");
        if (!convertOffice(file, row.pdf))
            return false;
    }
    if (kind != BatchFileKind::Other) {
        import::TQuickPDF pdf;
        pdf.SetFileName(row.pdf);
        // The empty password is tried first, so an unprotected document causes no prompt and its
        // row keeps an empty password.
        quint8 opened = pdf.OpenWithPassword(QString());
        while (opened == import::TQuickPDF::OpenWrongPassword) {
            // The second argument is false at the first prompt and true once a password has
            // failed. An empty answer counts as cancelling.
            row.password = m_host.AskPdfPassword(file, !row.password.isEmpty());
            if (row.password.isEmpty())
                return false;
            opened = pdf.OpenWithPassword(row.password);
        }
        if (opened != import::TQuickPDF::OpenOk) {
            m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_NOT_PDF_FILE")) + u'\n' + file);
            // True although nothing was added: a damaged file should not stop the files after it.
            return true;
        }
        row.pages = pdf.PageCount();
    }
    appendRow(row);
    return true;
}

bool TPublishForm::convertOffice(const QString& source, const QString& target)
{
    // The worker uses this converter by reference, so it has to live until the thread has
    // finished; the wait below ensures that on both the cancelled and the normal path.
    const std::unique_ptr<import::TOfficeConverter> converter = m_host.OfficeConverter();
    if (!converter || !converter->Available()) {
        m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_OFFICE_UNAVAILABLE")));
        return false;
    }
    QDir().mkpath(QFileInfo(target).path());
    m_host.SetProgressText(
        core::GetLangConstant(QStringLiteral("LANG_ADD_FILE")) + QFileInfo(source).completeBaseName());
    // A conversion takes minutes: it runs on a worker while the progress dialog offers Cancel. The handle
    // names this run of the dialog only, so a print job's late report is dropped.
    import::OfficeConversionThread conversion(*converter, source, target, m_host.ProgressHandle());
    conversion.start();
    const bool cancelled = m_host.ShowProgressModal() == core::ui::mrCancel;
    if (cancelled)
        conversion.requestInterruption();
    // Needed before the outcome is read or the target deleted, since until then the worker may
    // still be writing.
    platform::WaitServingMessages(conversion);
    if (cancelled) {
        // A print job left running would go on writing the PDF.
        converter->AbortConvertDoctoPDF();
        QFile::remove(target);
        return false;
    }
    // The file is checked as well as the outcome, so a conversion that was not declined but left
    // no document is also reported as failed.
    if (conversion.outcome() == import::OfficeConversionThread::Outcome::Declined || !QFileInfo(target).isFile()) {
        core::WriteLog(QStringLiteral("[Batch]: the converted document is missing: ") + target);
        m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_CONVERT_FAILED")) + source);
        return false;
    }
    return true;
}

void TPublishForm::appendRow(const BatchRow& row)
{
    m_rows.append(row);
    // Each setItem below makes the table emit itemChanged, which would otherwise reach rangeEdited
    // while the row is half filled.
    m_fillingRows = true;
    const int index = rlv_files->rowCount();
    rlv_files->insertRow(index);
    const auto cell = [](const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        // New items are editable by default, so the flag has to be removed from the ID and file
        // name cells. The table takes ownership of the items.
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    rlv_files->setItem(index, 0, cell(QString::number(index + 1), false));
    rlv_files->setItem(index, 1, cell(row.source, false));
    rlv_files->setItem(index, 2, cell(row.range, true));
    m_fillingRows = false;
}

void TPublishForm::rbt_deleteClick()
{
    QList<int> selected;
    for (const QModelIndex& index : rlv_files->selectionModel()->selectedRows())
        selected << index.row();
    // Rows go from the bottom up so that the remaining indices stay valid: with 1 and 3 selected,
    // removing 1 first would move 3 to 2.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    for (const int row : selected) {
        rlv_files->removeRow(row);
        m_rows.removeAt(row);
    }
    m_fillingRows = true;
    // IDs are positions, not lasting keys: deleting the second of 1, 2, 3 leaves 1, 3, which
    // becomes 1, 2.
    for (int row = 0; row < rlv_files->rowCount(); ++row)
        rlv_files->item(row, 0)->setText(QString::number(row + 1));
    m_fillingRows = false;
}

// A range is taken only when it selects pages of its document; otherwise the cell goes back.
void TPublishForm::rangeEdited(QTableWidgetItem* item)
{
    if (m_fillingRows || item->column() != 2 || item->row() >= m_rows.size())
        return;
    BatchRow& row = m_rows[item->row()];
    const QString typed = item->text().trimmed();
    // An empty cell and any spelling of "all", such as "ALL", mean the whole document and are
    // stored as "all".
    const bool whole = typed.isEmpty() || typed.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
    if (whole || (row.pages > 0 && import::IsValidCustomRange(typed, row.pages))) {
        row.range = whole ? QStringLiteral("all") : typed;
    } else {
        m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_RANGE_INVALID")) + typed);
    }
    m_fillingRows = true;
    // Runs for accepted and refused input alike: the cell shows the stored range, which is the
    // trimmed new one or the unchanged old one. The flag stops setText from calling this method
    // again.
    item->setText(row.range);
    m_fillingRows = false;
}

} // namespace publish::ui
